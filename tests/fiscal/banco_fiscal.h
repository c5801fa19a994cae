#pragma once

// A test database with the project's schema, shared by one suite, and a
// connected data module for each test.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "fiscal/registrar_fiscal.h"
#include "framework/data/ambiente_dados.h"
#include "support/banco_de_teste.h"

namespace zel::teste {

class BancoFiscalTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        RegistrarEntidadesFiscal();
        banco_ = std::make_unique<BancoDeTeste>();
    }
    static void TearDownTestSuite() { banco_.reset(); }
    void SetUp() override {
        amb_.app.EscreverPara(*banco_);
        amb_.FilialDoIni(2);
        ASSERT_TRUE(dmGerente().Conectar());
    }
    static void Sql(const std::string& sql) { banco_->Executar(sql); }

    static std::unique_ptr<BancoDeTeste> banco_;
    AmbienteDados amb_;
};
inline std::unique_ptr<BancoDeTeste> BancoFiscalTest::banco_;

}  // namespace zel::teste

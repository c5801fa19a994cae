#pragma once

// A test database built from db/schema.sql for a whole suite, and a data
// module connected to it for each test, with this installation's branch 2
// taken from the INI file.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/data/ambiente_dados.h"
#include "framework/data/dm_gerente.h"
#include "support/banco_de_teste.h"

namespace zel::teste {

class BancoRegistersTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { banco_ = std::make_unique<BancoDeTeste>(); }
    static void TearDownTestSuite() { banco_.reset(); }
    void SetUp() override {
        amb_.app.EscreverPara(*banco_);
        amb_.FilialDoIni(kFilialLocal);
        ASSERT_TRUE(dmGerente().Conectar());
    }
    static void Sql(const std::string& sql) { banco_->Executar(sql); }
    static std::string Valor(const std::string& sql) {
        return banco_->Escalar(sql).value_or("<null>");
    }

    static constexpr int kFilialLocal = 2;
    inline static std::unique_ptr<BancoDeTeste> banco_;
    AmbienteDados amb_;
};

}  // namespace zel::teste

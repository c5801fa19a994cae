#pragma once

// The demo installation of db/demo.sql in a test database of its own, shared
// by one suite, and a data module connected to it for each test; this
// installation is the demo's branch 1.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "fiscal/nota_fiscal_venda_consumidor_intf.h"
#include "framework/data/ambiente_dados.h"
#include "support/banco_de_teste.h"

namespace zel {
class CargaDocumento;
}

namespace zel::teste {

class BancoDemoTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite() { banco_.reset(); }
    void SetUp() override;

    // The consumer sale loaded as the re-sign run loads it: the document with
    // its items and lots, then payments, delivery place and the consumer
    // read back from the stored XML. Fails the test when it is not there.
    static std::shared_ptr<INotaFiscalVendaConsumidor> CarregarVenda(int notaFiscalId,
                                                                     int filialId);
    // The same from the rows `carga` read ahead (or read on its own what it did not).
    static std::shared_ptr<INotaFiscalVendaConsumidor> CarregarVenda(int notaFiscalId, int filialId,
                                                                     CargaDocumento& carga);
    static std::string Valor(const std::string& sql) {
        return banco_->Escalar(sql).value_or("<null>");
    }

    inline static std::unique_ptr<BancoDeTeste> banco_;
    AmbienteDados amb_;
};

}  // namespace zel::teste

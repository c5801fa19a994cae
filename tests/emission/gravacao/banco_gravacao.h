/*
 * Provides the shared fixture for the storage tests, built on one test database per suite. SetUp
 * empties and reseeds three tables, writes the application settings for that database, sets branch
 * 2 and connects the data module, stopping the test if the connection fails. Valor, LinhaNota and
 * LinhaStatus read stored rows back as single pipe-joined texts for direct comparison.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "framework/data/ambiente_dados.h"

namespace zel::teste {

// One database per suite; every test starts with the same documents and a
// connected data module whose installation branch is 2 (store mark "2").
class BancoGravacaoTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { banco_ = std::make_unique<BancoDeTeste>(); }
    static void TearDownTestSuite() { banco_.reset(); }

    // The same document id 10 is seeded in branches 3 and 4, so a test can see that a write stays
    // on its branch. lojas_leram starts as "ab"/"cd", so a write of "2" is visible.
    void SetUp() override {
        banco_->Executar(
            "delete from nota_fiscal; delete from nota_fiscal_status_envio; delete from xml_nfe;"
            "insert into nota_fiscal (nota_fiscal_id, filial_id, modelo, status_nfe, proto_nfe,"
            " data_protocolo, tempo_envio, digest_value, conferida, tipo_emissao, lojas_leram)"
            " values (10, 3, '65', 'R', 'P1', '2026-01-02 03:04:05', 7, 'velho=', 'N', 9, 'ab'),"
            " (10, 4, '65', 'R', 'P2', null, null, 'outro=', 'N', 9, 'cd');"
            "insert into nota_fiscal_status_envio values (10, 3, 539, 'Rejeição: teste', 3, 'xy'),"
            " (10, 4, 539, 'outra', 3, 'zw')");
        amb_.app.EscreverPara(*banco_);
        amb_.FilialDoIni(2);
        ASSERT_TRUE(dmGerente().Conectar());
    }

    static std::optional<std::string> Valor(const std::string& sql) { return banco_->Escalar(sql); }
    // Every column of a row as one text, to see that nothing else changed.
    static std::string LinhaNota(int id, int filial) {
        // ifnull turns nulls into "-" because concat_ws skips null arguments, which would shift
        // the later fields. value_or yields "<sem linha>" when no row exists.
        return Valor(
                   "select concat_ws('|', status_nfe, ifnull(proto_nfe,'-'),"
                   " ifnull(data_protocolo,'-'), ifnull(tempo_envio,'-'),"
                   " ifnull(digest_value,'-'), conferida, ifnull(lojas_leram,'-'))"
                   " from nota_fiscal where nota_fiscal_id = " +
                   std::to_string(id) + " and filial_id = " + std::to_string(filial))
            .value_or("<sem linha>");
    }
    // msg_retorno_sefaz gets "-" only when null; an empty message shows as an empty field, as in
    // "0||0|xy".
    static std::string LinhaStatus(int id, int filial) {
        return Valor(
                   "select concat_ws('|', cod_retorno_sefaz, ifnull(msg_retorno_sefaz,'-'),"
                   " cod_retorno_zel, ifnull(lojas_leram,'-')) from nota_fiscal_status_envio"
                   " where nota_fiscal_id = " +
                   std::to_string(id) + " and filial_id = " + std::to_string(filial))
            .value_or("<sem linha>");
    }

    static std::unique_ptr<BancoDeTeste> banco_;
    AmbienteDados amb_;
};

// Declaring the member inline lets this header be included by several test files without a
// duplicate definition.
inline std::unique_ptr<BancoDeTeste> BancoGravacaoTest::banco_;

}  // namespace zel::teste

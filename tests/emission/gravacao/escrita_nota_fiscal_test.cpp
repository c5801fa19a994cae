#include "emission/gravacao/escrita_nota_fiscal.h"

#include <gtest/gtest.h>

#include "banco_gravacao.h"
#include "framework/core/errors.h"
#include "framework/data/dm_gerente.h"

namespace zel {
namespace {

using C = TEscritaNotaFiscal::Coluna;

class EscritaNotaFiscalTest : public teste::BancoGravacaoTest {
  protected:
    void SetUp() override {
        BancoGravacaoTest::SetUp();
        banco_->Executar(
            "insert into nota_fiscal (nota_fiscal_id, filial_id, modelo, status_nfe,"
            " digest_value, conferida, tipo_emissao, lojas_leram, cnpj_emit) values"
            " (11, 3, '65', 'R', 'onze=', 'N', 9, 'ab', '111');"
            "update nota_fiscal set chave = concat('K', nota_fiscal_id, '-', filial_id),"
            " cnpj_emit = ifnull(cnpj_emit, '999')");
    }
    static std::string Linha(int id, int filial) {
        return Valor(
                   "select concat_ws('|', status_nfe, digest_value, chave, cnpj_emit,"
                   " ifnull(inscr_emit, '-'), lojas_leram) from nota_fiscal where"
                   " nota_fiscal_id = " +
                   std::to_string(id) + " and filial_id = " + std::to_string(filial))
            .value_or("<sem linha>");
    }
};

// A group of branch 3: status for all, each its own digest and new key, the
// emitter only for document 11, each row only while it holds the key read.
TEST_F(EscritaNotaFiscalTest, TheGroupWritesEachDocumentsValuesOnlyWhileItHoldsTheKeyRead) {
    struct Caso {
        const char* nome;
        std::string chaveLida11;
        std::uint64_t linhas;
        std::string nota11;
    };
    const Caso casos[] = {
        {"chaves como lidas", "K11-3", 2, "E|d11=|N11|222|IE|2"},
        {"documento 11 mudou de chave", "K11-outra", 1, "R|onze=|K11-3|111|-|ab"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        SetUp();
        TEscritaNotaFiscal escrita(3);
        escrita.Todos(C::StatusNfe, "E");
        const auto d10 = escrita.Documento(10, std::string("K10-3"));
        escrita.Valor(d10, C::DigestValue, "d10=").Valor(d10, C::Chave, "N10");
        const auto d11 = escrita.Documento(11, c.chaveLida11);
        escrita.Valor(d11, C::DigestValue, "d11=")
            .Valor(d11, C::Chave, "N11")
            .Valor(d11, C::CnpjEmit, "222")
            .Valor(d11, C::InscrEmit, "IE");
        const auto cmd = escrita.UpdateGrupo();
        EXPECT_EQ(dmGerente().DBLocal().Executar(cmd.Sql(), cmd.Params()), c.linhas);
        // Document 10 has no emitter of its own: it keeps the stored one.
        EXPECT_EQ(Linha(10, 3), "E|d10=|N10|999|-|2");
        EXPECT_EQ(Linha(11, 3), c.nota11);
        // The same id in another branch is not touched.
        EXPECT_EQ(Linha(10, 4), "R|outro=|K10-4|999|-|cd");
    }
}

// The one-document form is the statement builder's, on the id and branch.
TEST_F(EscritaNotaFiscalTest, OneDocumentThroughTheStatementBuilder) {
    TEscritaNotaFiscal escrita(3);
    escrita.Todos(C::StatusNfe, "P");
    escrita.Valor(escrita.Documento(10), C::DigestValue, "d=");
    EXPECT_EQ(dmGerente().ExecSqlMountLocal(escrita.Update()), 1);
    EXPECT_EQ(Linha(10, 3), "P|d=|K10-3|999|-|2");
    EXPECT_EQ(Linha(11, 3), "R|onze=|K11-3|111|-|ab");
    EXPECT_EQ(Linha(10, 4), "R|outro=|K10-4|999|-|cd");

    // A key condition or a second document does not fit that form.
    TEscritaNotaFiscal comChave(3);
    comChave.Documento(10, std::string("K10-3"));
    EXPECT_THROW(comChave.Update(), Exception);
    TEscritaNotaFiscal dois(3);
    dois.Documento(10);
    dois.Documento(11);
    EXPECT_THROW(dois.Update(), Exception);
}

}  // namespace
}  // namespace zel

/*
 * Checks that TNotaFiscalPendenteDao::Salvar writes the SEFAZ code, the SEFAZ message and the Zel
 * code into the nota_fiscal_status_envio row of one id and branch. It leaves lojas_leram,
 * nota_fiscal, xml_nfe and other branches unchanged. A document without a status row is neither
 * inserted nor reported as an error.
 */
#include "emission/gravacao/nota_fiscal_pendente_dao.h"

#include <gtest/gtest.h>

#include "banco_gravacao.h"

namespace zel {
namespace {

class NotaFiscalPendenteDaoTest : public teste::BancoGravacaoTest {
  protected:
    // Starts from zero codes and an empty message, so a save clears the seeded return (539,
    // 'Rejeição: teste', 3).
    static std::shared_ptr<TNotaFiscalPendente> Pendente(int id, int filial) {
        // Filled as the re-sign pipeline fills it.
        auto p = std::make_shared<TNotaFiscalPendente>();
        p->SetNotaFiscalId(id);
        p->SetFilialId(filial);
        p->SetAmbiente(1);
        p->SetTipoEmissao(9);
        p->SetXML("<NFe/>");
        p->SetChave("35151012345678000199650010000001239123456780");
        p->SetCodRetornoZel(0);
        p->SetCodRetornoSefaz(0);
        p->SetMsgRetornoSefaz("");
        p->SetSinalizador(true);
        return p;
    }
};

TEST_F(NotaFiscalPendenteDaoTest, ClearsTheReturnWithoutTouchingLojasLeramOrAnotherBranch) {
    const std::string outraAntes = LinhaStatus(10, 4);
    const std::string notaAntes = LinhaNota(10, 3);
    TNotaFiscalPendenteDao::Salvar(*Pendente(10, 3));
    // The empty message is stored as empty text, not null, which is why the field is empty rather
    // than "-".
    EXPECT_EQ(LinhaStatus(10, 3), "0||0|xy");
    EXPECT_EQ(LinhaStatus(10, 4), outraAntes);
    EXPECT_EQ(LinhaNota(10, 3), notaAntes);  // key and XML stay in memory
    EXPECT_EQ(Valor("select count(*) from xml_nfe"), "0");
}

TEST_F(NotaFiscalPendenteDaoTest, WritesTheObjectsThreeValues) {
    auto p = Pendente(10, 3);
    p->SetCodRetornoSefaz(204);
    // Quotes, backslash and accented letters must come back unchanged.
    p->SetMsgRetornoSefaz("Duplicidade de NF-e 'x' \\ \"y\" ção");
    p->SetCodRetornoZel(2);
    TNotaFiscalPendenteDao::Salvar(*p);
    EXPECT_EQ(LinhaStatus(10, 3), "204|Duplicidade de NF-e 'x' \\ \"y\" ção|2|xy");
}

// Neither (11,3) nor (10,5) has a status row; the row count staying at 2 shows nothing was
// inserted.
TEST_F(NotaFiscalPendenteDaoTest, ADocumentWithoutAStatusRowNeitherChangesNorFails) {
    const std::string antes = LinhaStatus(10, 3) + LinhaStatus(10, 4);
    EXPECT_NO_THROW(TNotaFiscalPendenteDao::Salvar(*Pendente(11, 3)));
    EXPECT_NO_THROW(TNotaFiscalPendenteDao::Salvar(*Pendente(10, 5)));
    EXPECT_EQ(LinhaStatus(10, 3) + LinhaStatus(10, 4), antes);
    EXPECT_EQ(Valor("select count(*) from nota_fiscal_status_envio"), "2");
}

}  // namespace
}  // namespace zel

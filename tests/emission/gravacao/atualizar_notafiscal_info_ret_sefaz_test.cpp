/*
 * Checks the object that records which SEFAZ return values changed on a document, and the DAO that
 * writes those values. Chained Com* setters raise one flag per value. MontarUpdate builds an
 * update of the flagged columns plus lojas_leram, keyed on id and branch. Salvar runs that update
 * and, for a non-empty XML, replaces the document's xml_nfe row in Windows-1252 form. It answers
 * false for a missing document, and throws ETextoForaDoCp1252 with nothing written when a
 * character has no Windows-1252 form. Every database test starts from the rows seeded by
 * BancoGravacaoTest.
 */
#include <gtest/gtest.h>

#include "banco_gravacao.h"
#include "emission/gravacao/atualizar_notafiscal_info_ret_sefaz_dao.h"
#include "emission/retorno/retorno_nfe_helper.h"
#include "framework/core/encoding.h"

namespace zel {
namespace {

using Dao = TAtualizarNotafiscalInfoRetSefazDao;

// Collects the parameter names of a built statement in their order, so a test can compare which
// columns an update sets and in what sequence.
std::vector<std::string> Nomes(const TSqlMount& sql) {
    std::vector<std::string> nomes;
    for (const auto& p : sql.Params()) nomes.push_back(p.Nome);
    return nomes;
}

// Renders each byte as two uppercase hex digits, high nibble first; for example byte 0xC3 becomes
// "C3". Iterating as unsigned char keeps bytes above 0x7F from shifting as negative values. The
// output matches the form the database's hex() returns, so stored bytes can be compared without
// passing through the connection's text conversion.
std::string Hex(std::string_view bytes) {
    static const char* d = "0123456789ABCDEF";
    std::string r;
    for (unsigned char c : bytes) {
        r += d[c >> 4];
        r += d[c & 15];
    }
    return r;
}

// A signed document with characters from the upper half of Windows-1252,
// those between 0x80 and 0x9F included.
const std::string kXml =
    "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe Id=\"NFe3515\"><xNome>"
    "Drogaria São João – “Saúde” € ‰ Œ ž ½ ÿ</xNome><Signature><DigestValue>novo+Dg=</DigestValue>"
    "</Signature></infNFe></NFe>";

// A fresh object has every flag down. Each Com* returns the same object through the interface,
// which is what lets the calls chain.
TEST(AtualizarNotafiscalInfoRetSefaz, ChainedSettersRaiseTheFlags) {
    TAtualizarNotafiscalInfoRetSefaz info(10, 3);
    EXPECT_FALSE(info.StatusAlterado() || info.ProtocoloAlterado() ||
                 info.DataProtocoloAlterada() || info.TempoEnvioAlterado() ||
                 info.DigestValueAlterado() || info.ConferidaAlterada() || info.XMLAlterado());
    IAtualizarNotafiscalInfoRetSefaz& mesmo =
        info.ComStatus(TStatusNfe::snProcessada).ComProtocolo("135").ComConferida(false);
    EXPECT_EQ(&mesmo, static_cast<IAtualizarNotafiscalInfoRetSefaz*>(&info));
    EXPECT_TRUE(info.StatusAlterado());
    EXPECT_TRUE(info.ProtocoloAlterado());
    EXPECT_TRUE(info.ConferidaAlterada());  // raised also for the value it already had
    EXPECT_FALSE(info.DigestValueAlterado());
    // XML: flagged only when it differs from the current text.
    info.ComXML("");
    EXPECT_FALSE(info.XMLAlterado());
    info.ComXML("<a/>");
    EXPECT_TRUE(info.XMLAlterado());
    TAtualizarNotafiscalInfoRetSefaz outra(1, 1);
    // The first call differs from the empty start and raises the flag. The second, equal call does
    // not lower it again.
    outra.ComXML("<a/>").ComXML("<a/>");
    EXPECT_TRUE(outra.XMLAlterado());
    EXPECT_EQ(outra.XML(), "<a/>");
}

class AtualizarRetornoTest : public teste::BancoGravacaoTest {};

// With no flag raised, the update still sets lojas_leram, and the where clause binds the id and
// then the branch (10, then 3). With every flag raised, the parameters follow a fixed column order
// whatever order the setters ran in. The XML is not among them.
TEST_F(AtualizarRetornoTest, MontarUpdateOnlyWithChangedColumnsAndAlwaysLojasLeram) {
    TAtualizarNotafiscalInfoRetSefaz nada(10, 3);
    EXPECT_EQ(Nomes(Dao::MontarUpdate(nada)), std::vector<std::string>{"lojas_leram"});
    const auto sqlNada = Dao::MontarUpdate(nada);
    EXPECT_EQ(sqlNada.GetSqlWhere(),
              "where nota_fiscal_id = :nota_fiscal_id  and filial_id = :filial_id");
    ASSERT_EQ(sqlNada.WhereParams().size(), 2u);
    EXPECT_EQ(sqlNada.WhereParams()[0].Valor, Variant(10));
    EXPECT_EQ(sqlNada.WhereParams()[1].Valor, Variant(3));

    TAtualizarNotafiscalInfoRetSefaz tudo(10, 3);
    tudo.ComConferida(true)
        .ComDigestValue("d")
        .ComTempoEnvio(5)
        .ComDataProtocolo(TDateTime::Encode(2026, 1, 1))
        .ComProtocolo("p")
        .ComStatus(TStatusNfe::snDenegada)
        .ComXML("<x/>");
    const auto sql = Dao::MontarUpdate(tudo);
    EXPECT_EQ(Nomes(sql),
              (std::vector<std::string>{"status_nfe", "proto_nfe", "data_protocolo", "tempo_envio",
                                        "digest_value", "conferida", "lojas_leram"}));
    // The status is stored as one letter: snDenegada is written as "D".
    EXPECT_EQ(sql.Params()[0].Valor, Variant("D"));
    // A true conferida is written as "S"; false becomes "N", as a later test shows.
    EXPECT_EQ(sql.Params()[5].Valor, Variant("S"));
    // lojas_leram gets the store mark "2" of the installation branch set by the fixture, replacing
    // the seeded "ab".
    EXPECT_EQ(sql.Params()[6].Valor, Variant("2"));
}

// Salvar with no flags still succeeds and rewrites lojas_leram on (10,3) alone. The row of branch
// 4 keeps "cd", and no XML row appears.
TEST_F(AtualizarRetornoTest, WithoutFlagsOnlyLojasLeramIsUpdated) {
    EXPECT_TRUE(Dao::Salvar(TAtualizarNotafiscalInfoRetSefaz(10, 3)));
    EXPECT_EQ(LinhaNota(10, 3), "R|P1|2026-01-02 03:04:05|7|velho=|N|2");
    EXPECT_EQ(LinhaNota(10, 4), "R|P2|-|-|outro=|N|cd");
    EXPECT_EQ(Valor("select count(*) from xml_nfe"), "0");
}

// snProcessada is stored as "P". The sending time 8589934592 is larger than any 32-bit value, so a
// narrowing on the way would show. The quote and the backslash of the digest must arrive verbatim.
TEST_F(AtualizarRetornoTest, EachColumnWithItsValue) {
    TAtualizarNotafiscalInfoRetSefaz info(10, 3);
    info.ComStatus(TStatusNfe::snProcessada)
        .ComProtocolo("135260000000001")
        .ComDataProtocolo(TDateTime::Encode(2026, 2, 3, 4, 5, 6))
        .ComTempoEnvio(8589934592LL)
        .ComDigestValue("a'b\\c")
        .ComConferida(true);
    EXPECT_TRUE(Dao::Salvar(info));
    EXPECT_EQ(LinhaNota(10, 3), "P|135260000000001|2026-02-03 04:05:06|8589934592|a'b\\c|S|2");
    // A second Salvar on the same object stores snFormContinuo as "F" and false as "N".
    info.ComStatus(TStatusNfe::snFormContinuo).ComConferida(false);
    EXPECT_TRUE(Dao::Salvar(info));
    EXPECT_EQ(Valor("select concat(status_nfe, conferida) from nota_fiscal where"
                    " nota_fiscal_id = 10 and filial_id = 3"),
              "FN");
}

// The digest comes out of the signed XML itself ("novo+Dg="). Protocol, date and time are not
// flagged, so they keep their seeded values.
TEST_F(AtualizarRetornoTest, ThePipelineWritesStatusDigestAndXmlInWindows1252) {
    TAtualizarNotafiscalInfoRetSefaz info(10, 3);
    info.ComStatus(TStatusNfe::snEmProcessamento)
        .ComDigestValue(TRetornoNFeHelper::ExtrairDigestValue(kXml))
        .ComXML(kXml);
    EXPECT_TRUE(Dao::Salvar(info));
    EXPECT_EQ(LinhaNota(10, 3), "E|P1|2026-01-02 03:04:05|7|novo+Dg=|N|2");
    // The bytes stored are exactly the Windows-1252 form...
    const std::string cp1252 = Utf8ParaCp1252Estrito(kXml);
    // Equal sizes mean every decoded character became exactly one byte, so the conversion neither
    // dropped nor merged any character.
    EXPECT_EQ(cp1252.size(), DecodificarUtf8(kXml).size());
    EXPECT_EQ(Valor("select hex(xml) from xml_nfe where nota_fiscal_id = 10 and filial_id = 3"),
              Hex(cp1252));
    EXPECT_EQ(Valor("select concat(apagado, lojas_leram) from xml_nfe"), "N2");
    // ...and read back through the application's connection they are the same text.
    EXPECT_EQ(dmGerente()
                  .ExecuteScalarLocal("select xml from xml_nfe where nota_fiscal_id = :p1 and"
                                      " filial_id = :p2 and apagado <> \"S\" ",
                                      Variant(""), {10, 3})
                  .AsString(),
              kXml);
}

// The seeded row for (10,3) has apagado "S" and lojas_leram "q". Saving replaces its XML and
// resets both to "N" and "2", while the branch-4 row keeps its text.
TEST_F(AtualizarRetornoTest, ReplaceSwapsThePreviousXml) {
    banco_->Executar(
        "insert into xml_nfe values (10, 3, 'antigo', 'S', 'q'), (10, 4, 'outro', 'N', 'r')");
    TAtualizarNotafiscalInfoRetSefaz info(10, 3);
    info.ComXML("<novo/>");
    EXPECT_TRUE(Dao::Salvar(info));
    EXPECT_EQ(Valor("select concat_ws('|', xml, apagado, lojas_leram) from xml_nfe where"
                    " nota_fiscal_id = 10 and filial_id = 3"),
              "<novo/>|N|2");
    EXPECT_EQ(Valor("select xml from xml_nfe where filial_id = 4"), "outro");
}

// An empty XML raises no flag, so only the status is written and xml_nfe stays empty.
TEST_F(AtualizarRetornoTest, AnEmptyXmlWritesNoXml) {
    TAtualizarNotafiscalInfoRetSefaz info(10, 3);
    info.ComStatus(TStatusNfe::snEmProcessamento).ComXML("");
    EXPECT_TRUE(Dao::Salvar(info));
    EXPECT_EQ(Valor("select status_nfe from nota_fiscal where nota_fiscal_id = 10 and"
                    " filial_id = 3"),
              "E");
    EXPECT_EQ(Valor("select count(*) from xml_nfe"), "0");
}

// Id 99 has no nota_fiscal row. Salvar answers false and writes no XML even though one was given,
// and the existing rows stay as they were.
TEST_F(AtualizarRetornoTest, AMissingDocumentAnswersFalseWithoutXml) {
    const std::string antes = LinhaNota(10, 3) + LinhaNota(10, 4);
    TAtualizarNotafiscalInfoRetSefaz info(99, 3);
    info.ComStatus(TStatusNfe::snEmProcessamento).ComXML(kXml);
    EXPECT_FALSE(Dao::Salvar(info));
    EXPECT_EQ(Valor("select count(*) from xml_nfe"), "0");
    EXPECT_EQ(LinhaNota(10, 3) + LinhaNota(10, 4), antes);
}

// Each intruder is either a character with no Windows-1252 form or bytes that are not a valid
// character. Each must throw before any write, leaving both tables as they were.
TEST_F(AtualizarRetornoTest, ACharacterOutsideWindows1252IsRefusedAndNothingWritten) {
    const std::string antes = LinhaNota(10, 3);
    for (const std::string intruso : {"✓", "𝄞", "Ā", "\xC2\x80", "\xFF"}) {
        TAtualizarNotafiscalInfoRetSefaz info(10, 3);
        info.ComStatus(TStatusNfe::snEmProcessamento)
            .ComDigestValue("x")
            .ComXML("<NFe><xNome>Farmácia " + intruso + "</xNome></NFe>");
        EXPECT_THROW(Dao::Salvar(info), ETextoForaDoCp1252) << intruso;
        EXPECT_EQ(LinhaNota(10, 3), antes) << intruso;
        EXPECT_EQ(Valor("select count(*) from xml_nfe"), "0") << intruso;
    }
    // The message names the character in U+ form and its position counted from 1. The check mark
    // is the third character of "ab✓", hence position 3.
    try {
        (void)Utf8ParaCp1252Estrito("ab✓");
        FAIL();
    } catch (const ETextoForaDoCp1252& e) {
        EXPECT_STREQ(e.what(),
                     "O XML contém o caractere U+2713 (posição 3), que a codificação "
                     "Windows-1252 do banco não representa; nada foi gravado.");
    }
}

}  // namespace
}  // namespace zel

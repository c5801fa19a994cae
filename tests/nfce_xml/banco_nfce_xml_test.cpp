// CSC pair, QR-code version and URL, and the number give-back, against the
// real server.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "documentos_teste.h"
#include "framework/core/errors.h"
#include "nfce_xml/csc_nfce_factory.h"
#include "nfce_xml/gera_nfe.h"
#include "nfce_xml/qrcode_nfce_helper.h"
#include "nfce_xml/servicos_gera_nfe_padrao.h"
#include "registers/banco_registers.h"

namespace zel {
namespace {

using nfce_xml::TNotaFiscalVendaConsumidorHelper;

class BancoNFeXml : public teste::BancoRegisters {
  protected:
    static void SetUpTestSuite() {
        BancoRegisters::SetUpTestSuite();
        RegistrarEntidadesNFeXml();
        Sql("insert into filial_config_nfce (filial_id, ident_csc, csc, ident_csc_homolog,"
            " csc_homolog, apagado) values"
            " (3, 7, 'CSC-PRODUCAO-3', 3, 'CSC-HOMOLOG-3', 'N'),"
            " (4, 1, 'CSC-APAGADO', 2, 'CSC-APAGADO-H', 'S');"
            "insert into nfe_util_uf_ws (uf, site_qrcode_nfce_producao,"
            " site_qrcode_nfce_homologacao, apagado) values"
            " ('SP', 'https://www.nfce.fazenda.sp.gov.br/qrcode?',"
            "  'https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?', 'N'),"
            " ('PR', '  http://www.fazenda.pr.gov.br/nfce/qrcode  ', null, 'N'),"
            " ('BA', '', '   ', 'N'),"
            " ('MG', 'a?b?', 'x', 'N')");
    }
};

TEST_F(BancoNFeXml, ParCscPorAmbiente) {
    struct {
        std::uint8_t ambiente;
        int ident;
        const char* csc;
    } casos[] = {{2, 3, "CSC-HOMOLOG-3"},
                 {1, 7, "CSC-PRODUCAO-3"},
                 {0, 7, "CSC-PRODUCAO-3"},
                 {3, 7, "CSC-PRODUCAO-3"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(int(c.ambiente));
        const auto csc = TCSCNFCeFactory::ObterPorFilial(3, c.ambiente);
        ASSERT_TRUE(csc);
        EXPECT_EQ(csc->GetIdentificador(), c.ident);
        EXPECT_EQ(csc->GetCSC(), c.csc);
        EXPECT_EQ(csc->EntityName(), "CSCNFCe");
    }
    for (const int filial : {4, 99}) {  // soft-deleted, missing
        try {
            TCSCNFCeFactory::ObterPorFilial(filial, 1);
            ADD_FAILURE() << filial;
        } catch (const Exception& e) {
            EXPECT_STREQ(e.what(), "Filial sem configurações de NFC-e definidas.");
        }
    }
    const auto novo = TCSCNFCeFactory::Novo();
    EXPECT_EQ(novo->GetIdentificador(), 0);
    EXPECT_EQ(novo->GetCSC(), "");
}

TEST_F(BancoNFeXml, UrlDoQRCodePorEstadoEAmbiente) {
    struct {
        const char* uf;
        int ambiente;
        const char* url;
    } casos[] = {
        {"SP", 1, "https://www.nfce.fazenda.sp.gov.br/qrcode"},
        {"SP", 2, "https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode"},
        {"PR", 1, "http://www.fazenda.pr.gov.br/nfce/qrcode"},
        {"PR", 2, ""},  // NULL
        {"BA", 1, ""},
        {"BA", 2, ""},
        {"MG", 1, "a?b"},  // only the last "?"
        {"RJ", 1, ""},     // no row
        {"SP' or 'x'='x", 1, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(::testing::Message() << c.uf << c.ambiente);
        EXPECT_EQ(TNotaFiscalVendaConsumidorHelper::ObterUrlQRCode(c.uf, c.ambiente), c.url);
    }
}

TEST(VersaoQRCode, PorDiaDeEmissao) {
    struct {
        TDateTime data;
        const char* versao;
    } casos[] = {
        {TDateTime::Encode(2013, 4, 1, 0, 30), "100"},
        {TDateTime::Encode(2013, 4, 1), "100"},
        {TDateTime::Encode(2013, 3, 31, 23, 59, 59), ""},
        {TDateTime::Encode(2026, 12, 1, 10, 15), "100"},
        {TDateTime(), ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.data.FormatIsoDateTime());
        EXPECT_EQ(TNotaFiscalVendaConsumidorHelper::ObterVersaoQRCode(c.data), c.versao);
    }
}

// A failing generation (bad origin digit) with the real services: the
// numbering source that gives the number back, and the regeneration flag
// that keeps every source untouched.
class DevolucaoDeNumero : public teste::BancoRegisters {
  protected:
    static void SetUpTestSuite() {
        BancoRegisters::SetUpTestSuite();
        RegistrarEntidadesNFeXml();
    }
    void Preparar(const char* scan, int numNotaHomolog, int numSerie, int conting) {
        Sql("delete from filial_config_nfe; delete from series; delete from nfe_conting;"
            "insert into filial_config_nfe (filial_id, ambiente_nfe, num_nota_homolog,"
            " contingencia_scan, versao_nfe, apagado) values (3, 1, " +
            std::to_string(numNotaHomolog) + ", '" + scan +
            "', '3.10', 'N');"
            "insert into series (series_id, serie, numnota, modelo, apagado) values (5, '1', " +
            std::to_string(numSerie) +
            ", '65', 'N');"
            "insert into nfe_conting (filial_id, ultimo_numero) values (3, " +
            std::to_string(conting) + ")");
    }
    std::string Numeros() {
        return Valor(
            "select concat(num_nota_homolog, '/', (select numnota from series),"
            " '/', (select ultimo_numero from nfe_conting)) from filial_config_nfe");
    }
    bool Gerar(int ambiente, bool regeneracao, std::vector<std::string>& erros) {
        auto doc = teste::NfceSimples();
        doc.FilialId = 3;
        doc.SeriesId = 5;
        doc.AmbienteNFe = ambiente;
        doc.Itens[0].Origem = "x";
        TGeraNFe gerador(std::make_shared<TServicosGeraNFe>());
        gerador.SetRegeneracao(regeneracao);
        const bool ok = gerador.Gerar(doc);
        erros = gerador.GetErro();
        return ok;
    }
};

TEST_F(DevolucaoDeNumero, FontesDeNumeracaoConformeConfiguracao) {
    struct Caso {
        const char* nome;
        const char* scan;
        int ambiente;
        int homolog, serie, conting;
        bool regeneracao;
        const char* depois;
        bool aviso;
    } casos[] = {
        {"serie em producao", "N", 1, 123, 123, 123, false, "123/122/123", false},
        {"contador de homologacao", "N", 2, 123, 123, 123, false, "122/123/123", false},
        {"contingencia SCAN", "S", 1, 123, 123, 123, false, "123/123/122", false},
        {"serie ja adiante: aviso", "N", 1, 123, 124, 123, false, "123/124/123", true},
        {"homologacao adiante: sem aviso", "N", 2, 130, 123, 123, false, "130/123/123", false},
        {"regeneracao em producao", "N", 1, 123, 123, 123, true, "123/123/123", false},
        {"regeneracao em homologacao", "N", 2, 123, 123, 123, true, "123/123/123", false},
        {"regeneracao em SCAN", "S", 1, 123, 123, 123, true, "123/123/123", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Preparar(c.scan, c.homolog, c.serie, c.conting);
        std::vector<std::string> erros;
        EXPECT_FALSE(Gerar(c.ambiente, c.regeneracao, erros));
        EXPECT_EQ(Numeros(), c.depois);
        ASSERT_EQ(erros.size(), c.aviso ? 2u : 1u) << ::testing::PrintToString(erros);
        EXPECT_EQ(erros[0].rfind("Erro na geração dos produtos do XML. Descrição:", 0), 0u);
        if (c.aviso) {
            EXPECT_EQ(erros[1].rfind("Houve uma diferença de número sequencial", 0), 0u);
        }
    }
}

TEST_F(DevolucaoDeNumero, GeracaoComServicosReaisEChaveDoComponente) {
    Sql("delete from filial_config_nfe");
    auto doc = teste::NfceSimples();
    doc.Chave.clear();
    TGeraNFe gerador(std::make_shared<TServicosGeraNFe>());
    ASSERT_TRUE(gerador.Gerar(doc)) << ::testing::PrintToString(gerador.GetErro());
    ASSERT_EQ(doc.Chave.size(), 44u);
    EXPECT_EQ(doc.Chave.substr(0, 22), "3526121234567800019565");
    EXPECT_EQ(doc.Chave.substr(22, 13), "0010000001239");
    EXPECT_EQ(doc.Chave.substr(35, 8), doc.CodigoNumerico);
    const std::string xml = gerador.GetXML();
    EXPECT_NE(xml.find("<dhEmi>2026-12-01T10:15:30-03:00</dhEmi>"), std::string::npos);
    EXPECT_NE(xml.find("<cDV>" + doc.DigitoVerificador + "</cDV>"), std::string::npos);
    // The debug copy lands in the application's folder.
    EXPECT_TRUE(std::filesystem::is_directory(amb_.app.Caminho() / "nfe_debug"));
}

}  // namespace
}  // namespace zel

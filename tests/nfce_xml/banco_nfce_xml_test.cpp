// CSC pair, QR-code version and URL, and the number give-back, against the
// real server.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "documentos_teste.h"
#include "framework/core/errors.h"
#include "framework/db/arquivo_conexao_teste.h"
#include "framework/util/texto.h"
#include "nfce_xml/csc_nfce_factory.h"
#include "nfce_xml/gera_nfe.h"
#include "nfce_xml/gera_nfe_types_factory.h"
#include "nfce_xml/qrcode_nfce_helper.h"
#include "nfce_xml/servicos_gera_nfe_padrao.h"
#include "registers/banco_registers.h"

namespace zel {
namespace {

using nfce_xml::TNotaFiscalVendaConsumidorHelper;

class BancoNFeXmlTest : public teste::BancoRegistersTest {
  protected:
    static void SetUpTestSuite() {
        BancoRegistersTest::SetUpTestSuite();
        RegistrarEntidadesNFeXml();
        Sql("insert into filial_config_nfce (filial_id, ident_csc, csc, ident_csc_homolog,"
            " csc_homolog, apagado) values"
            " (3, 7, 'CSC-PRODUCAO-3', 3, 'CSC-HOMOLOG-3', 'N'),"
            " (4, 1, 'CSC-APAGADO', 2, 'CSC-APAGADO-H', 'S');"
            "insert into nfe_util_uf_ws (uf, site_qrcode_nfce_producao,"
            " site_qrcode_nfce_homologacao, site_urlchave_nfce_producao,"
            " site_urlchave_nfce_homologacao, apagado) values"
            " ('SP', 'https://www.nfce.fazenda.sp.gov.br/qrcode?',"
            "  'https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?',"
            "  'https://www.nfce.fazenda.sp.gov.br/consulta',"
            "  ' https://www.homologacao.nfce.fazenda.sp.gov.br/consulta ', 'N'),"
            " ('PR', '  http://www.fazenda.pr.gov.br/nfce/qrcode  ', null, null, '', 'N'),"
            " ('BA', '', '   ', null, null, 'N'),"
            " ('MG', 'a?b?', 'x', null, null, 'N')");
    }
};

TEST_F(BancoNFeXmlTest, CscPairPerEnvironment) {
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
    // The authority numbers CSC ids from 1: a NULL or zero id is a
    // configuration error naming branch and environment, not "000000".
    Sql("insert into filial_config_nfce (filial_id, ident_csc, csc, ident_csc_homolog,"
        " csc_homolog, apagado) values (5, null, 'CSC-5', 0, 'CSC-5-H', 'N')");
    for (const auto& [ambiente, nome] :
         {std::pair<std::uint8_t, std::string>{1, "produção (1)"}, {2, "homologação (2)"}}) {
        try {
            TCSCNFCeFactory::ObterPorFilial(5, ambiente);
            ADD_FAILURE() << nome;
        } catch (const Exception& e) {
            EXPECT_EQ(std::string(e.what()), "O identificador do CSC da filial 5 no ambiente de " +
                                                 nome + " não está definido.");
        }
    }
    Sql("delete from filial_config_nfce where filial_id = 5");
    const auto novo = TCSCNFCeFactory::Novo();
    EXPECT_EQ(novo->GetIdentificador(), 0);
    EXPECT_EQ(novo->GetCSC(), "");
}

TEST_F(BancoNFeXmlTest, QRCodeUrlPerStateAndEnvironment) {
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

TEST_F(BancoNFeXmlTest, KeyUrlPerStateAndEnvironment) {
    struct {
        const char* uf;
        int ambiente;
        const char* url;
    } casos[] = {
        {"SP", 1, "https://www.nfce.fazenda.sp.gov.br/consulta"},
        {"SP", 2, "https://www.homologacao.nfce.fazenda.sp.gov.br/consulta"},  // trimmed
        {"PR", 1, ""},  // NULL
        {"PR", 2, ""},
        {"RJ", 1, ""},  // no row
        {"SP' or 'x'='x", 2, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(::testing::Message() << c.uf << c.ambiente);
        EXPECT_EQ(TNotaFiscalVendaConsumidorHelper::ObterUrlChave(c.uf, c.ambiente), c.url);
    }
}

TEST(VersaoQRCode, ByIssueDay) {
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
class DevolucaoDeNumeroTest : public teste::BancoRegistersTest {
  protected:
    static void SetUpTestSuite() {
        BancoRegistersTest::SetUpTestSuite();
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

TEST_F(DevolucaoDeNumeroTest, NumberingSourcesByTheSettings) {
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

TEST_F(DevolucaoDeNumeroTest, GenerationWithRealServicesAndTheComponentsKey) {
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

namespace zel {
namespace {

// Emission data of the model-55 kinds: layout, environment, emission type
// by contingency mode and the open contingency period.
class DadosNFeModelo55Test : public teste::BancoRegistersTest {
  protected:
    static void SetUpTestSuite() {
        BancoRegistersTest::SetUpTestSuite();
        RegistrarEntidadesNFeXml();
        Sql("insert into filial (filial_id, uf) values (2, 'SP'), (6, 'PR');"
            "insert into nfe_util_uf_ws (uf, ws_emissao_nfe, ws_contingencia_svc, apagado) values"
            " ('SP', 'SP', 'SVC-AN', 'N'), ('PR', 'PR', 'SVC-RS', 'N');"
            "insert into nfe_periodo_conting (inicio, finalizado) values"
            " ('2026-11-30 08:00:00', 'N'), ('2026-12-01 09:30:00', 'N'),"
            " ('2026-12-02 10:00:00', 'S')");
    }
};

TEST_F(DadosNFeModelo55Test, ByTheLocalBranchsSettings) {
    struct Caso {
        const char* nome;
        const char* versao;
        const char* scan;
        const char* svc;
        const char* ufFilial;
        int versaoEsperada, tipoEmissao;
        bool inicio;
    } casos[] = {
        {"normal 3.10", "3.10", "N", "N", "SP", 3, 1, false},
        {"normal 2.00", "2.00", "N", "N", "SP", 2, 1, false},
        {"SCAN", "3.10", "S", "N", "SP", 3, 3, true},
        {"SVC-AN", "3.10", "N", "S", "SP", 3, 6, true},
        {"SVC-RS", "3.10", "S", "S", "PR", 3, 7, true},
        {"SVC sem autorizador", "3.10", "N", "S", "AM", 3, 0, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Sql(std::string("update filial set uf = '") + c.ufFilial +
            "' where filial_id = 2; delete from filial_config_nfe;"
            "insert into filial_config_nfe (filial_id, ambiente_nfe, versao_nfe,"
            " contingencia_scan, contingencia_svc, frase_nfe, ident_contador, apagado) values"
            " (2, 1, '" +
            c.versao + "', '" + c.scan + "', '" + c.svc + "', 'FRASE', 'S', 'N')");
        auto doc = teste::NfceSimples();
        doc.TipoNota = TTipoNota::tnVenda;
        const TDadosNFe d = TGeraNFeTypesFactory::ObterDadosNFe(doc);
        EXPECT_EQ(d.Versao, c.versaoEsperada);
        EXPECT_EQ(d.TipoEmissao, c.tipoEmissao);
        EXPECT_EQ(d.Ambiente, 1);
        EXPECT_EQ(d.Frase, "FRASE");
        EXPECT_TRUE(d.AutorizarContador);
        EXPECT_EQ(d.InicioContingencia,
                  c.inicio ? TDateTime::Encode(2026, 12, 1, 9, 30) : TDateTime());
    }
}

// The branch's accountant in the authorised-download group of a model-55
// document: read only when the configuration asks for him, named by CNPJ
// when valid, else by CPF, and left out when he has neither.
TEST_F(DadosNFeModelo55Test, TheBranchsAccountantInAutXML) {
    struct Caso {
        const char* nome;
        const char* identContador;
        const char* cnpj;
        const char* cpf;
        const char* autXMLContador;  // "" when no line for him
    } casos[] = {
        {"por CNPJ", "S", "11.222.333/0001-81", "123.456.789-09",
         "<autXML>\r\n<CNPJ>11222333000181</CNPJ>\r\n</autXML>"},
        {"CNPJ invalido, por CPF", "S", "11.222.333/0001-00", "123.456.789-09",
         "<autXML>\r\n<CPF>12345678909</CPF>\r\n</autXML>"},
        {"sem documento", "S", "", "  ", ""},
        {"configuracao sem contador", "N", "11.222.333/0001-81", "", ""},
    };
    auto servicos = std::make_shared<TServicosGeraNFe>();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Sql(std::string("update filial set uf = 'SP', cnpj_cont = '") + c.cnpj + "', cpf_cont = '" +
            c.cpf +
            "' where filial_id = 2; delete from filial_config_nfe;"
            "insert into filial_config_nfe (filial_id, ambiente_nfe, versao_nfe,"
            " contingencia_scan, contingencia_svc, ident_contador, apagado) values"
            " (2, 1, '3.10', 'N', 'N', '" +
            c.identContador + "', 'N')");
        auto doc = teste::NfceSimples();
        doc.TipoNota = TTipoNota::tnVenda;
        doc.Modelo = "55";
        doc.CnpjDest = "12345678909";
        const TDadosNFe d = TGeraNFeTypesFactory::ObterDadosNFe(doc);
        EXPECT_EQ(d.Contador.AutorizarXml, std::string(c.autXMLContador) != "");

        TGeraNFe gerador(servicos);
        doc.Pagamentos.clear();
        ASSERT_TRUE(gerador.Gerar(doc)) << ::testing::PrintToString(gerador.GetErro());
        const std::string xml = gerador.GetXML();
        // The emitter's own line follows the accountant's (emitter and
        // recipient differ).
        const std::string emitente = "<autXML>\r\n<CNPJ>" +
                                     std::string(ApenasNumeros(doc.CnpjEmit)) +
                                     "</CNPJ>\r\n</autXML>";
        const std::string contador(c.autXMLContador);
        const std::string grupo = (contador.empty() ? "" : contador + "\r\n") + emitente;
        EXPECT_NE(xml.find(grupo), std::string::npos) << xml;
        EXPECT_EQ(xml.find("<autXML>"), xml.find(grupo));
    }
}

// dhEmi and dhCont with the real offsets of the states.
TEST(DataHoraUTCNaIdentificacao, TheStatesOffsetAtThatMoment) {
    struct Caso {
        const char* uf;
        TDateTime emissao;
        const char* dhEmi;
    } casos[] = {
        {"SP", TDateTime::Encode(2026, 12, 1, 10, 15, 30), "2026-12-01T10:15:30-03:00"},
        {"SP", TDateTime::Encode(2016, 1, 10, 23, 59, 59), "2016-01-10T23:59:59-02:00"},
        {"SP", TDateTime::Encode(2018, 11, 4, 12, 0, 0), "2018-11-04T12:00:00-02:00"},
        {"SP", TDateTime::Encode(2019, 2, 17, 12, 0, 0), "2019-02-17T12:00:00-03:00"},
        {"BA", TDateTime::Encode(2016, 1, 10, 8, 0, 0), "2016-01-10T08:00:00-03:00"},
        {"PR", TDateTime::Encode(2025, 12, 24, 18, 0, 0), "2025-12-24T18:00:00-03:00"},
    };
    auto servicos = std::make_shared<TServicosGeraNFe>();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.dhEmi);
        auto doc = teste::NfceSimples();
        doc.UfEmit = c.uf;
        doc.DataEmissao = c.emissao;
        doc.DataHoraContingencia = c.emissao;
        doc.Pagamentos.clear();  // keeps the technical-note switch (and its clock) out
        TGeraNFe gerador(servicos);
        teste::PastaDaAplicacao app;
        ASSERT_TRUE(gerador.Gerar(doc)) << ::testing::PrintToString(gerador.GetErro());
        const std::string xml = gerador.GetXML();
        EXPECT_NE(xml.find(std::string("<dhEmi>") + c.dhEmi + "</dhEmi>"), std::string::npos);
        EXPECT_NE(xml.find(std::string("<dhCont>") + c.dhEmi + "</dhCont>"), std::string::npos);
    }
}

}  // namespace
}  // namespace zel

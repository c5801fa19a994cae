#include "linha_comando.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "emission/componente/certificados_teste.h"
#include "emission/componente/nfe_util_componente.h"
#include "framework/data/dm_gerente.h"
#include "framework/db/arquivo_conexao_teste.h"
#include "framework/settings/config_sistema_zel.h"
#include "notas_teste.h"
#include "support/passos_roteirizados.h"

namespace zel {
namespace {

class LinhaComandoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        app_.EscreverPara(banco_, banco_.Servidor().senha);
        std::ofstream(app_.Caminho() / "sistema_zel.ini")
            << "[FilialMatriz]\r\nusa_fislogica=1\r\nCodLogica=2\r\n";
        DefinirDmGerente(nullptr);
        banco_.Executar(
            "insert into filial (filial_id, nome, escritorio, apagado) values "
            "(2, 'Loja', 'N', 'N');"
            "insert into filial_config_nfce (filial_id, apagado) values (2, 'N')");
        teste::InserirNota(banco_, {.id = 1, .emissao = "2026-03-01 08:00:00"});
        teste::InserirNota(banco_, {.id = 2, .emissao = "2026-03-15 12:00:00"});
        teste::InserirNota(banco_, {.id = 3, .emissao = "2026-04-15 12:00:00"});
        // Steps that write back the way the emission layer does (status
        // "E", refusal cleared).
        fabrica_ = std::make_shared<teste::FabricaRoteirizada>();
        auto& roteiro = fabrica_->roteiro;
        roteiro.novaChave = false;
        roteiro.gerado = teste::NfceDezItens();
        const auto& certs = teste::CertificadosDeTeste::Obter();
        roteiro.assinado =
            CriarNFeUtilComponente()
                ->AssinarXML(teste::NfceDezItens(), "infNFe", certs.A1(certs.pfxModerno))
                .xml;
        roteiro.aoGravar = [this](const std::vector<TNotaPronta>& notas) {
            for (const auto& n : notas) {
                const std::string onde =
                    " where nota_fiscal_id = " + std::to_string(n.NotaFiscalId) +
                    " and filial_id = 2";
                banco_.Executar("update nota_fiscal set status_nfe = 'E'" + onde);
                banco_.Executar("update nota_fiscal_status_envio set cod_retorno_sefaz = 0" + onde);
            }
        };
    }
    void TearDown() override {
        DefinirDmGerente(nullptr);
        TConfigSistemaZEL::SetLojasLeram("");
    }

    int Rodar(std::vector<std::string> args, bool comServicos = true) {
        saida_.str("");
        erros_.str("");
        return ExecutarLinhaComando(args, saida_, erros_, [&](const TAmbienteReassinatura&) {
            return comServicos ? fabrica_ : nullptr;
        });
    }
    static std::vector<std::string> Marco(std::vector<std::string> mais = {}) {
        std::vector<std::string> r{"--filial", "2", "--de", "01/03/2026", "--ate", "31/03/2026"};
        r.insert(r.end(), mais.begin(), mais.end());
        return r;
    }

    teste::BancoDeTeste banco_;
    teste::PastaDaAplicacao app_;
    std::shared_ptr<teste::FabricaRoteirizada> fabrica_;
    std::ostringstream saida_, erros_;
};

TEST_F(LinhaComandoTest, UsageAndFilterErrorsExitTwo) {
    const std::pair<std::vector<std::string>, const char*> casos[] = {
        {{"--filial", "2", "--de", "31/02/2026", "--ate", "01/03/2026"}, "data inválida em --de"},
        {{"--filial", "2;drop", "--de", "01/03/2026", "--ate", "01/03/2026"}, "filial inválida"},
        {{"--filial"}, "falta o valor de --filial"},
        {{"--tudo"}, "opção desconhecida: --tudo"},
        {{"--de", "01/03/2026", "--ate", "01/03/2026"}, "Alerta: É necessário definir a filial."},
        {{"--filial", "2", "--ate", "01/03/2026"}, "Alerta: Informe a data inicial."},
        {{"--filial", "2", "--de", "02/03/2026", "--ate", "01/03/2026"},
         "Alerta: A data inicial não pode ser maior que a data final."},
    };
    for (const auto& [args, mensagem] : casos) {
        EXPECT_EQ(Rodar(args), kSaidaUso) << mensagem;
        EXPECT_NE(erros_.str().find(mensagem), std::string::npos) << erros_.str();
    }
    EXPECT_EQ(Rodar({"--help"}), kSaidaOk);
    EXPECT_NE(saida_.str().find("uso: reassinar-nfce"), std::string::npos);
}

TEST_F(LinhaComandoTest, ListsThenResignsAllThenFindsNothing) {
    EXPECT_EQ(Rodar(Marco({"--listar"})), kSaidaOk);
    EXPECT_EQ(saida_.str(), teste::ChaveTeste(1) + "\t1001\t01/03/2026\t10/03/2026\tR\n" +
                                teste::ChaveTeste(2) + "\t1002\t15/03/2026\t10/03/2026\tR\n" +
                                "2 documento(s) a reassinar\n");
    EXPECT_EQ(Rodar(Marco()), kSaidaOk) << erros_.str();
    EXPECT_EQ(saida_.str(), teste::ChaveTeste(1) + "\treassinada\t\n" + teste::ChaveTeste(2) +
                                "\treassinada\t\nReassinadas: 2; não reassinadas: 0\n");
    EXPECT_EQ(Rodar(Marco()), kSaidaOk);
    EXPECT_EQ(saida_.str(), "Nenhum documento a reassinar.\n");
    EXPECT_EQ(banco_.Escalar("select status_nfe from nota_fiscal where nota_fiscal_id = 3"), "R");
}

TEST_F(LinhaComandoTest, OnlyTheKeysGivenAndFailuresExitOne) {
    fabrica_->roteiro.falhas = {{2, teste::RoteiroPassos::Falha::Geracao}};
    EXPECT_EQ(Rodar(Marco({"--chave", teste::ChaveTeste(2), "--chave", teste::ChaveTeste(3)})),
              kSaidaNaoReassinadas);
    EXPECT_EQ(saida_.str(),
              teste::ChaveTeste(3) + "\tnão listada\tnão é candidata na filial e período\n" +
                  teste::ChaveTeste(2) +
                  "\tnão reassinada\tCFOP não informado; NCM inválido\nReassinadas: 0; não "
                  "reassinadas: 2\n");
    // Document 1 was not asked for; document 2 failed: both still listed.
    EXPECT_EQ(Rodar(Marco({"--listar"})), kSaidaOk);
    EXPECT_NE(saida_.str().find("2 documento(s)"), std::string::npos);
}

TEST_F(LinhaComandoTest, StartUpFailureAndMissingServicesAreReported) {
    EXPECT_EQ(Rodar(Marco(), false), kSaidaNaoReassinadas);
    EXPECT_NE(erros_.str().find("A reassinatura não está disponível"), std::string::npos);
    banco_.Executar("delete from filial_config_nfce");
    EXPECT_EQ(Rodar(Marco()), kSaidaInicio);
    EXPECT_EQ(erros_.str(),
              "Erro: Erro ao conectar ao banco de dados. Motivo: A filial 2 não "
              "possui as configurações de NFC-e.\n");
}

// A document whose data is bad is that document's line, the run goes on;
// every candidate has exactly one line.
TEST_F(LinhaComandoTest, ABadDocumentIsItsOwnLineAndTheRunGoesOn) {
    teste::InserirNota(banco_, {.id = 4, .emissao = "2026-03-20 12:00:00"});
    fabrica_->roteiro.falhas = {{2, teste::RoteiroPassos::Falha::CargaLanca}};
    EXPECT_EQ(Rodar(Marco()), kSaidaNaoReassinadas) << erros_.str();
    EXPECT_EQ(saida_.str(), teste::ChaveTeste(1) + "\treassinada\t\n" + teste::ChaveTeste(2) +
                                "\tnão reassinada\tproduto 77 não encontrado\n" +
                                teste::ChaveTeste(4) +
                                "\treassinada\t\nReassinadas: 2; não reassinadas: 1\n");
}

// A report that cannot be written (a full disk, a closed pipe) is a failure.
TEST_F(LinhaComandoTest, AnOutputThatCannotBeWrittenExitsOne) {
    std::ofstream cheio("/dev/full");
    ASSERT_TRUE(cheio.is_open());
    const auto rodar = [&](std::vector<std::string> args) {
        return ExecutarLinhaComando(args, cheio, erros_,
                                    [&](const TAmbienteReassinatura&) { return fabrica_; });
    };
    EXPECT_EQ(rodar(Marco({"--listar"})), kSaidaNaoReassinadas);
    cheio.clear();
    EXPECT_EQ(rodar({"--help"}), kSaidaNaoReassinadas);
    cheio.clear();
    EXPECT_EQ(rodar(Marco()), kSaidaNaoReassinadas);
}

}  // namespace
}  // namespace zel

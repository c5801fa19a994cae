// Start-up with settings that cannot be used: each stops before the first
// statement, with a message that names the file or the setting.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "framework/core/errors.h"
#include "framework/data/dm_gerente.h"
#include "framework/db/arquivo_conexao_teste.h"
#include "reassinar/inicio_reassinatura.h"

namespace zel {
namespace {

TEST(InicioReassinatura, SettingsThatCannotBeUsedStopTheStartNamingThem) {
    teste::BancoDeTeste banco;
    teste::PastaDaAplicacao app;
    const auto pasta = app.Caminho();
    const auto ini = [&](const std::string& texto) {
        std::ofstream(pasta / "sistema_zel.ini")
            << "[FilialMatriz]\r\nusa_fislogica=1\r\nCodLogica=2\r\n"
            << texto;
    };
    const struct {
        const char* nome;
        std::function<void()> preparar;
        std::string motivo;
    } casos[] = {
        {"connection.conf ausente",
         [&] {
             ini("");
             std::filesystem::remove(pasta / "connection.conf");
         },
         "connection.conf não foi encontrado. Procurado em: " +
             (pasta / "connection.conf").string()},
        {"senha cortada",
         [&] {
             ini("");
             app.EscreverCru({{"DatabaseIP", teste::Hex(banco.Servidor().host)},
                              {"Databasename", teste::Hex(banco.Nome())},
                              {"Senha", "7A6"}});
         },
         "O valor de Senha em "},
        {"data da nota técnica",
         [&] {
             app.EscreverPara(banco, banco.Servidor().senha);
             ini("[nfe]\r\ndata_nt_2015_002=31/02/2015\r\n");
         },
         "A configuração nfe/data_nt_2015_002 de sistema_zel.ini (\"31/02/2015\") não é uma "
         "data válida"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        c.preparar();
        TConnectionInfo::Reiniciar();
        DefinirDmGerente(nullptr);
        try {
            (void)IniciarReassinatura(nullptr);
            ADD_FAILURE() << "iniciou";
        } catch (const std::exception& e) {
            const std::string mensagem = MensagemFalhaInicio(e);
            EXPECT_EQ(mensagem.rfind("Erro ao conectar ao banco de dados.\r\nMotivo: ", 0), 0u);
            EXPECT_NE(mensagem.find(c.motivo), std::string::npos) << mensagem;
            // No value of the file is shown (the cut password is "7A6").
            EXPECT_EQ(mensagem.find("7A6"), std::string::npos);
        }
    }
    DefinirDmGerente(nullptr);
}

}  // namespace
}  // namespace zel

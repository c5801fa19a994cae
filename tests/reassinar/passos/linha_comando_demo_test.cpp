// reassinar-nfce over the demo installation, with the real document steps:
// the lines it prints, its exit codes, and a second run that finds nothing.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "demo_reassinatura.h"
#include "linha_comando.h"

namespace zel {
namespace {

// Runs the command-line entry over the demo with the real document steps built by DoAmbiente,
// capturing standard output and errors apart.
class LinhaComandoDemoTest : public teste::DemoReassinaturaTest {
  protected:
    // Every call targets branch 3 over a period wide enough for every demo document, and the extra
    // arguments go after these. Both streams are emptied first, so each call's output is read
    // alone.
    int Executar(std::vector<std::string> extra) {
        std::vector<std::string> args{"--filial", "3", "--de", "01/01/2000", "--ate", "31/12/2099"};
        args.insert(args.end(), extra.begin(), extra.end());
        saida_.str("");
        erros_.str("");
        return ExecutarLinhaComando(args, saida_, erros_, &TFabricaPassosNotaBanco::DoAmbiente);
    }
    // Splits on '\n'; a last line without a newline is still kept.
    static std::vector<std::string> Linhas(const std::ostringstream& s) {
        std::vector<std::string> r;
        std::istringstream in(s.str());
        for (std::string l; std::getline(in, l);) r.push_back(l);
        return r;
    }
    std::ostringstream saida_, erros_;
};

TEST_F(LinhaComandoDemoTest, ListsResignsEveryCandidateThenFindsNone) {
    const auto candidatas = Candidatas(3);
    ASSERT_GE(candidatas.size(), 2u);
    const std::string n = std::to_string(candidatas.size());

    EXPECT_EQ(Executar({"--listar"}), kSaidaOk) << erros_.str();
    auto linhas = Linhas(saida_);
    // One line per candidate plus the count line, with the candidate lines in the order Candidatas
    // gives.
    ASSERT_EQ(linhas.size(), candidatas.size() + 1);
    for (std::size_t i = 0; i < candidatas.size(); ++i)
        EXPECT_EQ(linhas[i].rfind(candidatas[i].Chave + "\t", 0), 0u) << linhas[i];
    EXPECT_EQ(linhas.back(), n + " documento(s) a reassinar");

    // A key that is not a candidate is reported and fails the run; the others go on.
    EXPECT_EQ(Executar({"--chave", candidatas[0].Chave, "--chave", std::string(44, '1')}),
              kSaidaNaoReassinadas)
        << erros_.str();
    // The key of 44 ones has an access key's length but is no candidate of branch 3; the real
    // candidate in the same call is still re-signed.
    linhas = Linhas(saida_);
    ASSERT_EQ(linhas.size(), 3u) << saida_.str();
    // The unknown key is reported first, before the candidate that was re-signed, with its reason.
    EXPECT_EQ(linhas[0],
              std::string(44, '1') + "\tnão listada\tnão é candidata na filial e período");
    EXPECT_NE(linhas[1].find("\treassinada\t"), std::string::npos) << linhas[1];
    EXPECT_EQ(linhas[2], "Reassinadas: 1; não reassinadas: 1 (leiaute 3.10, QR-Code 1.00)");

    EXPECT_EQ(Executar({}), kSaidaOk) << erros_.str() << saida_.str();
    linhas = Linhas(saida_);
    // One candidate was already re-signed above, so size - 1 document lines plus the summary give
    // size lines; with 4 candidates that is 3 document lines and the summary.
    ASSERT_EQ(linhas.size(), candidatas.size());
    for (std::size_t i = 0; i + 1 < linhas.size(); ++i)
        EXPECT_NE(linhas[i].find("\treassinada\t"), std::string::npos) << linhas[i];
    EXPECT_EQ(linhas.back(), "Reassinadas: " + std::to_string(candidatas.size() - 1) +
                                 "; não reassinadas: 0 (leiaute 3.10, QR-Code 1.00)");

    // A run with nothing left exits with kSaidaOk, prints one line and writes nothing to errors.
    EXPECT_EQ(Executar({}), kSaidaOk);
    EXPECT_EQ(saida_.str(), "Nenhum documento a reassinar.\n");
    EXPECT_EQ(erros_.str(), "");
}

TEST_F(LinhaComandoDemoTest, AStoreWithoutCertificateStopsBeforeAnyDocument) {
    // With the branch's certificate row gone, the run stops before any document, so no candidate
    // leaves the list.
    banco_->Executar("delete from filial_cert where filial_id = 3");
    const auto antes = Candidatas(3);
    EXPECT_EQ(Executar({}), kSaidaNaoReassinadas);
    EXPECT_NE(erros_.str().find("Não foi possível obter as informações do certificado digital"),
              std::string::npos)
        << erros_.str();
    EXPECT_EQ(Candidatas(3).size(), antes.size());
}

}  // namespace
}  // namespace zel

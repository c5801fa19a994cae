#include "reassinar/passos/copia_seguranca.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/db/arquivo_conexao_teste.h"
#include "support/pasta_temporaria.h"

namespace zel {
namespace {

namespace fs = std::filesystem;

const std::string kChave = "35260312345678000199650010000000019000000011";

// The suite's Windows folders mapped below a temporary root by sistema_zel.ini.
class CopiaSegurancaTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::ofstream(app_.Caminho() / "sistema_zel.ini")
            << "[pastas]\r\nraiz_windows=" << (raiz_.Caminho() / "suite").string() << "\r\n";
    }
    fs::path Suite() const { return raiz_.Caminho() / "suite"; }

    teste::PastaDaAplicacao app_;
    teste::PastaTemporaria raiz_;
};

TEST_F(CopiaSegurancaTest, DeletesOnlyTheKeysFileInsideTheMappedFolder) {
    // A Windows folder setting without the final backslash: a folder that
    // does not exist is said so and never created.
    const fs::path pasta = Suite() / "C" / "NFCe" / "backup";
    EXPECT_EQ(ApagarCopiaSeguranca("c:\\NFCe\\backup", kChave), ResultadoCopia::PastaAusente);
    EXPECT_FALSE(fs::exists(Suite()));
    fs::create_directories(pasta);
    EXPECT_EQ(ApagarCopiaSeguranca("c:\\NFCe\\backup", kChave), ResultadoCopia::Ausente);
    std::ofstream(pasta / (kChave + "-nfce.xml")) << "<velho/>";
    std::ofstream(pasta / "outra-nfce.xml") << "<outra/>";
    EXPECT_EQ(ApagarCopiaSeguranca("C:\\NFCe\\backup\\", kChave), ResultadoCopia::Apagada);
    EXPECT_FALSE(fs::exists(pasta / (kChave + "-nfce.xml")));
    EXPECT_TRUE(fs::exists(pasta / "outra-nfce.xml"));

    // A key from the database that is not 44 digits names no file at all.
    std::ofstream(Suite() / "segredo-nfce.xml") << "x";
    for (const std::string& ruim : std::vector<std::string>{
             "../../segredo", "..", "", kChave.substr(1) + "/", kChave.substr(0, 43), "outra"})
        EXPECT_EQ(ApagarCopiaSeguranca("C:\\NFCe\\backup", ruim), ResultadoCopia::ChaveInvalida)
            << ruim;
    EXPECT_TRUE(fs::exists(pasta / "outra-nfce.xml"));
    EXPECT_TRUE(fs::exists(Suite() / "segredo-nfce.xml"));

    // A folder setting that climbs out of the root deletes nothing.
    std::ofstream(raiz_.Caminho() / (kChave + "-nfce.xml")) << "x";
    EXPECT_EQ(ApagarCopiaSeguranca("..\\", kChave), ResultadoCopia::PastaInutilizavel);
    EXPECT_EQ(ApagarCopiaSeguranca("C:\\..\\..\\", kChave), ResultadoCopia::PastaInutilizavel);
    EXPECT_TRUE(fs::exists(raiz_.Caminho() / (kChave + "-nfce.xml")));
    // A folder of the key's name is left alone.
    fs::create_directories(pasta / (kChave + "-nfce.xml"));
    EXPECT_EQ(ApagarCopiaSeguranca("C:\\NFCe\\backup", kChave), ResultadoCopia::Ausente);
    EXPECT_TRUE(fs::is_directory(pasta / (kChave + "-nfce.xml")));
}

TEST_F(CopiaSegurancaTest, AFolderThatIsAFileMeansNoDeletionAndNoError) {
    fs::create_directories(Suite());
    std::ofstream(Suite() / "arquivo") << "x";
    EXPECT_EQ(ApagarCopiaSeguranca("arquivo\\sub", kChave), ResultadoCopia::PastaAusente);
    EXPECT_EQ(ApagarCopiaSeguranca("arquivo", kChave), ResultadoCopia::PastaAusente);
    EXPECT_TRUE(fs::is_regular_file(Suite() / "arquivo"));
}

// A run maps its branch's folder once and deletes the copies of many
// documents through it; an unusable setting answers the same for each.
TEST_F(CopiaSegurancaTest, OneMappedFolderServesEveryDocumentOfARun) {
    const fs::path pasta = Suite() / "C" / "NFCe" / "backup";
    fs::create_directories(pasta);
    const std::string outra = "35260312345678000199650010000000029000000025";
    for (const auto& k : {kChave, outra}) std::ofstream(pasta / (k + "-nfce.xml")) << "x";
    const TPastaCopiaSeguranca copias("C:\\NFCe\\backup");
    EXPECT_EQ(copias.Apagar(kChave), ResultadoCopia::Apagada);
    EXPECT_EQ(copias.Apagar(outra), ResultadoCopia::Apagada);
    EXPECT_EQ(copias.Apagar(outra), ResultadoCopia::Ausente);
    EXPECT_EQ(copias.Apagar("../x"), ResultadoCopia::ChaveInvalida);
    EXPECT_FALSE(fs::exists(pasta / (kChave + "-nfce.xml")));

    const TPastaCopiaSeguranca fora("..\\");
    std::ofstream(raiz_.Caminho() / (kChave + "-nfce.xml")) << "x";
    EXPECT_EQ(fora.Apagar(kChave), ResultadoCopia::PastaInutilizavel);
    EXPECT_EQ(fora.Apagar(kChave), ResultadoCopia::PastaInutilizavel);
    EXPECT_TRUE(fs::exists(raiz_.Caminho() / (kChave + "-nfce.xml")));
}

}  // namespace
}  // namespace zel

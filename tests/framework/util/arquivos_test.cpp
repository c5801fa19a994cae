/*
 * Checks how ConverterCaminhoSuite turns Windows-style paths into paths under a given root, and
 * how it refuses any path that would end up outside that root. It also checks that CriarDiretorios
 * builds every missing level of a folder path. Those tests run inside a teste::PastaTemporaria, so
 * each one starts empty.
 */
#include "framework/util/arquivos.h"

#include <gtest/gtest.h>

#include "framework/core/errors.h"
#include "support/pasta_temporaria.h"

namespace fs = std::filesystem;

namespace zel {
namespace {

TEST(ConverterCaminhoSuite, MapsWindowsFoldersIntoTheRoot) {
    const fs::path raiz = "/srv/zel";
    // A drive letter becomes an upper-case folder under the root, and a UNC share goes under
    // "rede". Repeated, trailing and "." separators drop out. An empty path is the root itself,
    // and a path already under the root comes back unchanged.
    const std::pair<std::string, std::string> casos[] = {
        {"C:\\NFCe\\backup", "/srv/zel/C/NFCe/backup"},
        {"c:/nfce/", "/srv/zel/C/nfce"},
        {"D:", "/srv/zel/D"},
        {"\\\\servidor\\share\\xml", "/srv/zel/rede/servidor/share/xml"},
        {"//servidor/share", "/srv/zel/rede/servidor/share"},
        {"backup\\2024", "/srv/zel/backup/2024"},
        {".\\a\\\\b\\", "/srv/zel/a/b"},
        {"", "/srv/zel"},
        {"C:\\Notas Fiscais\\São Paulo", "/srv/zel/C/Notas Fiscais/São Paulo"},
        {"/srv/zel/x/y", "/srv/zel/x/y"},
        {"/srv/zel", "/srv/zel"},
    };
    for (const auto& [caminho, esperado] : casos)
        EXPECT_EQ(ConverterCaminhoSuite(caminho, raiz), fs::path(esperado)) << caminho;
}

TEST(ConverterCaminhoSuite, RefusesPathsThatLeaveTheRoot) {
    const fs::path raiz = "/srv/zel";
    // "/srv/zelx/a" shares only characters with the root, not a folder, and is refused. So is
    // "a/..", which climbs back to the root.
    for (const std::string caminho :
         {"C:\\..\\etc", "..\\x", "a/../../etc", "a/..", "\\\\srv\\..\\..\\etc", "/etc/passwd",
          "\\etc", "/srv/zelx/a", "/srv", "C:\\NFCe\\..\\..\\..\\root"}) {
        EXPECT_THROW(ConverterCaminhoSuite(caminho, raiz), Exception) << caminho;
    }
    // The exception text carries the path exactly as given, backslashes included.
    try {
        ConverterCaminhoSuite("..\\x", raiz);
    } catch (const Exception& e) {
        EXPECT_NE(std::string(e.what()).find("..\\x"), std::string::npos) << e.what();
    }
}

TEST(CriarDiretorios, CreatesLevelByLevel) {
    teste::PastaTemporaria pasta;
    const fs::path alvo = pasta.Caminho() / "a" / "b ç" / "c";
    EXPECT_TRUE(CriarDiretorios(alvo));
    EXPECT_TRUE(fs::is_directory(alvo));
    // A second call on an existing folder still returns true, and a trailing empty component is
    // accepted.
    EXPECT_TRUE(CriarDiretorios(alvo));  // already there
    EXPECT_TRUE(CriarDiretorios(pasta.Caminho() / "d" / ""));
    EXPECT_TRUE(fs::is_directory(pasta.Caminho() / "d"));
}

TEST(CriarDiretorios, FalseWhenALevelCannotBeCreated) {
    teste::PastaTemporaria pasta;
    pasta.Escrever("arquivo", "x");
    // A file at the target counts as a failure, and nothing is created beneath it.
    EXPECT_FALSE(CriarDiretorios(pasta.Caminho() / "arquivo"));
    EXPECT_FALSE(CriarDiretorios(pasta.Caminho() / "arquivo" / "sub"));
    EXPECT_FALSE(fs::exists(pasta.Caminho() / "arquivo" / "sub"));
}

}  // namespace
}  // namespace zel

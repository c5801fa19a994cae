/*
 * Checks IniFile, which is read from text or from a file and answers Ler(section, key, default)
 * lookups.
 */
#include "framework/core/ini_file.h"

#include <gtest/gtest.h>

#include "support/pasta_temporaria.h"

namespace zel {
namespace {

TEST(IniFile, NamesIgnoreCaseAndMissingGivesDefault) {
    // Section and key names ignore case, values are trimmed ("NumCaixa = 3 " gives "3"), CRLF
    // endings and ';' comment lines are handled, and the numcaixa=9 under [nfe] does not affect
    // [Venda].
    const auto ini = IniFile::DeTexto(
        "[Venda]\r\nNumCaixa = 3 \r\n; comentário\r\n[nfe]\r\ndata_nt_2015_002=08/12/2015\r\n"
        "numcaixa=9\r\n");
    EXPECT_EQ(ini.Ler("venda", "numcaixa", "1"), "3");
    EXPECT_EQ(ini.Ler("VENDA", "NUMCAIXA", "1"), "3");
    EXPECT_EQ(ini.Ler("NFe", "DATA_NT_2015_002", ""), "08/12/2015");
    EXPECT_EQ(ini.Ler("venda", "ausente", "padrão"), "padrão");
    EXPECT_EQ(ini.Ler("ausente", "numcaixa", "1"), "1");
}

TEST(IniFile, MissingFileIsEmptyAndCp1252IsConverted) {
    teste::PastaTemporaria pasta;
    // A missing file loads as an empty configuration, so every lookup returns its default instead
    // of failing.
    EXPECT_EQ(IniFile::Carregar(pasta.Caminho() / "nada.ini").Ler("a", "b", "d"), "d");
    pasta.Escrever("x.ini", "[a]\nb=S\xE3o Jos\xE9\n");
    EXPECT_EQ(IniFile::Carregar(pasta.Caminho() / "x.ini").Ler("a", "b", ""), "São José");
}

}  // namespace
}  // namespace zel

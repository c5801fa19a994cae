// The INI reader and the hexadecimal reader (connection.conf holds its
// values hex-encoded): no input throws or breaks memory, and hexadecimal
// text that reads writes back to the same digits.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "achado.h"
#include "framework/core/hex.h"
#include "framework/core/ini_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    const std::string texto(reinterpret_cast<const char*>(dados), tamanho);

    const zel::IniFile ini = zel::IniFile::DeTexto(texto);
    for (const char* chave : {"DatabaseIP", "Databasename", "Usuario", "Senha"}) {
        const auto valor = ini.Valor("connection", chave);
        const std::string lido = ini.Ler("CONNECTION", chave, "padrão");
        ZEL_ACHADO_SE(valor && *valor != lido, "Valor e Ler diferem para %s", chave);
        ZEL_ACHADO_SE(!valor && lido != "padrão", "chave ausente sem o padrão: %s", chave);
        if (valor) (void)zel::HexParaBytes(*valor);
    }

    const auto bytes = zel::HexParaBytes(texto);
    if (bytes) {
        const std::size_t pares = texto.size() / 2 * 2;
        ZEL_ACHADO_SE(bytes->size() != texto.size() / 2, "tamanho lido errado");
        std::string minusculo = texto.substr(0, pares);
        for (char& c : minusculo)
            if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
        ZEL_ACHADO_SE(zel::BytesParaHex(*bytes, false) != minusculo, "hexadecimal não volta igual");
    }
    return 0;
}

// The connection file's reader: any text either reads or is refused with
// zel::Exception (naming a key); nothing else escapes, and what reads is
// what the hexadecimal said.
#include <cstddef>
#include <cstdint>
#include <string>

#include "achado.h"
#include "framework/core/encoding.h"
#include "framework/core/errors.h"
#include "framework/core/hex.h"
#include "framework/core/ini_file.h"
#include "framework/core/texto_ascii.h"
#include "framework/db/connection_info.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    const std::string texto(reinterpret_cast<const char*>(dados), tamanho);
    zel::ValoresConexao v;
    try {
        v = zel::LerValoresConexao(texto, "connection.conf");
    } catch (const zel::Exception& e) {
        ZEL_ACHADO_SE(std::string(e.what()).empty(), "recusa sem mensagem");
        return 0;
    }
    // A value that read is exactly its digits, decoded.
    const zel::IniFile ini = zel::IniFile::DeTexto(texto);
    const auto senha = ini.Valor("connection", "Senha");
    if (senha) {
        const auto bytes = zel::HexParaBytes(zel::Aparar(*senha));
        ZEL_ACHADO_SE(!bytes, "Senha lida de um valor que não é hexadecimal");
        ZEL_ACHADO_SE(zel::Cp1252ParaUtf8(*bytes) != v.Senha, "Senha lida difere do arquivo");
    } else {
        ZEL_ACHADO_SE(!v.Senha.empty(), "Senha sem a chave");
    }
    return 0;
}

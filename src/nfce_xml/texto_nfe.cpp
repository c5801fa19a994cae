#include "nfce_xml/texto_nfe.h"

#include "framework/core/encoding.h"
#include "framework/core/texto_ascii.h"
#include "framework/util/texto.h"

namespace zel {


namespace {

// The same rules for a text without accented letters or symbols (most
// names and codes): no decoding needed, and the suite's invalid-character
// cleaning only deletes "^" and "~" there.
std::string LimparAscii(std::string_view texto) {
    std::string r;
    r.reserve(texto.size());
    for (char c : texto) {
        switch (c) {
            case '&':
                r.push_back('e');
                break;
            case '"':
            case '<':
            case '>':
            case '`':
            case '\'':
            case '^':
            case '~':
                break;
            default:
                r.push_back(c);
        }
    }
    r.resize(ApararControlesDireita(r).size());
    return r;
}

}  // namespace

std::string LimparTexto(std::string_view texto) {
    texto = ApararControles(texto);
    if (SoAscii(texto)) return LimparAscii(texto);
    std::string passo;
    passo.reserve(texto.size());
    for (char32_t cp : DecodificarUtf8(texto)) {
        switch (cp) {
            case U'&':
                passo.push_back('e');
                break;
            case U'"':
            case U'<':
            case U'>':
            case U'\u00B4':
            case U'`':
            case U'\'':
            case U'\u00A7':
                break;
            case U'\u00AA':
                passo.push_back('a');
                break;
            case U'\u00BA':
            case U'\u00B0':
                passo.push_back('o');
                break;
            default:
                AcrescentarUtf8(passo, cp);
        }
    }
    std::string limpo = RemoverCaracteresInvalidos(passo);
    limpo.resize(ApararControlesDireita(limpo).size());
    return limpo;
}

std::string TextoLimitado(int tamanho, std::string_view texto) {
    std::size_t bytes = 0;
    int caracteres = 0;
    while (bytes < texto.size() && caracteres < tamanho) {
        const auto b = static_cast<unsigned char>(texto[bytes]);
        std::size_t n = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        if (n > 1) {
            // an invalid sequence counts byte by byte, as the decoder reads it
            bool valido = bytes + n <= texto.size();
            for (std::size_t i = 1; valido && i < n; ++i)
                valido = (static_cast<unsigned char>(texto[bytes + i]) & 0xC0) == 0x80;
            if (!valido) n = 1;
        }
        bytes += n;
        ++caracteres;
    }
    return LimparTexto(ApararControlesDireita(texto.substr(0, bytes)));
}

std::string NumeroFixo(int tamanho, std::string_view texto) {
    std::string digitos = ApenasNumeros(texto);
    if (static_cast<int>(digitos.size()) < tamanho)
        digitos.append(static_cast<std::size_t>(tamanho) - digitos.size(), '0');
    return digitos;
}

}  // namespace zel

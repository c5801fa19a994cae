#include "framework/util/texto.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>
#include <unordered_set>

#include "framework/core/encoding.h"
#include "framework/core/numeros.h"
#include "framework/util/texto_interno.h"

namespace zel {

namespace detalhe {

char32_t MaiusculaCp1252(char32_t cp) {
    if (cp >= U'a' && cp <= U'z') return cp - 0x20;
    // à..þ except the division sign map 0x20 down, as in Latin-1.
    if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7) return cp - 0x20;
    switch (cp) {
        case 0x0161:
            return 0x0160;  // š
        case 0x0153:
            return 0x0152;  // œ
        case 0x017E:
            return 0x017D;  // ž
        case 0x00FF:
            return 0x0178;  // ÿ
        default:
            return cp;
    }
}

std::size_t ContarCaracteres(std::string_view texto) {
    return DecodificarUtf8(texto).size();
}

}  // namespace detalhe

namespace {

// The plain letter of an accented Windows-1252 letter, or 0 when the
// character is not one of the letters that lose their accent.
char LetraSemAcento(char32_t cp) {
    if (cp >= 0xC0 && cp <= 0xC4) return 'A';
    if (cp == 0xC7) return 'C';
    if (cp >= 0xC8 && cp <= 0xCB) return 'E';
    if (cp >= 0xCC && cp <= 0xCF) return 'I';
    if (cp == 0xD1) return 'N';
    if (cp >= 0xD2 && cp <= 0xD6) return 'O';
    if (cp >= 0xD9 && cp <= 0xDC) return 'U';
    if (cp >= 0xE0 && cp <= 0xE4) return 'a';
    if (cp == 0xE7) return 'c';
    if (cp >= 0xE8 && cp <= 0xEB) return 'e';
    if (cp >= 0xEC && cp <= 0xEF) return 'i';
    if (cp == 0xF1) return 'n';
    if (cp >= 0xF2 && cp <= 0xF6) return 'o';
    if (cp >= 0xF9 && cp <= 0xFC) return 'u';
    return 0;
}

// Accent pairs of the fiscal XML cleaning. Every pair maps one character to
// a plain letter, so replacing them in one pass gives the same text as
// replacing each pair in turn.
const std::unordered_map<char32_t, char>& ParesDeAcentos() {
    static const std::unordered_map<char32_t, char> pares = [] {
        std::unordered_map<char32_t, char> m;
        auto par = [&m](std::u32string_view de, char para) {
            for (char32_t c : de) m.emplace(c, para);
        };
        par(U"áàãâä", 'a');
        par(U"ÁÀÃÂÄ", 'A');
        par(U"éè", 'e');
        par(U"ÉÈ", 'E');
        par(U"íì", 'i');
        par(U"ÍÌ", 'I');
        par(U"óòöõô", 'o');
        par(U"ÓÒÖÕÔ", 'O');
        par(U"úùü", 'u');
        par(U"ÚÙÜ", 'U');
        par(U"ç", 'c');
        par(U"Ç", 'C');
        par(U"ñ", 'n');
        par(U"Ñ", 'N');
        par(U"ë", 'e');
        par(U"Ë", 'E');
        par(U"ê", 'e');
        par(U"Ê", 'E');
        par(U"ï", 'i');
        par(U"Ï", 'I');
        par(U"î", 'i');
        par(U"Î", 'I');
        par(U"û", 'u');
        par(U"Û", 'U');
        return m;
    }();
    return pares;
}

// Characters the fiscal XML must not carry, plus the invisible bytes 0x81,
// 0x8D and the non-breaking space.
const std::unordered_set<char32_t>& CaracteresRemovidos() {
    static const std::unordered_set<char32_t> removidos = [] {
        const std::u32string_view lista =
            U"¨æÆø£Øƒªº¿®½¼ßµþýÝ‡¡¢¤¥§©«¬¯±Ñ²³µ¶·¸¹»¼½¾ÏÐ°^~šŠ‰ƒ€“”Å‘"
            U"\u0081\u008D\u00A0";
        return std::unordered_set<char32_t>(lista.begin(), lista.end());
    }();
    return removidos;
}

}  // namespace

std::string RemoverAcentos(std::string_view texto) {
    // Plain ASCII has no accent to lose (most descriptions are).
    if (SoAscii(texto)) return std::string(texto);
    std::u32string cps = DecodificarUtf8(texto);
    for (char32_t& cp : cps)
        if (const char letra = LetraSemAcento(cp)) cp = static_cast<unsigned char>(letra);
    return CodificarUtf8(cps);
}

std::string RemoverCaracteresInvalidos(std::string_view texto) {
    const auto& pares = ParesDeAcentos();
    const auto& removidos = CaracteresRemovidos();
    std::string out;
    out.reserve(texto.size());
    for (char32_t cp : DecodificarUtf8(texto)) {
        // Of the ASCII characters only '^' and '~' are removed, and none is
        // an accented pair: most characters need no table.
        if (cp < 0x80) {
            if (cp != U'^' && cp != U'~') out += static_cast<char>(cp);
        } else if (const auto it = pares.find(cp); it != pares.end()) {
            out += it->second;
        } else if (!removidos.contains(cp)) {
            AcrescentarUtf8(out, cp);
        }
    }
    return out;
}

std::string ApenasNumeros(std::string_view texto) {
    std::string out;
    out.reserve(texto.size());
    for (char c : texto)
        if (c >= '0' && c <= '9') out += c;
    return out;
}

std::string ApenasLetrasENumeros(std::string_view texto) {
    // Only ASCII letters and digits survive: the upper-case form of an
    // accented letter is still accented, so it is dropped.
    std::string out;
    out.reserve(texto.size());
    for (char c : texto)
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) out += c;
    return out;
}

std::string SubstituirMenorMaior(std::string_view texto, std::string_view substituto) {
    std::string out;
    out.reserve(texto.size());
    for (char c : texto) {
        if (c == '<' || c == '>')
            out += substituto;
        else
            out += c;
    }
    return out;
}

std::string InverterTexto(std::string_view texto) {
    std::u32string cps = DecodificarUtf8(texto);
    std::reverse(cps.begin(), cps.end());
    return CodificarUtf8(cps);
}

std::string AlinharDireita(std::string_view texto, int tamanho, char32_t caractere) {
    const std::u32string cps = DecodificarUtf8(texto);
    const std::size_t alvo = tamanho > 0 ? static_cast<std::size_t>(tamanho) : 0;
    if (cps.size() >= alvo) return CodificarUtf8(std::u32string_view(cps).substr(0, alvo));
    return RepetirCaractere(caractere, static_cast<int>(alvo - cps.size())) + CodificarUtf8(cps);
}

std::string ComZerosAEsquerda(long long valor, int largura) {
    std::string s;
    AcrescentarComZeros(s, valor, std::clamp(largura, 0, 40));
    return s;
}

std::string CompletarDireita(std::string_view texto, std::string_view complemento, int tamanho) {
    std::string out(texto);
    const auto atual = static_cast<long long>(detalhe::ContarCaracteres(texto));
    for (long long i = atual; i < tamanho; ++i) out += complemento;
    return out;
}

std::string RepetirCaractere(char32_t caractere, int quantidade) {
    std::string um;
    AcrescentarUtf8(um, caractere);
    std::string out;
    for (int i = 0; i < quantidade; ++i) out += um;
    return out;
}

std::string SeTexto(bool condicao, std::string_view seVerdadeiro, std::string_view seFalso) {
    return std::string(condicao ? seVerdadeiro : seFalso);
}

bool TextoNaLista(std::string_view texto, std::initializer_list<std::string_view> lista) {
    return std::find(lista.begin(), lista.end(), texto) != lista.end();
}

bool TextoNaListaSemCaixa(std::string_view texto, std::initializer_list<std::string_view> lista) {
    auto maiusculas = [](std::string_view t) {
        std::u32string cps = DecodificarUtf8(t);
        for (char32_t& cp : cps) cp = detalhe::MaiusculaCp1252(cp);
        return cps;
    };
    const std::u32string alvo = maiusculas(texto);
    return std::any_of(lista.begin(), lista.end(),
                       [&](std::string_view item) { return maiusculas(item) == alvo; });
}

bool CampoTextual(TipoCampo tipo) {
    // Memo, fixed-length and wide strings all arrive as TipoCampo::String here.
    return tipo == TipoCampo::String;
}

std::string MaiusculasAscii(std::string_view texto) {
    std::string r(texto);
    for (char& c : r)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return r;
}

}  // namespace zel

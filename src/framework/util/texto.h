#pragma once

#include <concepts>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "framework/core/variant.h"

namespace zel {

// Texts are UTF-8; rules stated per Windows-1252 character apply per
// character (decode, map, encode).

// --- Text cleaning ---------------------------------------------------------
// Accented Latin letters (À-Ü, à-ü, Ç, Ñ) become their plain letter; every
// other character, and the number of characters, stays as it is.
std::string RemoverAcentos(std::string_view texto);
// Cleaning for texts that go into the fiscal XML (and XML received back):
// accented letters become plain, and symbols the XML must not carry (ª º €
// “ ” ^ ~ ...), U+0081, U+008D and the non-breaking space are deleted.
std::string RemoverCaracteresInvalidos(std::string_view texto);
// Keeps only the characters "0"-"9", in order.
std::string ApenasNumeros(std::string_view texto);
// Keeps the ASCII letters (case preserved) and digits; accented letters go.
std::string ApenasLetrasENumeros(std::string_view texto);
std::string SubstituirMenorMaior(std::string_view texto, std::string_view substituto);
std::string InverterTexto(std::string_view texto);

// --- Fixed-width text (widths count characters, not bytes) -----------------
std::string AlinharDireita(std::string_view texto, int tamanho, char32_t caractere);
std::string CompletarDireita(std::string_view texto, std::string_view complemento, int tamanho);
std::string RepetirCaractere(char32_t caractere, int quantidade);
// The number in at least `largura` digits, zeros on the left ("%0*d"): a
// longer number is never cut.
std::string ComZerosAEsquerda(long long valor, int largura);

// --- Choice and membership ---------------------------------------------------
std::string SeTexto(bool condicao, std::string_view seVerdadeiro, std::string_view seFalso);
// The twin over variants is a template on exactly Variant, so that calls with
// plain texts ("a", std::string) never find two equally good conversions.
template <std::same_as<Variant> V>
Variant SeTexto(bool condicao, const V& seVerdadeiro, const V& seFalso) {
    return condicao ? seVerdadeiro : seFalso;
}
bool TextoNaLista(std::string_view texto, std::initializer_list<std::string_view> lista);
bool TextoNaListaSemCaixa(std::string_view texto, std::initializer_list<std::string_view> lista);
bool CampoTextual(TipoCampo tipo);

// --- Stored codes ------------------------------------------------------------
// Only "a"-"z" become "A"-"Z"; every other character, accented letters
// included, stays as it is (stored letter codes and registrations are ASCII).
std::string MaiusculasAscii(std::string_view texto);
// The value paired with `codigo` in `tabela` (keys in upper case), comparing
// the code's ASCII upper-case form; `padrao` when no key matches.
template <class T>
T ValorDoCodigo(std::string_view codigo,
                std::initializer_list<std::pair<std::string_view, std::type_identity_t<T>>> tabela,
                T padrao) {
    const std::string chave = MaiusculasAscii(codigo);
    for (const auto& [texto, valor] : tabela)
        if (texto == chave) return valor;
    return padrao;
}

}  // namespace zel

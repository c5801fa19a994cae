#pragma once

#include <concepts>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "framework/core/currency.h"
#include "framework/core/datetime.h"
#include "framework/core/errors.h"
#include "framework/core/variant.h"

// libxml2's document type, kept opaque here.
struct _xmlDoc;

namespace zel {

// Shared free functions of the suite. Texts are UTF-8; rules stated per
// Windows-1252 character apply per character (decode, map, encode).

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

// --- Validation and check digits -------------------------------------------
bool CpfValido(std::string_view cpf, bool rejeitarRepetidos);
bool CnpjValido(std::string_view cnpj, bool rejeitarRepetidos);
// `numero` followed by its GS1 check digit. Throws zel::Exception when
// `numero` holds anything but digits.
std::string AcrescentarDigitoGtin(std::string_view numero);
// Modulus-11 check digit (weights 2..9 from the right, restarting at 2):
// "0" when the remainder is below 2, else 11 - remainder; "X" when the
// text holds anything but digits. The access-key check digit.
std::string DigitoModulo11(std::string_view numero);

// --- Fixed-width text (widths count characters, not bytes) -----------------
std::string AlinharDireita(std::string_view texto, int tamanho, char32_t caractere);
std::string CompletarDireita(std::string_view texto, std::string_view complemento, int tamanho);
std::string RepetirCaractere(char32_t caractere, int quantidade);

// --- Values as SQL text ------------------------------------------------------
std::string DataSql(TDateTime data, bool comAspas);
std::string DataHoraSql(TDateTime dataHora, bool comAspas);
std::string DataCompacta(TDateTime data, bool comAspas);
// Number texts never depend on the process locale. Two decimals are rounded
// half away from zero on the exact value of the double; NaN and infinities
// throw zel::Exception.
// "1234.50", "-0.13"; "." as decimal mark.
std::string ValorSql(double valor);
// Shortest plain form of the amount, "." as decimal mark: "12.5", "3".
std::string MoedaSql(Currency valor);
// "1.234.567,89" with the Brazilian separators (the suite's machines are
// pt-BR): "." for thousands, "," for decimals. A negative value is
// "-1,50", or "(1,50)" when `negativoEntreParenteses`.
std::string ValorFormatado(double valor, bool negativoEntreParenteses);
// Rounds to whole cents, ties to even.
Currency ArredondarCentavos(Currency valor);
// One character naming a branch in lojas_leram columns (1 "*", 2-9, A-Z,
// "@#$&+-!()={}[]<>;:", a-z). Throws zel::Exception above 79 and below 1.
std::string MarcaLojasLeram(int filialId);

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

// --- User messages (through the process's IInteracaoUsuario) ----------------
bool Confirmar(const std::string& texto, const std::string& titulo, bool simPadrao);
void MensagemErro(const std::string& texto);
void MensagemInformacao(const std::string& texto);

// --- Files and XML -------------------------------------------------------------
// The one rule that maps a folder setting written by the suite's Windows
// clients onto this machine, below the local folder `raiz`:
//   "X:\a\b"              -> raiz/X/a/b            (drive letter upper-cased)
//   "\\servidor\share\a"  -> raiz/rede/servidor/share/a
//   "a\b" (relative)      -> raiz/a/b              ("" gives raiz itself)
//   "/x/y" (POSIX absolute) -> itself, only when it already lies inside raiz
// Backslashes and slashes both separate; empty and "." components are
// skipped. Any ".." component, or a path that would end outside raiz, throws
// zel::Exception. The check is on the text; links inside raiz are trusted.
std::filesystem::path ConverterCaminhoSuite(std::string_view caminho,
                                            const std::filesystem::path& raiz);
// Creates a local folder level by level. True when it exists or was created;
// false as soon as one level cannot be created. Never throws.
bool CriarDiretorios(const std::filesystem::path& caminho);

struct LiberaXmlDoc {
    void operator()(_xmlDoc* doc) const;
};
using XmlDocPtr = std::unique_ptr<_xmlDoc, LiberaXmlDoc>;
// Largest XML text LerXml reads (10 MiB): twenty times the 500 KB the
// authority accepts for a message and above any entity list we write. A
// larger text is refused before it is copied or parsed. libxml2 itself
// stops looking ahead at about 10,000,000 bytes, so a text close to the cap
// may still be refused by the parser.
inline constexpr std::size_t kTamanhoMaximoXml = 10 * 1024 * 1024;
// Parses XML text as UTF-8, the encoding of our strings, whatever encoding
// its declaration names. A byte-order mark and blanks before the first
// markup are skipped; a declaration is read only there (one further on is
// an error, "<?xml" inside CDATA or a "<?xml-stylesheet?>" instruction is
// not a declaration). No network access and no DTD (so no entity can
// expand); nothing is printed. Text above kTamanhoMaximoXml, and any error
// the parser records, even one it recovers from, throw zel::Exception
// "XML inválido: ..." with the parser's first message.
XmlDocPtr LerXml(std::string_view texto);
// The same, but nullptr when the text does not parse; nothing is reported.
XmlDocPtr CarregarXml(std::string_view texto);

// --- Stored-value scrambler ----------------------------------------------------
// Mode "E" scrambles, "D" unscrambles, anything else gives "". The key comes
// from the settings (TConfigSistemaZEL::ChaveEmbaralhar). Works on the
// Windows-1252 bytes of the text; input and output are UTF-8.
// Mode "E" draws a random seed. Mode "D" reads whole pairs only: a trailing
// odd digit is ignored, a text with just the seed gives "", any pair that is
// not hexadecimal gives "". A character without a Windows-1252 code is
// scrambled as "?"; the byte 0 does not survive (it reads back as "ÿ").
// An empty key throws zel::Exception.
std::string Embaralhar(std::string_view modo, std::string_view texto, std::string_view chave);
// The same with the seed given, so that a scrambled value can be reproduced.
std::string Embaralhar(std::string_view modo, std::string_view texto, std::string_view chave,
                       unsigned char semente);

}  // namespace zel

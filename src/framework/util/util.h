#pragma once

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "framework/core/currency.h"
#include "framework/core/datetime.h"
#include "framework/core/variant.h"

// libxml2's document type, kept opaque here.
struct _xmlDoc;

namespace zel {

// Shared free functions of the suite. Texts are UTF-8; rules stated per
// Windows-1252 character apply per character (decode, map, encode).

// --- Text cleaning ---------------------------------------------------------
std::string RemoverAcentos(std::string_view texto);
std::string RemoverCaracteresInvalidos(std::string_view texto);
// Keeps only the characters "0"-"9", in order.
std::string ApenasNumeros(std::string_view texto);
std::string ApenasLetrasENumeros(std::string_view texto);
std::string SubstituirMenorMaior(std::string_view texto, std::string_view substituto);
std::string InverterTexto(std::string_view texto);

// --- Validation and check digits -------------------------------------------
bool CpfValido(std::string_view cpf, bool rejeitarRepetidos);
bool CnpjValido(std::string_view cnpj, bool rejeitarRepetidos);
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
std::string ValorSql(double valor);
std::string MoedaSql(Currency valor);
std::string ValorFormatado(double valor, bool negativoEntreParenteses);
Currency ArredondarCentavos(Currency valor);
// One character naming a branch in lojas_leram columns; throws zel::Exception above 79.
std::string MarcaLojasLeram(int filialId);

// --- Choice and membership ---------------------------------------------------
std::string SeTexto(bool condicao, std::string_view seVerdadeiro, std::string_view seFalso);
Variant SeTexto(bool condicao, const Variant& seVerdadeiro, const Variant& seFalso);
bool TextoNaLista(std::string_view texto, std::initializer_list<std::string_view> lista);
bool TextoNaListaSemCaixa(std::string_view texto, std::initializer_list<std::string_view> lista);
bool CampoTextual(TipoCampo tipo);

// --- User messages (through the process's IInteracaoUsuario) ----------------
bool Confirmar(const std::string& texto, const std::string& titulo, bool simPadrao);
void MensagemErro(const std::string& texto);
void MensagemInformacao(const std::string& texto);

// --- Files and XML -------------------------------------------------------------
// Maps a folder stored by the suite's Windows clients ("C:\NFCe\backup",
// "\\servidor\share\x") or a relative one onto a local folder under `raiz`;
// throws zel::Exception for a path that would leave `raiz`.
std::filesystem::path ConverterCaminhoSuite(std::string_view caminho,
                                            const std::filesystem::path& raiz);
bool CriarDiretorios(const std::filesystem::path& caminho);

struct LiberaXmlDoc {
    void operator()(_xmlDoc* doc) const;
};
using XmlDocPtr = std::unique_ptr<_xmlDoc, LiberaXmlDoc>;
// Parses XML text (its own declaration replaced); nullptr when it does not parse.
XmlDocPtr CarregarXml(std::string_view texto);

// --- Stored-value scrambler ----------------------------------------------------
// Mode "E" scrambles, "D" unscrambles, anything else gives "". The key comes
// from the settings (TConfigSistemaZEL::ChaveEmbaralhar). Works on the
// Windows-1252 bytes of the text; input and output are UTF-8.
std::string Embaralhar(std::string_view modo, std::string_view texto, std::string_view chave);

}  // namespace zel

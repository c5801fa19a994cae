/*
 * Checks the fixed mappings between the fiscal enumerations and their one-letter codes,
 * descriptions and return texts, plus the enumerator names kept for storage. Most tests walk a
 * table of expected pairs and stream the input into each failure, so a failing row can be told
 * apart from the rest. The tests share no state.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "framework/codemaps/map_tipo_retorno_emissao_fiscal.h"
#include "framework/codemaps/map_types_nota_fiscal_ex.h"
#include "framework/core/enum_nomes.h"

namespace zel {
namespace {

using M = TMapTypesNotaFiscalEx;

TEST(StatusNfe, LettersBothWays) {
    // Each of the six statuses has its own letter, so both directions can be checked on the same
    // row.
    const std::pair<TStatusNfe, std::string> tabela[] = {
        {TStatusNfe::snEmProcessamento, "E"}, {TStatusNfe::snProcessada, "P"},
        {TStatusNfe::snInutilizada, "I"},     {TStatusNfe::snRejeitada, "R"},
        {TStatusNfe::snFormContinuo, "F"},    {TStatusNfe::snDenegada, "D"},
    };
    for (const auto& [status, letra] : tabela) {
        EXPECT_EQ(M::StatusNfeParaLetra(status), letra);
        // The streamed letter labels whichever row fails.
        EXPECT_EQ(M::LetraParaStatusNfe(letra), status) << letra;
    }
}

// Only the first character counts and it is read in either case, so "Rejeitada" reads as "R". An
// empty text, a leading space or a non-ASCII first character falls back to snFormContinuo, the
// same value that "F" yields.
TEST(StatusNfe, ReadInUpperCaseByTheFirstLetter) {
    const std::pair<std::string, TStatusNfe> casos[] = {
        {"r", TStatusNfe::snRejeitada},         {"e", TStatusNfe::snEmProcessamento},
        {"Rejeitada", TStatusNfe::snRejeitada}, {"Z", TStatusNfe::snFormContinuo},
        {"", TStatusNfe::snFormContinuo},       {" E", TStatusNfe::snFormContinuo},
        {"ã", TStatusNfe::snFormContinuo},
    };
    for (const auto& [texto, status] : casos)
        EXPECT_EQ(M::LetraParaStatusNfe(texto), status) << texto;
}

TEST(TipoNota, LettersAndDescriptions) {
    struct Linha {
        TTipoNota tipo;
        std::string letra, texto;
    };
    // Two types, "M" and "B", share the description "Nota Fiscal de Referência", so the text
    // cannot be read back to a type; only the letter can.
    const Linha tabela[] = {
        {TTipoNota::tnDevolForn, "D", "Devolução fornecedor"},
        {TTipoNota::tnEntrada, "E", "Entrada"},
        {TTipoNota::tnVendaEmpresa, "M", "Nota Fiscal de Referência"},
        {TTipoNota::tnTransferencia, "T", "Transferência"},
        {TTipoNota::tnVenda, "V", "Venda"},
        {TTipoNota::tnDevolCliente, "C", "Devolução cliente"},
        {TTipoNota::tnVendaEmpresaCliente, "B", "Nota Fiscal de Referência"},
        {TTipoNota::tnPerda, "P", "Perda"},
        {TTipoNota::tnRemessaConserto, "S", "Remessa para conserto"},
        {TTipoNota::tnRecTransf, "R", "Recebimento de transferência"},
        {TTipoNota::tnOutrasOperProdEnt, "I", "Outras operações (Entrada de produtos)"},
        {TTipoNota::tnOutrasOperProdSai, "L", "Outras operações (Saída de produtos)"},
        {TTipoNota::tnOutrasOperBensEnt, "O", "Outras operações (Entrada de bens)"},
        {TTipoNota::tnOutrasOperBensSai, "K", "Outras operações (Saída de bens)"},
        {TTipoNota::tnComplementar, "X", "Complementar"},
        {TTipoNota::tnVendaConsumidor, "F", "Venda a consumidor final"},
        {TTipoNota::tnSATCFe, "A", "Venda a consumidor final SAT"},
    };
    // Collecting the letters shows that no two types share one, which the letter-to-type reading
    // needs to be unambiguous.
    std::set<std::string> letras;
    for (const auto& l : tabela) {
        EXPECT_EQ(M::TipoNotaParaLetra(l.tipo), l.letra);
        EXPECT_EQ(M::TipoNotaParaTexto(l.tipo), l.texto);
        EXPECT_EQ(M::LetraParaTipoNota(l.letra), l.tipo) << l.letra;
        letras.insert(l.letra);
    }
    // 17 rows giving 17 distinct letters means each row's letter is unique.
    EXPECT_EQ(letras.size(), 17u);
}

TEST(TipoNota, AnUnknownLetterIsATransferReceipt) {
    // Lowercase letters still map to their type, so case is folded before the lookup.
    EXPECT_EQ(M::LetraParaTipoNota("f"), TTipoNota::tnVendaConsumidor);
    EXPECT_EQ(M::LetraParaTipoNota("a"), TTipoNota::tnSATCFe);
    // The fallback is tnRecTransf, the same type that "R" names, so a caller cannot tell an
    // unknown letter from a real "R".
    EXPECT_EQ(M::LetraParaTipoNota("Q"), TTipoNota::tnRecTransf);
    EXPECT_EQ(M::LetraParaTipoNota(""), TTipoNota::tnRecTransf);
}

TEST(AmbienteNFe, KnownCodesPassAndTheRestBecomeUnknown) {
    // 0, 1, 2 and 9 pass through unchanged; their neighbours 3, 8 and 10, as well as negative
    // values, become kAmbienteDesconhecido.
    for (int codigo : {0, 1, 2, 9}) EXPECT_EQ(M::AmbienteNFe(codigo), codigo);
    for (int codigo : {-1, 3, 8, 10, 100})
        EXPECT_EQ(M::AmbienteNFe(codigo), M::kAmbienteDesconhecido) << codigo;
}

TEST(TipoRetornoEmissaoFiscal, WholeNamesInAnyCase) {
    using T = TTipoRetornoEmissaoFiscal;
    // Only whole names are matched, ignoring case. "REJEICAOCOMTRATAMENTO", "REJEICAO999" and
    // "REJEICAO5014" count as rejections, but "REJEICAO998" does not, so this is not a prefix
    // match. A trailing space, an empty text or an accented spelling gives trefNaoClassificado.
    const std::pair<std::string, T> casos[] = {
        {"SUCESSO", T::trefSucesso},
        {"sucesso", T::trefSucesso},
        {"SolicitacaoNaoEncaminhada", T::trefSolicitacaoNaoEncaminhada},
        {"SOLICITACAONAOATENDIDA", T::trefSolicitacaoNaoAtendida},
        {"SOLICITACAOSEMRESPOSTADOPROCESSAMENTO", T::trefSolicitacaoSemRespostaDoProcessamento},
        {"PROBLEMANARESPOSTA", T::trefProblemaNaResposta},
        {"FALHANOTRATAMENTODARESPOSTA", T::trefFalhaNoTratamentoDaResposta},
        {"REJEICAO", T::trefRejeicao},
        {"REJEICAOCOMTRATAMENTO", T::trefRejeicao},
        {"rejeicao999", T::trefRejeicao},
        {"REJEICAO5014", T::trefRejeicao},
        {"DENEGADA", T::trefDenegada},
        {"REJEICAO998", T::trefNaoClassificado},
        {"SUCESSO ", T::trefNaoClassificado},
        {"", T::trefNaoClassificado},
        {"REJEIÇÃO", T::trefNaoClassificado},
    };
    for (const auto& [texto, tipo] : casos)
        EXPECT_EQ(TMapTipoRetornoEmissaoFiscal::TextoParaTipoRetorno(texto), tipo) << texto;
    // This pins the numeric value of trefRejeicao to 8, so reordering the enumerators fails here.
    EXPECT_EQ(static_cast<int>(TMapTipoRetornoEmissaoFiscal::TextoParaTipoRetorno("rejeicao999")),
              8);
}

}  // namespace
}  // namespace zel

namespace zel {
namespace {

// The value names written in the entities' XML form are the enumerators'
// own: a renamed enumerator would change what is stored.
TEST(FiscalEnumNamesTest, StoredNamesAreTheEnumerators) {
    // The type name carries no namespace.
    EXPECT_EQ(kNomeDoTipoEnum<TStatusNfe>, "TStatusNfe");
    EXPECT_EQ(kNomeDoTipoEnum<TTipoNota>, "TTipoNota");
    // Copying the names into a vector compares the whole list at once, in declaration order.
    const std::vector<std::string_view> status(kNomesDoEnum<TStatusNfe>.begin(),
                                               kNomesDoEnum<TStatusNfe>.end());
    EXPECT_EQ(status,
              (std::vector<std::string_view>{"snEmProcessamento", "snProcessada", "snInutilizada",
                                             "snRejeitada", "snFormContinuo", "snDenegada"}));
    EXPECT_EQ(NomeDoValor(TTipoNota::tnVendaConsumidor), "tnVendaConsumidor");
    EXPECT_EQ(NomeDoValor(TTipoNota::tnSATCFe), "tnSATCFe");
    EXPECT_EQ(kNomesDoEnum<TTipoNota>.size(), 17U);
    EXPECT_EQ(NomeDoValor(TTipoRetornoEmissaoFiscal::trefNaoConstaNaBaseSefaz),
              "trefNaoConstaNaBaseSefaz");
    // Checking the counts flags any enumerator that is added or removed, because the number of
    // stored names would change with it.
    EXPECT_EQ(kNomesDoEnum<TTipoRetornoEmissaoFiscal>.size(), 11U);
}

}  // namespace
}  // namespace zel

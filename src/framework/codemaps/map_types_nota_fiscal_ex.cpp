/*
 * Converts fiscal document kinds and states to and from the single letters stored for them, and a
 * kind to its operator text, through two constant tables searched linearly in both directions.
 * Reading goes through PrimeiraMaiuscula, so only the first character counts, upper-cased. Unknown
 * input in either direction falls back to a fixed default: tnRecTransf ("R") for kinds and
 * snFormContinuo ("F") for states. AmbienteNFe filters environment codes on its own.
 */
#include "framework/codemaps/map_types_nota_fiscal_ex.h"

#include <array>

namespace zel {
namespace {

struct TipoNotaInfo {
    TTipoNota tipo;
    char letra;
    const char* texto;
};

// Rows follow the enum values, so row i holds the kind whose value is i, and InfoTipoNota's
// fallback relies on this. Each letter appears once, but 'M' and 'B' share one text.
constexpr std::array<TipoNotaInfo, 17> kTiposNota{{
    {TTipoNota::tnDevolForn, 'D', "Devolução fornecedor"},
    {TTipoNota::tnEntrada, 'E', "Entrada"},
    {TTipoNota::tnVendaEmpresa, 'M', "Nota Fiscal de Referência"},
    {TTipoNota::tnTransferencia, 'T', "Transferência"},
    {TTipoNota::tnVenda, 'V', "Venda"},
    {TTipoNota::tnDevolCliente, 'C', "Devolução cliente"},
    {TTipoNota::tnVendaEmpresaCliente, 'B', "Nota Fiscal de Referência"},
    {TTipoNota::tnPerda, 'P', "Perda"},
    {TTipoNota::tnRemessaConserto, 'S', "Remessa para conserto"},
    {TTipoNota::tnRecTransf, 'R', "Recebimento de transferência"},
    {TTipoNota::tnOutrasOperProdEnt, 'I', "Outras operações (Entrada de produtos)"},
    {TTipoNota::tnOutrasOperProdSai, 'L', "Outras operações (Saída de produtos)"},
    {TTipoNota::tnOutrasOperBensEnt, 'O', "Outras operações (Entrada de bens)"},
    {TTipoNota::tnOutrasOperBensSai, 'K', "Outras operações (Saída de bens)"},
    {TTipoNota::tnComplementar, 'X', "Complementar"},
    {TTipoNota::tnVendaConsumidor, 'F', "Venda a consumidor final"},
    {TTipoNota::tnSATCFe, 'A', "Venda a consumidor final SAT"},
}};

struct StatusInfo {
    TStatusNfe status;
    char letra;
};

constexpr std::array<StatusInfo, 6> kStatus{{
    {TStatusNfe::snEmProcessamento, 'E'},
    {TStatusNfe::snProcessada, 'P'},
    {TStatusNfe::snInutilizada, 'I'},
    {TStatusNfe::snRejeitada, 'R'},
    {TStatusNfe::snFormContinuo, 'F'},
    {TStatusNfe::snDenegada, 'D'},
}};

// Only ASCII a to z is raised. An empty text gives '\0', which matches no letter in either table,
// so "" reads as the default.
char PrimeiraMaiuscula(std::string_view texto) {
    if (texto.empty()) return '\0';
    const char c = texto.front();
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

const TipoNotaInfo& InfoTipoNota(TTipoNota tipo) {
    for (const auto& info : kTiposNota)
        if (info.tipo == tipo) return info;
    // Row 9 is the tnRecTransf row, so an out-of-range kind writes "R" and "Recebimento de
    // transferência", the same kind an unknown letter reads as.
    return kTiposNota[static_cast<std::size_t>(TTipoNota::tnRecTransf)];  // out-of-range values
}

}  // namespace

std::string TMapTypesNotaFiscalEx::StatusNfeParaLetra(TStatusNfe status) {
    for (const auto& info : kStatus)
        if (info.status == status) return std::string(1, info.letra);
    return "F";  // out-of-range values, as when reading
}

TStatusNfe TMapTypesNotaFiscalEx::LetraParaStatusNfe(std::string_view letra) {
    // For example, "processada" gives 'P' and then snProcessada, while "x" gives snFormContinuo.
    const char c = PrimeiraMaiuscula(letra);
    for (const auto& info : kStatus)
        if (info.letra == c) return info.status;
    return TStatusNfe::snFormContinuo;
}

TTipoNota TMapTypesNotaFiscalEx::LetraParaTipoNota(std::string_view letra) {
    const char c = PrimeiraMaiuscula(letra);
    for (const auto& info : kTiposNota)
        if (info.letra == c) return info.tipo;
    return TTipoNota::tnRecTransf;
}

std::string TMapTypesNotaFiscalEx::TipoNotaParaLetra(TTipoNota tipo) {
    return std::string(1, InfoTipoNota(tipo).letra);
}

std::string TMapTypesNotaFiscalEx::TipoNotaParaTexto(TTipoNota tipo) {
    return InfoTipoNota(tipo).texto;
}

int TMapTypesNotaFiscalEx::AmbienteNFe(int codigo) {
    // Known codes pass through unchanged. For example, 9 stays 9, while 3 or -1 becomes 0.
    switch (codigo) {
        case 0:
        case 1:
        case 2:
        case 9:
            return codigo;
        default:
            return kAmbienteDesconhecido;
    }
}

}  // namespace zel

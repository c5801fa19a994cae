#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "emission/servicos/dados_envelopes.h"
#include "framework/core/datetime.h"

namespace zel {

// Readers of the request envelopes the services receive and small rules
// they share. Readers of the caller's envelopes raise zel::Exception for a
// text that is not XML or whose root is not the expected one (a caller's
// mistake, not an authority answer); missing fields read as empty.
class TServicosNFCeHelper {
  public:
    TServicosNFCeHelper() = delete;

    static DadosInutilizacao LerInutilizacao(std::string_view xml);
    // nProt and xJust are read from infEvento, or from its detEvento where
    // the national layout puts them.
    static DadosEvento LerEvento(std::string_view xml);
    static DadosConsulta LerConsulta(std::string_view xml);

    // The 44 digits of the document's key: the Id of infNFe (under
    // enviNFe/NFe when the root is enviNFe, else under NFe) without "NFe".
    // Empty when the text does not parse or holds no such element.
    static std::string ChaveDoXML(std::string_view xml);
    static int TipoEmissaoDaChave(std::string_view chave);
    // The state acronym of an IBGE state code, and 2 for homologation, else 1.
    static ParametrosStatusServico ParametrosStatus(std::string_view codigoUf, bool homologacao);

    // Batch id: "21" for model 65, else "11", then the series in 3 digits and
    // the number in 9 (longer values are kept whole).
    static std::string IdLote(std::string_view modelo, std::string_view serie,
                              std::string_view numero);
    // The layout of a document: "4.00" when its infNFe says so, else "3.10"
    // (the suite's documents).
    static std::string VersaoLeiaute(std::string_view xmlNFe);
    // The enviNFe batch (synchronous, in the document's layout) around a
    // document; the document's own XML declaration is dropped, its bytes are
    // kept.
    static std::string MontarLote(std::string_view xmlNFe);
    // The authorised document: nfeProc (in the document's layout) holding the
    // NFe and the answer's protNFe, both as their original bytes; empty when
    // either is missing.
    static std::string MontarNfeProc(std::string_view xmlNFe, std::string_view resposta);

    // Whole seconds between two readings of the clock, at least 1. With
    // `limiteMeiaHora`, a call of 30 minutes or more also counts as 1.
    static std::int64_t SegundosDecorridos(TDateTime inicio, TDateTime fim, bool limiteMeiaHora);
};

}  // namespace zel

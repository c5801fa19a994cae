#pragma once

#include <memory>

#include "fiscal/nota_fiscal_ex_intf.h"
#include "framework/db/dataset.h"

namespace zel {

class TFillDestinatario {
  public:
    TFillDestinatario() = delete;
    // The document object of the header row's kind, with its recipient.
    // Kinds whose class this system does not hold raise EUnregistredEntity
    // before any recipient is read.
    static std::shared_ptr<INotaFiscalEx> Criar(const DataSet& cabecalho);
};

}  // namespace zel

#include <optional>
#include <string>
#include <string_view>

namespace zel {

// The consumer of a stored NF-e/NFC-e XML as its `dest` names it.
struct TDestinatarioXml {
    bool Presente = false;  // the XML has a dest
    std::string Nome, Cnpj, Cpf, IdEstrangeiro;
};

// Reads `dest` from a stored XML (NFe or nfeProc, any namespace) with an
// event parser: no tree of the document is built and the parsing stops
// once dest is read or the items begin. nullopt when the text is not XML
// that can be read up to there (empty, malformed, a DOCTYPE, over the
// framework's XML size limit).
std::optional<TDestinatarioXml> LerDestinatarioXml(std::string_view xml);

}  // namespace zel

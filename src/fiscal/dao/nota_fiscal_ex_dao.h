#pragma once

#include <memory>
#include <string>

#include "fiscal/nota_fiscal_ex_intf.h"
#include "fiscal/nota_fiscal_venda_consumidor_intf.h"

namespace zel {

class CargaDocumento;

class TNotaFiscalExDao {
  public:
    TNotaFiscalExDao() = delete;
    // The document of the branch with its items and their lots; none when no
    // header row. Payments and delivery place are separate calls. The
    // statements of one load do not grow with repeated data: items, lots,
    // stock lots and products are one statement each, a CFOP code is read
    // once.
    static std::shared_ptr<INotaFiscalEx> Carregar(int notaFiscalId, int filialId);
    // The same, with the register rows `carga` has already read (a run of
    // documents passes one object to every load).
    static std::shared_ptr<INotaFiscalEx> Carregar(int notaFiscalId, int filialId,
                                                   CargaDocumento& carga);
    // The XML stored for the document; "" when there is no live row.
    static std::string ObterXml(const INotaFiscalEx& nota);
};

class TNotaFiscalItemExDao {
  public:
    TNotaFiscalItemExDao() = delete;
    // Appends the document's live items, each with its product, CFOP and lots.
    static void Carregar(INotaFiscalEx& nota);
    static void Carregar(INotaFiscalEx& nota, CargaDocumento& carga);
};

class TNotaFiscalItemLoteExDao {
  public:
    TNotaFiscalItemLoteExDao() = delete;
    // Appends the item's lots (whatever their apagado), each with its stock lot.
    static void Carregar(INotaFiscalItemEx& item);
};

class TNotaFiscalExLocalEntregaDao {
  public:
    TNotaFiscalExLocalEntregaDao() = delete;
    // Sets the document's delivery place to the live row found, or to none.
    static void Carregar(INotaFiscalEx& nota);
    // The same from the rows `carga` read ahead, when it did.
    static void Carregar(INotaFiscalEx& nota, const CargaDocumento& carga);
};

class TIdentificacaoDestinatarioDao {
  public:
    TIdentificacaoDestinatarioDao() = delete;
    // The consumer identification read from the document's stored XML (its
    // dest, read as a stream), from the XML `carga` read ahead when it did.
    // With `exigirXml` (the re-sign run) a stored XML that is missing or
    // cannot be read raises, so the consumer is never silently dropped;
    // without it the document then simply has no identification.
    static void Carregar(INotaFiscalVendaConsumidor& nota, const CargaDocumento& carga,
                         bool exigirXml = false);
};

}  // namespace zel

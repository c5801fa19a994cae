#pragma once

#include <memory>
#include <string>

#include "fiscal/cliente_intf.h"
#include "fiscal/identificacao_destinatario_nfe_intf.h"
#include "fiscal/nota_fiscal_ex_intf.h"
#include "fiscal/nota_fiscal_local_entrega_intf.h"

namespace zel {

// CSC pair of the QR code; declared with the QR-code data.
class ICSCNFCe;

// The consumer sale (NFC-e, model 65): at most an identified consumer,
// payments, delivery place.
class INotaFiscalVendaConsumidor : public virtual INotaFiscalEx {
  public:
    virtual std::shared_ptr<ICliente> GetCliente() const = 0;
    virtual void SetCliente(std::shared_ptr<ICliente> value) = 0;
    // Of INotaFiscalPagamento; owned, never replaced.
    virtual std::shared_ptr<IBaseList> GetPagamentos() const = 0;
    virtual std::shared_ptr<INotaFiscalLocalEntrega> GetLocalEntrega() const = 0;
    virtual void SetLocalEntrega(std::shared_ptr<INotaFiscalLocalEntrega> value) = 0;
    virtual std::shared_ptr<ICSCNFCe> GetCSCNFCe() const = 0;
    virtual void SetCSCNFCe(std::shared_ptr<ICSCNFCe> value) = 0;
    virtual std::string GetJustContingencia() const = 0;
    virtual void SetJustContingencia(std::string value) = 0;
    // Sum of the payments' Valor.
    virtual Currency GetTotalTiposPagto() const = 0;
    // Sum of (ValorPago - Valor) over the payments.
    virtual Currency GetTroco() const = 0;
    virtual std::shared_ptr<IIdentificacaoDestinatarioNFe> GetIdentificacaoDestinatarioNFe()
        const = 0;
    virtual void SetIdentificacaoDestinatarioNFe(
        std::shared_ptr<IIdentificacaoDestinatarioNFe> value) = 0;
    // Not supported by this kind: empty.
    virtual std::string GetIdEstrangeiroDest() const = 0;
    virtual std::string GetCPFDest() const = 0;
    virtual Currency GetTotalServicosRemovidos() const = 0;
    virtual void SetTotalServicosRemovidos(Currency value) = 0;
    virtual bool GetNFCePagaComTEFnoECF() const = 0;
    virtual void SetNFCePagaComTEFnoECF(bool value) = 0;
};

}  // namespace zel

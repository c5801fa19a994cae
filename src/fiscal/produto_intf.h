#pragma once

#include <memory>
#include <string>

#include "fiscal/tipos_produto.h"
#include "fiscal/total_fisc_intf.h"
#include "framework/core/currency.h"
#include "framework/core/datetime.h"
#include "framework/entity/interfaces.h"

namespace zel {

// The product of a document line, as far as the document and its XML read it.
class IProduto : public virtual IBaseIntf {
  public:
    virtual int GetProduto_Id() const = 0;
    virtual std::string GetDescricao() const = 0;
    virtual std::string GetBarras() const = 0;
    virtual int GetUnidadesCx() const = 0;
    virtual bool GetControlaLote() const = 0;
    virtual Currency GetPrecoVnd() const = 0;
    // Origin digit followed by the two-digit CST.
    virtual std::string GetSitTr() const = 0;
    virtual std::string GetUnidade() const = 0;
    virtual TListaMedicamento GetLista() const = 0;
    virtual std::string GetNcm() const = 0;
    virtual std::string GetCstPis() const = 0;
    virtual std::string GetCstCofins() const = 0;
    virtual std::string GetCstPisEnt() const = 0;
    virtual std::string GetCstCofinsEnt() const = 0;
    // The totaliser code as stored; TotalFisc is its record, or none.
    virtual std::string GetCodTotalFisc() const = 0;
    virtual std::shared_ptr<ITotalFisc> GetTotalFisc() const = 0;
    virtual void SetTotalFisc(std::shared_ptr<ITotalFisc> value) = 0;
    virtual TTipoProduto GetTipo() const = 0;
    virtual TProdutoInativo GetInativo() const = 0;
    virtual std::string GetClassificacao() const = 0;
    virtual TTipoMedicamento GetTipoMedicamento() const = 0;
    virtual int GetGrupoId() const = 0;
    virtual std::string GetCsosn() const = 0;
    virtual std::string GetPrincipioAtivo() const = 0;
    virtual std::string GetGtin14() const = 0;
    virtual bool GetPrecoControlado() const = 0;
    virtual Currency GetPercIPI() const = 0;
    virtual std::string GetCEST() const = 0;
    // Barcodes of the barras table (IProdutoBarras).
    virtual std::shared_ptr<IBaseList> GetBarrasList() const = 0;
};

}  // namespace zel

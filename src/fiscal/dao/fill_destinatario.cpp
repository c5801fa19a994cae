#include "fiscal/dao/fill_destinatario.h"

#include "fiscal/dao/cliente_dao.h"
#include "fiscal/nota_fiscal_venda_consumidor_intf.h"
#include "fiscal/nota_fiscal_venda_intf.h"
#include "framework/codemaps/map_types_nota_fiscal_ex.h"
#include "framework/entity/factory.h"

namespace zel {

namespace {

const char* NomeDaClasse(TTipoNota tipo) {
    switch (tipo) {
        case TTipoNota::tnDevolForn:
            return "NotaFiscalDevol";
        case TTipoNota::tnEntrada:
            return "NotaFiscalEntrada";
        case TTipoNota::tnVendaEmpresa:
        case TTipoNota::tnVendaEmpresaCliente:
            return "NotaFiscalVendaEmpresa";
        case TTipoNota::tnTransferencia:
            return "NotaFiscalTransf";
        case TTipoNota::tnVenda:
            return "NotaFiscalVenda";
        case TTipoNota::tnDevolCliente:
            return "NotaFiscalDevCliente";
        case TTipoNota::tnPerda:
            return "NotaFiscalPerda";
        case TTipoNota::tnRemessaConserto:
            return "NotaFiscalRemessaConserto";
        case TTipoNota::tnRecTransf:
            return "NotaFiscalRecTransf";
        case TTipoNota::tnOutrasOperProdEnt:
        case TTipoNota::tnOutrasOperProdSai:
        case TTipoNota::tnOutrasOperBensEnt:
        case TTipoNota::tnOutrasOperBensSai:
            return "NotaFiscalOutrasOper";
        case TTipoNota::tnComplementar:
            return "NotaFiscalComplementar";
        case TTipoNota::tnVendaConsumidor:
            return "NotaFiscalVendaConsumidor";
        default:
            return "NotaFiscalEx";
    }
}

}  // namespace

std::shared_ptr<INotaFiscalEx> TFillDestinatario::Criar(const DataSet& cabecalho) {
    const TTipoNota tipo =
        TMapTypesNotaFiscalEx::LetraParaTipoNota(cabecalho.AsString("tipo_nota"));
    auto nota = Cast<INotaFiscalEx>(TFactory::CreateEntity(NomeDaClasse(tipo)));
    nota->SetTipoNota(tipo);
    // The two sales read their party from the customer. The inbound
    // document's supplier, like the companies and branches of the other
    // kinds, has no register in this system, so it stays none.
    const int clienteId = cabecalho.AsInteger("clientes_id");
    if (clienteId > 0) {
        if (tipo == TTipoNota::tnVendaConsumidor)
            Cast<INotaFiscalVendaConsumidor>(nota)->SetCliente(
                TClienteDao::Carregar(clienteId, true));
        else if (tipo == TTipoNota::tnVenda)
            Cast<INotaFiscalVenda>(nota)->SetCliente(TClienteDao::Carregar(clienteId, true));
    }
    return nota;
}

}  // namespace zel

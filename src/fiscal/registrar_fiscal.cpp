#include "fiscal/registrar_fiscal.h"

#include "branch/registrar_filial.h"
#include "fiscal/cliente.h"
#include "fiscal/credenciadora_tef.h"
#include "fiscal/endereco.h"
#include "fiscal/identificacao_destinatario_nfe.h"
#include "fiscal/lote_ex.h"
#include "fiscal/nota_fiscal_duplicata_ex.h"
#include "fiscal/nota_fiscal_entrada.h"
#include "fiscal/nota_fiscal_ex.h"
#include "fiscal/nota_fiscal_item_ex.h"
#include "fiscal/nota_fiscal_item_lote_ex.h"
#include "fiscal/nota_fiscal_local_entrega.h"
#include "fiscal/nota_fiscal_pagamento.h"
#include "fiscal/nota_fiscal_pagamento_cartao.h"
#include "fiscal/nota_fiscal_ref.h"
#include "fiscal/nota_fiscal_venda.h"
#include "fiscal/nota_fiscal_venda_consumidor.h"
#include "fiscal/produto.h"
#include "fiscal/produto_barras.h"
#include "fiscal/servicos_abrasf.h"
#include "fiscal/tipos_pgto_nfe.h"
#include "fiscal/total_fisc.h"
#include "fiscal/validation.h"
#include "framework/entity/factory.h"
#include "registers/registrar_registers.h"

namespace zel {

void RegistrarEntidadesFiscal() {
    static const bool feito = [] {
        RegistrarEntidadesRegisters();
        RegistrarEntidadesFilial();
        // In the order the suite registers them.
        TFactory::RegisterEntity<TNotaFiscalEx>();
        TFactory::RegisterEntity<TNotaFiscalItemEx>();
        TFactory::RegisterEntity<TNotaFiscalItemLoteEx>();
        TFactory::RegisterEntity<TNotaFiscalDuplicataEx>();
        TFactory::RegisterEntity<TNotaFiscalVenda>();
        TFactory::RegisterEntity<TNotaFiscalVendaConsumidor>();
        TFactory::RegisterEntity<TNotaFiscalEntrada>();
        TFactory::RegisterEntity<TNotaFiscalLocalEntrega>();
        TFactory::RegisterEntity<TCliente>();
        TFactory::RegisterEntity<TValidation>();
        TFactory::RegisterEntity(
            std::string(TLoteEx::kClassName), std::string(TLoteEx::kNomeRegistrado),
            [] { return std::shared_ptr<IBaseIntf>(std::make_shared<TLoteEx>()); });
        TFactory::RegisterEntity<TNotaFiscalPagamento>();
        TFactory::RegisterEntity<TNotaFiscalPagamentoCartao>();
        TFactory::RegisterEntity<TTiposPgtoNFe>();
        TFactory::RegisterEntity<TCredenciadoraTEF>();
        TFactory::RegisterEntity<TIdentificacaoDestinatarioNFe>();
        TFactory::RegisterEntity<TEndereco>();
        TFactory::RegisterEntity<TProduto>();
        TFactory::RegisterEntity<TProdutoBarras>();
        TFactory::RegisterEntity<TTotalFisc>();
        TFactory::RegisterEntity<TServicosAbrasf>();
        TFactory::RegisterEntity<TNotaFiscalRef>();
        return true;
    }();
    (void)feito;
}

}  // namespace zel

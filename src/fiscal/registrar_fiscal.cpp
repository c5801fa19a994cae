#include "fiscal/registrar_fiscal.h"

#include "fiscal/credenciadora_tef.h"
#include "fiscal/endereco.h"
#include "fiscal/identificacao_destinatario_nfe.h"
#include "fiscal/nota_fiscal_pagamento.h"
#include "fiscal/nota_fiscal_pagamento_cartao.h"
#include "fiscal/produto.h"
#include "fiscal/produto_barras.h"
#include "fiscal/tipos_pgto_nfe.h"
#include "fiscal/total_fisc.h"
#include "framework/entity/factory.h"

namespace zel {

void RegistrarEntidadesFiscal() {
    static const bool feito = [] {
        TFactory::RegisterEntity<TNotaFiscalPagamento>();
        TFactory::RegisterEntity<TNotaFiscalPagamentoCartao>();
        TFactory::RegisterEntity<TTiposPgtoNFe>();
        TFactory::RegisterEntity<TCredenciadoraTEF>();
        TFactory::RegisterEntity<TIdentificacaoDestinatarioNFe>();
        TFactory::RegisterEntity<TEndereco>();
        TFactory::RegisterEntity<TProduto>();
        TFactory::RegisterEntity<TProdutoBarras>();
        TFactory::RegisterEntity<TTotalFisc>();
        return true;
    }();
    (void)feito;
}

}  // namespace zel

#pragma once

#include <optional>
#include <vector>

#include "fiscal/identificacao_destinatario_nfe_intf.h"
#include "fiscal/nota_fiscal_local_entrega_intf.h"
#include "fiscal/nota_fiscal_pagamento_intf.h"
#include "fiscal/nota_fiscal_venda_consumidor_intf.h"
#include "nfce_xml/documento_nfe.h"

namespace zel {

// The consumer identification; its own address counts as complete for the
// recipient group only with a city (an IBGE code), street, district, state
// and a number above 0.
IdentificacaoDestinatarioNFe LerIdentificacaoNFe(const IIdentificacaoDestinatarioNFe& i);

LocalEntregaNFe LerLocalEntregaNFe(const INotaFiscalLocalEntrega& l);

// One payment line. A line without payment means keeps id 0 and an empty
// code (the payment group then fails, as reading the missing means would);
// a card without accrediting company has no CnpjCredenciadora at all.
PagamentoNFe LerPagamentoNFe(const INotaFiscalPagamento& p);

// Identification, delivery place and payments of a consumer sale.
void LerConsumidorNFe(const INotaFiscalVendaConsumidor& venda, DocumentoNFe& doc);

}  // namespace zel

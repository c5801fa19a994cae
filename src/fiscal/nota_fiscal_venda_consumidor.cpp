#include "fiscal/nota_fiscal_venda_consumidor.h"

#include "fiscal/nota_fiscal_pagamento_intf.h"
#include "fiscal/nota_fiscal_venda_consumidor_helper.h"
#include "framework/core/errors.h"
#include "framework/util/sql_texto.h"

namespace zel {

TNotaFiscalVendaConsumidor::TNotaFiscalVendaConsumidor() {
    SetTipoNota(TTipoNota::tnVendaConsumidor);
    SetDescrOperacao("Venda a consumidor final");
    SetIndPresenca(999);
}

Currency TNotaFiscalVendaConsumidor::GetTotalTiposPagto() const {
    Currency total;
    for (int i = 0; i < FPagamentos->GetCount(); ++i)
        if (auto p = Cast<INotaFiscalPagamento>(FPagamentos->Get(i))) total += p->GetValor();
    return total;
}

Currency TNotaFiscalVendaConsumidor::GetTroco() const {
    Currency troco;
    for (int i = 0; i < FPagamentos->GetCount(); ++i)
        if (auto p = Cast<INotaFiscalPagamento>(FPagamentos->Get(i)))
            troco += p->GetValorPago() - p->GetValor();
    return troco;
}

std::string TNotaFiscalVendaConsumidor::GetRazaoEmit() const {
    // The stored override, else the branch's legal name, whatever the series.
    const std::string& armazenada = RazaoEmitArmazenada();
    if (!armazenada.empty()) return armazenada;
    return FilialObrigatoria().GetPsiNomEst();
}

int TNotaFiscalVendaConsumidor::GetVersaoLayout() const {
    const int v = TNotaFiscalEx::GetVersaoLayout();
    return v >= 3 ? v : 3;
}

void TNotaFiscalVendaConsumidor::Validate() const {
    if (FCliente && FCliente->GetTipoCliente() != TTipoCliente::tcConsumidorFinal)
        throw Exception("A NFC-e é exclusiva para venda a clientee do tipo consumidor final.");
    if (FCliente && FCliente->GetUf() != GetUfEmit())
        throw Exception("A NFC-e é exclusiva para venda a clientes do mesmo estado da filial.");
    const Currency total = GetTotalNota();
    const Currency diferenca = total - GetTotalTiposPagto();
    if ((diferenca < Currency() ? -diferenca : diferenca) > Currency::FromInteger(1))
        throw Exception(
            "O total da NFC-e e a soma dos tipos de pagamento não pode ter divergência maior que "
            "R$ 1,00.");
    if (!FCliente) {
        const Currency limite = TNotaFiscalVendaConsumidorHelper::ValorMaximoSemIdentificacao();
        if (total > limite)
            throw Exception(
                "O total da NFC-e sem consumidor identificado não pode ser maior que R$ " +
                ValorFormatado(limite.ToDouble(), false));
    } else {
        const Currency limite = TNotaFiscalVendaConsumidorHelper::ValorMaximoComIdentificacao();
        if (total > limite)
            throw Exception(
                "O total da NFC-e com consumidor identificado não pode ser maior que R$ " +
                ValorFormatado(limite.ToDouble(), false));
    }
}

}  // namespace zel

#include "fiscal/dao/nota_fiscal_pgtos_ex_dao.h"

#include <vector>

#include "fiscal/dao/carga_documento.h"
#include "fiscal/dao/consultas_nota.h"
#include "fiscal/dao/nota_fiscal_pgtos_cartao_ex_dao.h"
#include "fiscal/nota_fiscal_pagamento_intf.h"
#include "framework/data/dm_gerente.h"
#include "framework/data/mapeador_colunas.h"

namespace zel {

void TNotaFiscalPgtosExDao::Carregar(INotaFiscalVendaConsumidor& nota) {
    CargaDocumento carga;
    Carregar(nota, carga);
}

void TNotaFiscalPgtosExDao::Carregar(INotaFiscalVendaConsumidor& nota, CargaDocumento& carga) {
    const auto filial = nota.GetFilial();
    const int filialId = filial ? filial->GetFilialId() : 0;
    const int notaId = nota.GetNotaFiscalId();
    auto dados = carga.Antecipadas(CargaDocumento::Leitura::Pagamentos, filialId, notaId);
    if (!dados)
        dados = dmGerente().AbreDataSetLocal(consultas_nota::kSelectPgtos, {notaId, filialId});
    auto pagamentos = CarregarEntidades<INotaFiscalPagamento>("NotaFiscalPagamento", *dados);
    if (pagamentos.empty()) return;

    const auto cartoes = TNotaFiscalPgtosCartaoExDao::CarregarDaNota(filialId, notaId, &carga);
    for (std::size_t i = 0; i < pagamentos.size(); ++i) {
        auto& pg = pagamentos[i];
        const int tipoId = dados->LinhaNa(i).AsInteger("tipospgto_nfe_id");
        pg->SetTiposPgtoNFe(carga.TipoPgto(tipoId));
        // The card lookup keeps the suite's key: the payment means' id.
        const int chave =
            pg->GetTiposPgtoNFe() ? pg->GetTiposPgtoNFe()->GetTiposPgtoNFeId() : tipoId;
        for (const auto& c : cartoes)
            if (c->GetFilialId() == pg->GetFilialId() &&
                c->GetNotaFiscalId() == pg->GetNotaFiscalId() &&
                c->GetNotaFiscalPgtoId() == chave) {
                pg->SetCartao(c);
                break;
            }
    }
    for (auto& pg : pagamentos) nota.GetPagamentos()->Add(pg);
}

}  // namespace zel

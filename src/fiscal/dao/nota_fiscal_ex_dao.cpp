#include "fiscal/dao/nota_fiscal_ex_dao.h"

#include <map>
#include <vector>

#include "fiscal/dao/carga_documento.h"
#include "fiscal/dao/fill_destinatario.h"
#include "fiscal/dao/lote_ex_dao.h"
#include "fiscal/dao/produto_dao.h"
#include "fiscal/nota_fiscal_item_lote_ex_intf.h"
#include "fiscal/nota_fiscal_venda_consumidor_helper.h"
#include "fiscal/nota_fiscal_venda_consumidor_intf.h"
#include "framework/data/dm_gerente.h"
#include "framework/data/mapeador_colunas.h"

namespace zel {

namespace {

const std::string kSelectCabecalho =
    " Select \r\n   nota_fiscal_id, \r\n   filial_id, \r\n   data_emissao, \r\n   "
    "data_saida_entrada, \r\n   hora_saida, \r\n   entrada_saida, \r\n   cfop, \r\n   serie, "
    "\r\n   subserie, \r\n   num_nota, \r\n   modelo, \r\n   cnpj_emit, \r\n   inscr_emit, \r\n "
    "  razao_emit, \r\n   cnpj_dest, \r\n   inscr_dest, \r\n   razao_dest, \r\n   "
    "base_calc_icms, \r\n   valor_icms, \r\n   base_calc_icms_subst, \r\n   valor_icms_subst, "
    "\r\n   total_produtos, \r\n   valor_frete, \r\n   valor_seguro, \r\n   outras_depesas, \r\n "
    "  total_ipi, \r\n   total_nota, \r\n   total_desconto, \r\n   razao_transp, \r\n   "
    "frete_conta, \r\n   placa_veiculo, \r\n   uf_transp, \r\n   cnpj_transp, \r\n   "
    "ender_transp, \r\n   cidade_transp, \r\n   uf_veiculo, \r\n   inscr_trans, \r\n   quant, "
    "\r\n   especie, \r\n   marca, \r\n   numero, \r\n   peso_bruto, \r\n   peso_liqui, \r\n   "
    "dados_adicionais, \r\n   conferida, \r\n   uf_cidade_transp, \r\n   chave, \r\n   "
    "num_recibonfe, \r\n   proto_nfe, \r\n   tipo_nota, \r\n   mod_frete, \r\n   cancelada, \r\n "
    "  data_cancelamento, \r\n   total_produtos_bruto, \r\n   if(status_nfe <> \"\", status_nfe, "
    "\"F\") as status_nfe, \r\n   danfe_emitido, \r\n   fornece_id, \r\n   clientes_id, \r\n   "
    "empresa_id, \r\n   filial_id_trans, \r\n   tipo_danfe, \r\n   calc_icms_frete, \r\n   "
    "calc_icms_seguro, \r\n   calc_icms_outras, \r\n   perc_icms_frete, \r\n   "
    "perc_icms_seguro, \r\n   perc_icms_outras, \r\n   imp_princ_ativo, \r\n   ambiente_nfe, "
    "\r\n   tipo_dacte, \r\n   numlanc, \r\n   tot_trib, \r\n   ind_presenca, \r\n   "
    "data_hora_contingencia, \r\n   motivo_contingencia, \r\n   deducao_issqn, \r\n   "
    "base_calc_issqn, \r\n   valor_issqn, \r\n   data_protocolo, \r\n   tipo_emissao, \r\n   "
    "tempo_envio, \r\n   proto_canc_nfe, \r\n   digest_value, \r\n   total_taxa_entrega, \r\n   "
    "tipo_pagto\r\n from \r\n   nota_fiscal \r\n where \r\n   nota_fiscal_id = :nota_fiscal_id "
    "and filial_id = :filial_id ";

const std::string kSelectItens =
    " select \r\n   nota_fiscal_item_id, \r\n   produto_id, \r\n   cod_produto, \r\n   st, \r\n "
    "  csosn, \r\n   origem, \r\n   unid, \r\n   quant, \r\n   valor_unit, \r\n   valor_total, "
    "\r\n   aliq_icms, \r\n   desc_val, \r\n   desc_per1, \r\n   desc_per2, \r\n   "
    "base_calc_icms, \r\n   base_calc_icms_sub, \r\n   repasse, \r\n   substituicao_tributaria, "
    "\r\n   iva, \r\n   cfop, \r\n   aliq_icms_sub, \r\n   valor_icms, \r\n   valor_icms_sub, "
    "\r\n   valor_ipi, \r\n   perc_reducao_icms, \r\n   perc_reducao_icms_st, \r\n   perc_desc, "
    "\r\n   aliq_ipi, \r\n   cstcofins, \r\n   base_calc_cofins, \r\n   aliq_cofins, \r\n   "
    "valor_cofins, \r\n   cstpis, \r\n   base_calc_pis, \r\n   aliq_pis, \r\n   valor_pis, \r\n  "
    " ncm, \r\n   base_calc_icms_sub_ret, \r\n   valor_icms_sub_ret, \r\n   descricao, \r\n   "
    "gtin14, \r\n   valor_frete, \r\n   valor_seguro, \r\n   valor_outras, \r\n   num_item, \r\n "
    "  tot_trib, \r\n   perc_aplic_calc_credito, \r\n   valor_cred_icms, \r\n   perc_devolucao, "
    "\r\n   base_calc_issqn, \r\n   aliq_issqn, \r\n   valor_issqn, \r\n   "
    "cod_lista_servicos_issqn, \r\n   cod_trib_municipio_issqn, \r\n   "
    "ind_exigibilidade_issqn, \r\n   ind_inc_fiscal_issqn, \r\n   cest, \r\n   deducao_issqn, "
    "\r\n   servico \r\n from \r\n   nota_fiscal_item \r\n where \r\n   nota_fiscal_id = "
    ":nota_fiscal_id and filial_id = :filial_id and apagado <> \"S\"";

const std::string kSelectLotesItem =
    " select \r\n   nota_fiscal_item_lote_id, \r\n   filial_id, \r\n   lote_novo_id, \r\n   qtde "
    "\r\n from \r\n   nota_fiscal_item_lote \r\n where \r\n   nota_fiscal_item_id = "
    ":nota_fiscal_item_id and \r\n   nota_fiscal_id = :nota_fiscal_id and \r\n   filial_id = "
    ":filial_id ";

// The lots of every item of the document in one statement.
const std::string kSelectLotesNota =
    " select \r\n   nota_fiscal_item_lote_id, \r\n   filial_id, \r\n   lote_novo_id, \r\n   "
    "qtde, \r\n   nota_fiscal_item_id \r\n from \r\n   nota_fiscal_item_lote \r\n where \r\n   "
    "nota_fiscal_id = :nota_fiscal_id and \r\n   filial_id = :filial_id ";

const std::string kSelectLocalEntrega =
    " select \r\n   logradouro, \r\n   numero, \r\n   complemento, \r\n   bairro, \r\n   "
    "cod_municipio_ibge, \r\n   municipio, \r\n   UF \r\n from \r\n   nota_fiscal_local_entrega "
    "\r\n where \r\n   nota_fiscal_id = :nota_fiscal_id and \r\n   filial_id = :filial_id and "
    "apagado <> \"S\" ";

int FilialDe(const INotaFiscalEx& nota) {
    const auto f = nota.GetFilial();
    return f ? f->GetFilialId() : 0;
}

const char* ClasseDoItem(TTipoNota tipo) {
    switch (tipo) {
        case TTipoNota::tnDevolForn:
            return "NotaFiscalDevolItem";
        case TTipoNota::tnDevolCliente:
            return "NotaFiscalDevClienteItem";
        default:
            return "NotaFiscalItemEx";
    }
}

bool ProdutoVazio(TTipoNota tipo) {
    return tipo == TTipoNota::tnRemessaConserto || tipo == TTipoNota::tnOutrasOperBensEnt ||
           tipo == TTipoNota::tnOutrasOperBensSai;
}

}  // namespace

std::shared_ptr<INotaFiscalEx> TNotaFiscalExDao::Carregar(int notaFiscalId, int filialId) {
    CargaDocumento carga;
    return Carregar(notaFiscalId, filialId, carga);
}

std::shared_ptr<INotaFiscalEx> TNotaFiscalExDao::Carregar(int notaFiscalId, int filialId,
                                                          CargaDocumento& carga) {
    auto dados = dmGerente().AbreDataSetLocal(kSelectCabecalho, {notaFiscalId, filialId});
    if (dados->Eof()) return nullptr;
    auto nota = TFillDestinatario::Criar(*dados);
    nota->SetFilial(carga.Filial(dados->AsInteger("filial_id")));
    nota->SetCfop(carga.Cfop(dados->AsString("cfop")));
    nota->SetSerieOp(carga.SerieOp(nota->GetTipoNota()));
    LerColunas(*nota, *dados);
    nota->SetIsPersistent(true);
    if (nota->GetTipoNota() == TTipoNota::tnVendaConsumidor) {
        // The emission column holds only the date; its time is the exit time.
        const TDateTime data = nota->GetDataEmissao().DateOnly();
        const TDateTime hora = nota->GetHoraSaidaEntrada();
        nota->SetDataEmissao(data + (hora - hora.DateOnly()));
    }
    TNotaFiscalItemExDao::Carregar(*nota, carga);
    return nota;
}

std::string TNotaFiscalExDao::ObterXml(const INotaFiscalEx& nota) {
    return XmlArmazenadoDaNota(nota.GetNotaFiscalId(), FilialDe(nota));
}

void TNotaFiscalItemExDao::Carregar(INotaFiscalEx& nota) {
    CargaDocumento carga;
    Carregar(nota, carga);
}

void TNotaFiscalItemExDao::Carregar(INotaFiscalEx& nota, CargaDocumento& carga) {
    const int filialId = FilialDe(nota);
    const TTipoNota tipo = nota.GetTipoNota();
    auto dados = dmGerente().AbreDataSetLocal(kSelectItens, {nota.GetNotaFiscalId(), filialId});
    auto itens = CarregarEntidades<INotaFiscalItemEx>(ClasseDoItem(tipo), *dados);
    if (itens.empty()) return;

    // Lots of all items, then their stock lots, in one statement each.
    auto lotes = dmGerente().AbreDataSetLocal(kSelectLotesNota, {nota.GetNotaFiscalId(), filialId});
    std::vector<int> idsLote;
    for (const auto linha : *lotes) idsLote.push_back(linha.AsInteger("lote_novo_id"));
    const auto estoque = TLoteExDao::CarregarVarios(idsLote, filialId);

    // Products of the items and of the stock lots, in one go.
    std::vector<int> idsProduto;
    for (const auto linha : *dados) idsProduto.push_back(linha.AsInteger("produto_id"));
    for (const auto& [id, lote] : estoque) idsProduto.push_back(lote->GetProdutoId());
    if (!ProdutoVazio(tipo)) carga.produtos = TProdutoDao::CarregarVarios(idsProduto);
    auto produto = [&](int id) -> std::shared_ptr<IProduto> {
        auto it = carga.produtos.find(id);
        return it == carga.produtos.end() ? nullptr : it->second;
    };
    for (const auto& [id, lote] : estoque) lote->SetProduto(produto(lote->GetProdutoId()));

    // Lot rows by item, in the server's order.
    std::multimap<int, std::shared_ptr<INotaFiscalItemLoteEx>> lotesPorItem;
    auto linhasLote = CarregarEntidades<INotaFiscalItemLoteEx>("NotaFiscalItemLoteEx", *lotes);
    for (std::size_t i = 0; i < linhasLote.size(); ++i) {
        const auto linha = lotes->LinhaNa(i);
        if (auto it = estoque.find(linha.AsInteger("lote_novo_id")); it != estoque.end())
            linhasLote[i]->SetLote(it->second);
        lotesPorItem.emplace(linha.AsInteger("nota_fiscal_item_id"), linhasLote[i]);
    }

    for (std::size_t i = 0; i < itens.size(); ++i) {
        const auto linha = dados->LinhaNa(i);
        auto& item = itens[i];
        if (ProdutoVazio(tipo)) {
            item->SetProduto(Cast<IProduto>(TFactory::CreateEntity("Produto")));
        } else {
            auto p = produto(linha.AsInteger("produto_id"));
            if (!p && tipo == TTipoNota::tnComplementar)
                p = Cast<IProduto>(TFactory::CreateEntity("Produto"));
            item->SetProduto(p);
        }
        item->SetCfop(carga.Cfop(linha.AsString("cfop")));
        auto [de, ate] = lotesPorItem.equal_range(item->GetNotaFiscalItemId());
        for (auto it = de; it != ate; ++it) item->AdicionarLote(it->second);
        nota.AdicionarItem(item);
    }
}

void TNotaFiscalItemLoteExDao::Carregar(INotaFiscalItemEx& item) {
    const auto nota = item.GetNotaFiscalEx();
    const int notaId = nota ? nota->GetNotaFiscalId() : 0;
    const int filialId = nota ? FilialDe(*nota) : 0;
    auto dados = dmGerente().AbreDataSetLocal(kSelectLotesItem,
                                              {item.GetNotaFiscalItemId(), notaId, filialId});
    auto lotes = CarregarEntidades<INotaFiscalItemLoteEx>("NotaFiscalItemLoteEx", *dados);
    for (std::size_t i = 0; i < lotes.size(); ++i) {
        const auto linha = dados->LinhaNa(i);
        lotes[i]->SetLote(
            TLoteExDao::Carregar(linha.AsInteger("lote_novo_id"), linha.AsInteger("filial_id")));
        item.AdicionarLote(lotes[i]);
    }
}

void TNotaFiscalExLocalEntregaDao::Carregar(INotaFiscalEx& nota) {
    auto& venda = dynamic_cast<INotaFiscalVendaConsumidor&>(nota);
    auto dados =
        dmGerente().AbreDataSetLocal(kSelectLocalEntrega, {nota.GetNotaFiscalId(), FilialDe(nota)});
    venda.SetLocalEntrega(
        CarregarEntidade<INotaFiscalLocalEntrega>("NotaFiscalLocalEntrega", *dados));
}

}  // namespace zel

/*
 * The kSelect forms end in a where on :nota_fiscal_id and :filial_id, for one document. The
 * kColunas forms and ColunasLotesNota give only the select list, or, for cards, also a fixed from
 * and where, so a block read can supply its own keys. The product, barcode, totaliser, stock lot
 * and XML statements carry no document filter. Strings built from a property table are
 * function-local statics, built on first call.
 */
#pragma once

#include <string>

#include "fiscal/nota_fiscal_item_lote_ex.h"
#include "fiscal/total_fisc.h"
#include "framework/data/mapeador_colunas.h"

// The statements that load a document, kept together so that reading one
// document and reading a block of documents ahead select the same columns.
// Where the suite's other programs share a statement's text it is kept as
// written (header, items, lots of an item, payments, cards, delivery place,
// products, barcodes); where the text is this system's own, the select list
// comes from the entity's property table, plus the keys the load joins by.
namespace zel::consultas_nota {

// status_nfe comes back as "F" when it is empty, and also when it is NULL, since the comparison is
// then not true. The first two columns are the document keys, so the header rows of a block can be
// grouped with nothing added.
inline const std::string kColunasCabecalho =
    " Select \r\n   nota_fiscal_id, \r\n   filial_id, \r\n   data_emissao, \r\n"
    "   data_saida_entrada, \r\n   hora_saida, \r\n   entrada_saida, \r\n   cfop, \r\n"
    "   serie, \r\n   subserie, \r\n   num_nota, \r\n   modelo, \r\n   cnpj_emit, \r\n"
    "   inscr_emit, \r\n   razao_emit, \r\n   cnpj_dest, \r\n   inscr_dest, \r\n"
    "   razao_dest, \r\n   base_calc_icms, \r\n   valor_icms, \r\n"
    "   base_calc_icms_subst, \r\n   valor_icms_subst, \r\n   total_produtos, \r\n"
    "   valor_frete, \r\n   valor_seguro, \r\n   outras_depesas, \r\n   total_ipi, \r\n"
    "   total_nota, \r\n   total_desconto, \r\n   razao_transp, \r\n   frete_conta, \r\n"
    "   placa_veiculo, \r\n   uf_transp, \r\n   cnpj_transp, \r\n   ender_transp, \r\n"
    "   cidade_transp, \r\n   uf_veiculo, \r\n   inscr_trans, \r\n   quant, \r\n"
    "   especie, \r\n   marca, \r\n   numero, \r\n   peso_bruto, \r\n   peso_liqui, \r\n"
    "   dados_adicionais, \r\n   conferida, \r\n   uf_cidade_transp, \r\n   chave, \r\n"
    "   num_recibonfe, \r\n   proto_nfe, \r\n   tipo_nota, \r\n   mod_frete, \r\n"
    "   cancelada, \r\n   data_cancelamento, \r\n   total_produtos_bruto, \r\n"
    "   if(status_nfe <> \"\", status_nfe, \"F\") as status_nfe, \r\n   danfe_emitido, \r\n"
    "   fornece_id, \r\n   clientes_id, \r\n   empresa_id, \r\n   filial_id_trans, \r\n"
    "   tipo_danfe, \r\n   calc_icms_frete, \r\n   calc_icms_seguro, \r\n"
    "   calc_icms_outras, \r\n   perc_icms_frete, \r\n   perc_icms_seguro, \r\n"
    "   perc_icms_outras, \r\n   imp_princ_ativo, \r\n   ambiente_nfe, \r\n"
    "   tipo_dacte, \r\n   numlanc, \r\n   tot_trib, \r\n   ind_presenca, \r\n"
    "   data_hora_contingencia, \r\n   motivo_contingencia, \r\n   deducao_issqn, \r\n"
    "   base_calc_issqn, \r\n   valor_issqn, \r\n   data_protocolo, \r\n"
    "   tipo_emissao, \r\n   tempo_envio, \r\n   proto_canc_nfe, \r\n   digest_value, \r\n"
    "   total_taxa_entrega, \r\n   tipo_pagto";
inline const std::string kSelectCabecalho =
    kColunasCabecalho +
    "\r\n from \r\n   nota_fiscal \r\n where \r\n"
    "   nota_fiscal_id = :nota_fiscal_id and filial_id = :filial_id ";

// The item list carries no nota_fiscal_id. A block read that groups items by document has to add
// that column, and LinhasAntecipadas can leave it out of the rows it hands back.
inline const std::string kColunasItens =
    " select \r\n   nota_fiscal_item_id, \r\n   produto_id, \r\n   cod_produto, \r\n"
    "   st, \r\n   csosn, \r\n   origem, \r\n   unid, \r\n   quant, \r\n   valor_unit, \r\n"
    "   valor_total, \r\n   aliq_icms, \r\n   desc_val, \r\n   desc_per1, \r\n"
    "   desc_per2, \r\n   base_calc_icms, \r\n   base_calc_icms_sub, \r\n   repasse, \r\n"
    "   substituicao_tributaria, \r\n   iva, \r\n   cfop, \r\n   aliq_icms_sub, \r\n"
    "   valor_icms, \r\n   valor_icms_sub, \r\n   valor_ipi, \r\n   perc_reducao_icms, \r\n"
    "   perc_reducao_icms_st, \r\n   perc_desc, \r\n   aliq_ipi, \r\n   cstcofins, \r\n"
    "   base_calc_cofins, \r\n   aliq_cofins, \r\n   valor_cofins, \r\n   cstpis, \r\n"
    "   base_calc_pis, \r\n   aliq_pis, \r\n   valor_pis, \r\n   ncm, \r\n"
    "   base_calc_icms_sub_ret, \r\n   valor_icms_sub_ret, \r\n   descricao, \r\n"
    "   gtin14, \r\n   valor_frete, \r\n   valor_seguro, \r\n   valor_outras, \r\n"
    "   num_item, \r\n   tot_trib, \r\n   perc_aplic_calc_credito, \r\n"
    "   valor_cred_icms, \r\n   perc_devolucao, \r\n   base_calc_issqn, \r\n"
    "   aliq_issqn, \r\n   valor_issqn, \r\n   cod_lista_servicos_issqn, \r\n"
    "   cod_trib_municipio_issqn, \r\n   ind_exigibilidade_issqn, \r\n"
    "   ind_inc_fiscal_issqn, \r\n   cest, \r\n   deducao_issqn, \r\n   servico ";
// A NULL apagado makes the comparison unknown, so only items whose apagado is non-null and not "S"
// come back; the same holds for the delivery place and the payments below.
inline const std::string kSelectItens =
    kColunasItens +
    "\r\n from \r\n   nota_fiscal_item \r\n where \r\n"
    "   nota_fiscal_id = :nota_fiscal_id and filial_id = :filial_id and apagado <> \"S\"";

// This needs the item id as well as the document pair, so reading a document's lots this way takes
// one statement per item. SelectLotesNota reads them all with one.
inline const std::string kSelectLotesItem =
    " select \r\n   nota_fiscal_item_lote_id, \r\n   filial_id, \r\n   lote_novo_id, \r\n"
    "   qtde \r\n from \r\n   nota_fiscal_item_lote \r\n where \r\n"
    "   nota_fiscal_item_id = :nota_fiscal_item_id and \r\n"
    "   nota_fiscal_id = :nota_fiscal_id and \r\n   filial_id = :filial_id ";

// The lot lines of a whole document (one statement for all its items): the
// columns the lot line maps, and the keys the load then joins them by.
inline const std::string& ColunasLotesNota() {
    // The lot columns follow TNotaFiscalItemLoteEx's property table and change with it. C++ runs
    // this initialisation only once, even when several threads make the first call.
    static const std::string colunas = " select " +
                                       ColunasMapeadas(TNotaFiscalItemLoteEx::StaticProperties()) +
                                       ", filial_id, lote_novo_id, nota_fiscal_item_id ";
    return colunas;
}
inline const std::string& SelectLotesNota() {
    static const std::string sql =
        ColunasLotesNota() +
        "from nota_fiscal_item_lote where nota_fiscal_id = :nota_fiscal_id and "
        "filial_id = :filial_id ";
    return sql;
}

inline const std::string kColunasLocalEntrega =
    " select \r\n   logradouro, \r\n   numero, \r\n   complemento, \r\n   bairro, \r\n"
    "   cod_municipio_ibge, \r\n   municipio, \r\n   UF ";
inline const std::string kSelectLocalEntrega =
    kColunasLocalEntrega +
    "\r\n from \r\n   nota_fiscal_local_entrega \r\n where \r\n"
    "   nota_fiscal_id = :nota_fiscal_id and \r\n"
    "   filial_id = :filial_id and apagado <> \"S\" ";
// Unlike the items, the payment list opens with nota_fiscal_id and filial_id, so the payment rows
// of a block can be grouped by document as they are.
inline const std::string kColunasPgtos =
    " select \r\n   nota_fiscal_id, \r\n   filial_id, \r\n   nota_fiscal_pgtos_id, \r\n   "
    "tipospgto_nfe_id, \r\n   valor, \r\n   valor_pago, \r\n   compoe_total_diario \r\n";
inline const std::string kSelectPgtos =
    kColunasPgtos +
    " from \r\n   nota_fiscal_pgtos \r\n where \r\n   nota_fiscal_id = :nota_fiscal_id and \r\n   "
    "filial_id = :filial_id and apagado <> \"S\" ";

// The card rows carry both ids, so a block needs no extra column.
inline const std::string kColunasCartao =
    "SELECT  filial_id,  nota_fiscal_id,  nota_fiscal_pgtos_id,  tipospgto_nfe_id,  "
    "tipo_integracao,  nsu,  bandeira,  cnpj_credenciadora,  solucao_tef_id,  credenc_tef_id,  "
    "status_credenc_tef FROM  nota_fiscal_pgtos_cartao WHERE  apagado = \"N\"";
// Only an apagado of exactly "N" passes here, a stricter test than the <> "S" of the other tables.
// The key conditions follow the fixed where with AND.
inline const std::string kSelectCartao =
    kColunasCartao + "  AND filial_id = :filial_id AND nota_fiscal_id = :nota_fiscal_id";

// The where on produto.apagado is already open, so a product filter must start with and. The
// cest.apagado test sits inside the join, so a product whose CEST row is deleted still comes back,
// with cod_cest "". The same happens with no CEST, and desc_principio is "" with no active
// ingredient.
inline const std::string kSelectProduto =
    " select produto.produto_id, produto.descricao, produto.barras,  produto.qt_fr, "
    "produto.controla_validade, produto.preco_vnd,  produto.sittr, produto.unidade, "
    "produto.lista, produto.ncm,  produto.cstpis, produto.cstcofins, produto.totfisc, "
    "produto.tipo,  produto.classe_produto, produto.grupo_id, produto.preco_cmp_un,  "
    "produto.preco_cmp, produto.margem, produto.margem2, produto.preco2,  "
    "produto.margem3, produto.preco3, produto.inativo, produto.desconto,  "
    "produto.csosn, coalesce(pa.descricao, \"\") as desc_principio,  produto.gtin14, "
    "produto.cstpis_ent, produto.cstcofins_ent, produto.tipo_preco,  produto.ipi, "
    "produto.dt_ult_agendamento_preco, produto.grupo_precos_id, "
    "coalesce(cest.codigo,\"\") as cod_cest   from produto  left join principio_ativo "
    "pa on (produto.principio_ativo_id = pa.principio_ativo_id)  left join cest on "
    "(produto.cest_id = cest.cest_id and cest.apagado = \"N\")  where produto.apagado "
    "<> \"S\" ";
// As with the product statement, its where is already open, so any product filter starts with and.
inline const std::string kSelectBarras =
    " select   produto_id,   barras  from   barras  where   apagado <> \"S\" ";
inline const std::string& SelectTotalFisc() {
    // This reads the whole totalfisc table in the columns the TTotalFisc property table maps.
    // There is no where, so narrowing it means adding one.
    static const std::string sql =
        "select " + ColunasMapeadas(TTotalFisc::StaticProperties()) + " from totalfisc";
    return sql;
}
// lote_novo.* returns every column the table has rather than a fixed list, and again there is no
// where.
inline const std::string kSelectLotesEstoque = "select lote_novo.* from lote_novo";

inline const std::string kSelectXml = "select xml from xml_nfe";

}  // namespace zel::consultas_nota

#include "documento_nfe/leitura_itens_nfe.h"

#include <stdexcept>
#include <string>

#include "fiscal/nota_fiscal_item_lote_ex_intf.h"
#include "framework/entity/typed_list.h"

namespace zel {

namespace {

TTipoProdutoNFe TipoProduto(TTipoProduto tipo) {
    switch (tipo) {
        case TTipoProduto::tpProduto:
            return TTipoProdutoNFe::tpProduto;
        case TTipoProduto::tpServico:
            return TTipoProdutoNFe::tpServico;
        case TTipoProduto::tpConsumo:
            return TTipoProdutoNFe::tpConsumo;
        default:
            return TTipoProdutoNFe::tpOutros;
    }
}

void LerIcms(const INotaFiscalItemEx& item, ItemNFe& r) {
    r.Cst = item.GetCst();
    r.Csosn = item.GetCsosn();
    r.Origem = item.GetOrigem();
    r.BaseCalcIcms = item.GetBaseCalcIcms();
    r.AliqIcms = item.GetAliqIcms();
    r.ValorIcms = item.GetValorIcms();
    r.PercReducaoIcms = item.GetPercReducaoIcms();
    r.Iva = item.GetIva();
    r.PercReducaoIcmsSt = item.GetPercReducaoIcmsSt();
    r.BaseCalcIcmsSub = item.GetBaseCalcIcmsSub();
    r.AliqIcmsSub = item.GetAliqIcmsSub();
    r.SubstituicaoTributaria = item.GetSubstituicaoTributaria();
    r.Base_Calc_Icms_Sub_Ret = item.GetBase_Calc_Icms_Sub_Ret();
    r.Valor_Icms_Sub_Ret = item.GetValor_Icms_Sub_Ret();
    r.PercCredSN = item.GetPercCredSN();
    r.ValCredICMSSN = item.GetValCredICMSSN();
    // The list's ordinal is what the layout's modBCST means (0 fixed price,
    // 1 negative, 2 positive, 3 neutral list, 4 added-value margin).
    r.ListaOrdinal = static_cast<int>(item.GetLista());
}

void LerPisCofinsIssqn(const INotaFiscalItemEx& item, ItemNFe& r) {
    r.CstPis = item.GetCstPis();
    r.CstCofins = item.GetCstCofins();
    r.BaseCalcPis = item.GetBaseCalcPis();
    r.AliqPis = item.GetAliqPis();
    r.ValorPis = item.GetValorPis();
    r.BaseCalcCofins = item.GetBaseCalcCofins();
    r.AliqCofins = item.GetAliqCofins();
    r.ValorCofins = item.GetValorCofins();
    r.BaseCalcISSQN = item.GetBaseCalcISSQN();
    r.AliqISSQN = item.GetAliqISSQN();
    r.ValorISSQN = item.GetValorISSQN();
    r.ValorDeducoesISSQN = item.GetValorDeducoesISSQN();
    r.CodigoServicoISSQN = item.GetCodigoServicoISSQN();
    r.CodServicoMunicipioISSQN = item.GetCodServicoMunicipioISSQN();
    r.IndExigibilidadeISSQN = static_cast<int>(item.GetIndExigibilidadeISSQN());
    r.IncentivoFiscalISSQN = item.GetIncentivoFiscalISSQN();
}

}  // namespace

ItemNFe LerItemNFe(const INotaFiscalItemEx& item) {
    ItemNFe r;
    const auto produto = item.GetProduto();
    r.ProdutoAtribuido = produto != nullptr;
    if (produto) {
        r.ProdutoId = produto->GetProduto_Id();
        r.TipoProduto = TipoProduto(produto->GetTipo());
        r.PrecoVndProduto = produto->GetPrecoVnd();
    }
    r.CodProduto = item.GetCodProduto();
    r.Descricao = item.GetDescricao();
    r.Unid = item.GetUnid();
    r.Ncm = item.GetNcm();
    r.CEST = item.GetCEST();
    r.Gtin14 = item.GetGtin14();
    const auto cfop = item.GetCfop();
    r.CfopAtribuido = cfop != nullptr;
    if (cfop) r.CfopCodigo = cfop->GetCodigo();

    r.Quant = item.GetQuant();
    r.ValorUnit = item.GetValorUnit();
    r.ValorTotal = item.GetValorTotal();
    r.DescVal = item.GetDescVal();
    r.ValorFrete = item.GetValorFrete();
    r.ValorSeguro = item.GetValorSeguro();
    r.ValorOutras = item.GetValorOutras();
    r.TotTrib = item.GetTotTrib();
    LerIcms(item, r);
    LerPisCofinsIssqn(item, r);

    for (const auto& linha : Itens<INotaFiscalItemLoteEx>(item.GetLotes())) {
        LoteItemNFe l;
        l.Qtde = linha->GetQtde();
        if (const auto lote = linha->GetLote()) {
            l.Lote = lote->GetLote();
            l.Fabricacao = lote->GetFabricacao();
            l.Validade = lote->GetValidade();
        }
        r.Lotes.push_back(std::move(l));
    }
    return r;
}

std::vector<ItemNFe> LerItensNFe(const INotaFiscalEx& nota) {
    std::vector<ItemNFe> itens;
    const auto lista = Itens<INotaFiscalItemEx>(nota.GetItens());
    itens.reserve(static_cast<std::size_t>(lista.Count()));
    for (const auto& item : lista) {
        // A quantity stored NULL reads 0: no sale was issued with it, and
        // signing it would change the item and the total.
        if (item->GetQuant() <= 0)
            throw std::runtime_error("O item " + std::to_string(item->GetNumItem()) + " (código " +
                                     item->GetCodProduto() + ") tem quantidade " +
                                     std::to_string(item->GetQuant()) +
                                     " gravada (nula ou não positiva): o documento não foi "
                                     "reassinado.");
        itens.push_back(LerItemNFe(*item));
    }
    return itens;
}

}  // namespace zel

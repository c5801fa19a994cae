// A line's tax recomputation: the suite's fixed rules around the tax
// engine's answer.

#include "branch/filial_intf.h"
#include "fiscal/nota_fiscal_ex_intf.h"
#include "fiscal/nota_fiscal_item_ex.h"
#include "fiscal/produto_intf.h"
#include "fiscal/tributacao_ex.h"
#include "framework/core/errors.h"
#include "framework/data/dm_gerente.h"
#include "framework/entity/factory.h"
#include "framework/util/sql_texto.h"
#include "framework/util/texto.h"
#include "registers/cfop_dao.h"
#include "registers/operacao_fiscal_helper.h"

namespace zel {

namespace {

// The ICMS rate of the product's fiscal totaliser.
Currency AliquotaDoTotalizador(int produtoId) {
    return dmGerente()
        .ExecuteScalarLocal(
            "select\r\n coalesce(t.icms, 0) as icms\r\nfrom\r\n produto p\r\njoin "
            "totalfisc t on\r\n p.totfisc = t.totalizador\r\nwhere\r\n "
            "p.produto_id = :pid",
            Variant(Currency()), {produtoId})
        .AsCurrency();
}

}  // namespace

void TNotaFiscalItemEx::RecalcularImpostos() {
    const auto nota = FNota.lock();
    if (!nota) throw Exception("Item sem associação com uma nota fiscal!");
    const IProduto& produto = ProdutoObrigatorio();
    const TTipoNota tipo = nota->GetTipoNota();

    if (TOperacaoFiscalHelper::ObterOperacaoFixa(tipo)) {
        // The operation's calculation belongs to the wider suite; asking the
        // factory for it is what tells the caller so.
        TFactory::CreateEntity("CalculoImpostoOutrasOper");
        throw Exception("O cálculo de impostos por operação fiscal não faz parte deste sistema.");
    }

    const auto serie = nota->GetSerieOp();
    if (!serie) return;
    // Known before anything changes, so that a line is never left half done.
    if (!TTributacaoEx::TemMotor()) throw EUnregistredEntity("TributacaoEx");
    const auto filial = nota->GetFilial();
    if (!filial) throw Exception("Nota fiscal sem filial.");
    const bool simples = filial->GetRegimeTrib() == TRegimeTrib::rtSimplesNacional;
    const bool enquadrado = TTributacaoEx::EnquadradoST(filial->GetFilialId());
    const std::string origem = GetOrigem();
    const auto R = ArredondarCentavos;

    // 1. Tax situation.
    bool mudou = false;
    if (enquadrado && tipo != TTipoNota::tnVendaEmpresa &&
        tipo != TTipoNota::tnVendaEmpresaCliente) {
        if (!simples && GetCst() != origem + "40") {
            FCst = origem + "60";
            mudou = true;
        } else if (simples && GetCsosn() != "400") {
            FCsosn = "500";
            mudou = true;
        }
    }
    if (!mudou && !serie->GetCST().empty()) FCst = origem + serie->GetCST();
    if (!serie->GetCSTPis().empty()) FCstPis = serie->GetCSTPis();
    if (!serie->GetCSTCofins().empty()) FCstCofins = serie->GetCSTCofins();

    // 2. Prices, back to what they were before retained ST was added.
    const bool calcSt = serie->GetCalcSubstTrib();
    FValorUnit = R(FValorUnit);
    FValorTotal = R(FValorTotal);
    if (calcSt) {
        if (FValorUnitSalvo != Currency()) FValorUnit = FValorUnitSalvo;
        if (FValorTotalSalvo != Currency()) FValorTotal = FValorTotalSalvo;
    }

    // 3. The engine, given the restored price: a price that already holds
    // retained ST would be taxed again at every recomputation.
    const TEntradaTrib entrada{FQuant,           FValorUnit,       GetValorFrete(),
                               GetValorSeguro(), GetValorOutras(), GetDescVal()};
    const TResultTrib r = TTributacaoEx::Calcular(*this, entrada);
    const std::string cst = GetCst();
    const std::string c2 = cst.size() >= 3 ? cst.substr(1, 2) : "";
    const std::string csosn = GetCsosn();

    // 4. CFOP of a sale in ST.
    if (tipo == TTipoNota::tnVenda && enquadrado &&
        ((!simples && cst != origem + "40") || (simples && csosn != "400")))
        FCfop = TCFOPDao::ObterPorCodigo(nota->IsInterestadual() ? "6.403" : "5.403");

    // 5. and 6. ICMS.
    const bool retido = simples ? csosn == "500" : c2 == "60";
    FAliqIcms = tipo == TTipoNota::tnDevolCliente ? AliquotaDoTotalizador(produto.GetProduto_Id())
                                                  : r.AliqIcms;
    if (!calcSt && retido) FAliqIcms = Currency();
    if (FAliqIcms > Currency()) {
        if (tipo == TTipoNota::tnDevolCliente) {
            FBaseCalcIcms = FValorTotal;
            FValorIcms = R(FAliqIcms * FValorTotal / Currency::FromInteger(100));
            FPercReducaoIcms = Currency();
        } else {
            FBaseCalcIcms = R(r.BaseIcms);
            FValorIcms = R(r.ValorIcms);
            FPercReducaoIcms = r.PercReducaoIcms;
        }
    } else {
        FBaseCalcIcms = FValorIcms = FPercReducaoIcms = Currency();
    }

    // 7. and 8. ST.
    const bool comSt = simples ? TextoNaLista(csosn, {"201", "202", "900"})
                               : TextoNaLista(c2, {"10", "30", "70", "90"});
    const auto zerarSt = [this] {
        FPercReducaoIcmsSt = FAliqIcmsSub = FBaseCalcIcmsSub = FValorIcmsSub =
            FSubstituicaoTributaria = FIva = Currency();
    };
    if (comSt) {
        FPercReducaoIcmsSt = r.PercReducaoSt;
        FAliqIcmsSub = r.AliqIcmsSt;
        FBaseCalcIcmsSub = R(r.BaseIcmsSt);
        FValorIcmsSub = R(r.ValorIcmsSt);
        FSubstituicaoTributaria = simples ? FValorIcmsSub - FValorIcms : R(r.ValorSt);
        FIva = r.Iva;
        FBase_Calc_Icms_Sub_Ret = FValor_Icms_Sub_Ret = Currency();
    } else if (retido) {
        FBaseCalcIcms = FValorIcms = Currency();
        zerarSt();
        FBase_Calc_Icms_Sub_Ret = R(r.BaseIcmsSt);
        FValor_Icms_Sub_Ret = R(r.ValorSt);
        if (calcSt) {
            FValorUnitSalvo = FValorUnit;
            FValorTotalSalvo = FValorTotal;
            FValorTotal += FValor_Icms_Sub_Ret;
            // A line without quantity keeps its unit price.
            if (FQuant > 0) FValorUnit = FValorTotal / Currency::FromInteger(FQuant);
        }
    } else {
        zerarSt();
        FBase_Calc_Icms_Sub_Ret = FValor_Icms_Sub_Ret = Currency();
    }

    // 9. PIS, COFINS and the Simples credit, as calculated.
    FBaseCalcPis = r.BasePis;
    FAliqPis = r.AliqPis;
    FValorPis = r.ValorPis;
    FBaseCalcCofins = r.BaseCofins;
    FAliqCofins = r.AliqCofins;
    FValorCofins = r.ValorCofins;
    const bool credito = csosn == "101" || csosn == "201";
    FPercCredSN = credito ? r.PercCredSN : Currency();
    FValCredICMSSN = credito ? R(r.ValCredSN) : Currency();

    // 10. CEST of a line in ST.
    const bool cest = FSubstituicaoTributaria > Currency() ||
                      (simples ? TextoNaLista(csosn, {"201", "202", "203", "500"})
                               : TextoNaLista(c2, {"10", "30", "60", "70"}));
    FCEST = cest ? produto.GetCEST() : "";
}

}  // namespace zel

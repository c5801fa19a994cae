#include "fiscal/nota_fiscal_item_ex.h"

#include "fiscal/nota_fiscal_ex_intf.h"
#include "fiscal/tributacao_ex.h"
#include "framework/core/errors.h"
#include "framework/core/numeros.h"
#include "framework/util/sql_texto.h"

namespace zel {

TIndicadorExigibilidadeISSQN IndExigibilidadeDoCodigo(const std::optional<std::string>& codigo) {
    const auto v = codigo ? LerNumero<int>(*codigo) : std::nullopt;
    constexpr int kUltimo = static_cast<int>(
        TIndicadorExigibilidadeISSQN::ieissqnExigibilidadeSuspensaProcessoAdministrativo);
    if (!v || *v < 0 || *v > kUltimo) return TIndicadorExigibilidadeISSQN::ieissqnNaoSeAplica;
    return static_cast<TIndicadorExigibilidadeISSQN>(*v);
}

TNotaFiscalItemEx::~TNotaFiscalItemEx() {
    // The lots go first, as the suite's line did.
    try {
        FLotes->Clear();
    } catch (...) {
    }
}

const IProduto& TNotaFiscalItemEx::ProdutoObrigatorio() const {
    if (!FProduto) throw Exception("Item da nota fiscal sem produto.");
    return *FProduto;
}

bool TNotaFiscalItemEx::RegimeSimples() const {
    const auto nota = FNota.lock();
    const auto filial = nota ? nota->GetFilial() : nullptr;
    if (!filial) return false;
    const auto r = filial->GetRegimeTrib();
    return r == TRegimeTrib::rtSimplesNacional || r == TRegimeTrib::rtSimplesNacionalVendaExcedida;
}

Currency TNotaFiscalItemEx::GetValorUnit() const {
    const auto nota = FNota.lock();
    if (nota && nota->GetTipoNota() == TTipoNota::tnDevolForn) return FValorUnit;
    return ArredondarCentavos(FValorUnit);
}

int TNotaFiscalItemEx::GetProdutoId() const {
    return FProdutoId != 0 ? FProdutoId : ProdutoObrigatorio().GetProduto_Id();
}
std::string TNotaFiscalItemEx::GetDescricao() const {
    return !FDescricao.empty() ? FDescricao : ProdutoObrigatorio().GetDescricao();
}
std::string TNotaFiscalItemEx::GetCst() const {
    return !FCst.empty() ? FCst : ProdutoObrigatorio().GetSitTr();
}
std::string TNotaFiscalItemEx::GetOrigem() const {
    if (!FOrigem.empty()) return FOrigem;
    const std::string sitTr = ProdutoObrigatorio().GetSitTr();
    return sitTr.substr(0, sitTr.empty() ? 0 : 1);
}
std::string TNotaFiscalItemEx::GetUnid() const {
    return !FUnid.empty() ? FUnid : ProdutoObrigatorio().GetUnidade();
}
Currency TNotaFiscalItemEx::GetDescVal() const {
    return ArredondarCentavos(FDescVal);
}
Currency TNotaFiscalItemEx::GetValorIcms() const {
    return ArredondarCentavos(FValorIcms);
}
Currency TNotaFiscalItemEx::GetValorIcmsSub() const {
    return ArredondarCentavos(FValorIcmsSub);
}
Currency TNotaFiscalItemEx::GetValorIpi() const {
    return ArredondarCentavos(FValorIpi);
}
std::string TNotaFiscalItemEx::GetCsosn() const {
    if (!RegimeSimples()) return "";
    return !FCsosn.empty() ? FCsosn : ProdutoObrigatorio().GetCsosn();
}

namespace {
// CST of PIS/COFINS of a line stored without one: the product's on an exit
// document; on an entry document by the branch's regime.
std::string CstSemValor(const INotaFiscalEx* nota, const IProduto& produto, bool pis) {
    if (!nota || nota->GetTipoOperacao() == TTipoOperacao::toSaida)
        return pis ? produto.GetCstPis() : produto.GetCstCofins();
    const auto filial = nota->GetFilial();
    const TRegimeTrib regime = filial ? filial->GetRegimeTrib() : TRegimeTrib::rtNenhum;
    switch (regime) {
        case TRegimeTrib::rtLucroPresumido:
            return "70";
        case TRegimeTrib::rtSimplesNacional:
        case TRegimeTrib::rtSimplesNacionalVendaExcedida:
            return "99";
        default:
            return pis ? produto.GetCstPisEnt() : produto.GetCstCofinsEnt();
    }
}
}  // namespace

std::string TNotaFiscalItemEx::GetCstPis() const {
    if (!FCstPis.empty()) return FCstPis;
    return CstSemValor(FNota.lock().get(), ProdutoObrigatorio(), true);
}
std::string TNotaFiscalItemEx::GetCstCofins() const {
    if (!FCstCofins.empty()) return FCstCofins;
    return CstSemValor(FNota.lock().get(), ProdutoObrigatorio(), false);
}
std::string TNotaFiscalItemEx::GetNcm() const {
    return !FNcm.empty() ? FNcm : ProdutoObrigatorio().GetNcm();
}
std::string TNotaFiscalItemEx::GetGtin14() const {
    return !FGtin14.empty() ? FGtin14 : ProdutoObrigatorio().GetGtin14();
}
Currency TNotaFiscalItemEx::GetValorFrete() const {
    return ArredondarCentavos(FValorFrete);
}
Currency TNotaFiscalItemEx::GetValorSeguro() const {
    return ArredondarCentavos(FValorSeguro);
}
Currency TNotaFiscalItemEx::GetValorOutras() const {
    return ArredondarCentavos(FValorOutras);
}
TListaMedicamento TNotaFiscalItemEx::GetLista() const {
    return ProdutoObrigatorio().GetLista();
}
std::string TNotaFiscalItemEx::GetGenero() const {
    return ProdutoObrigatorio().GetNcm().substr(0, 2);
}

int TNotaFiscalItemEx::AdicionarLote(const std::shared_ptr<INotaFiscalItemLoteEx>& lote) {
    lote->SetNotaFiscalItem(std::dynamic_pointer_cast<INotaFiscalItemEx>(shared_from_this()));
    return FLotes->Add(lote);
}

bool TNotaFiscalItemEx::PossuiSubstituicaoTributaria() const {
    if (FSubstituicaoTributaria > Currency()) return true;
    const auto nota = FNota.lock();
    const auto filial = nota ? nota->GetFilial() : nullptr;
    if (!filial) return false;
    if (filial->GetRegimeTrib() != TRegimeTrib::rtSimplesNacional) {
        const std::string cst = GetCst();
        const std::string c2 = cst.size() >= 3 ? cst.substr(1, 2) : "";
        return c2 == "10" || c2 == "30" || c2 == "60" || c2 == "70";
    }
    const std::string csosn = GetCsosn();
    return csosn == "201" || csosn == "202" || csosn == "203" || csosn == "500";
}

std::string TNotaFiscalItemEx::OrigemConfiguracaoST() const {
    const auto nota = FNota.lock();
    if (!nota) return "";
    const auto config = TTributacaoEx::ConfiguracaoST(
        GetProdutoId(), ProdutoObrigatorio().GetGrupoId(), nota->GetUfDest(), GetLista());
    return config && config->DoGrupo ? " (Configurações no grupo)" : "";
}

bool TNotaFiscalItemEx::GetIsItemICMS() const {
    return ProdutoObrigatorio().GetTipo() != TTipoProduto::tpServico;
}

bool TNotaFiscalItemEx::AcrescentarValor(Currency valor) {
    const bool icms = GetIsItemICMS();
    if (icms)
        FValorFrete += valor;
    else
        FValorOutras += valor;
    FValorTotal += valor;
    return icms;
}

}  // namespace zel

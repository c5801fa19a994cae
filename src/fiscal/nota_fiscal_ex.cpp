#include "fiscal/nota_fiscal_ex.h"

#include <algorithm>

#include "branch/filial_config_nfe_helper.h"
#include "branch/nfe_contingencia_svc_helper.h"
#include "fiscal/nota_fiscal_item_ex_helper.h"
#include "framework/codemaps/map_types_nota_fiscal_ex.h"
#include "framework/core/errors.h"
#include "framework/core/numeros.h"
#include "framework/core/texto_ascii.h"
#include "framework/util/texto.h"
#include "framework/util/validacao.h"

namespace zel {

namespace {

[[noreturn]] void Abstrato() {
    throw Exception("Abstract Error");
}

}  // namespace

TDateTime HoraDoTexto(const std::optional<std::string>& texto) {
    if (!texto) return TDateTime();
    // "hh:mm" or "hh:mm:ss", each part one or two digits and in range.
    std::string_view t = Aparar(*texto);
    int partes[3] = {0, 0, 0};
    int n = 0;
    while (true) {
        if (n == 3) return TDateTime();
        const std::size_t fim = t.find(':');
        const std::string_view parte = t.substr(0, fim);
        const auto v = LerNumero<int>(parte);
        // Digits only: a sign ("-3", "+3") is no hour of the day.
        const bool digitos =
            std::all_of(parte.begin(), parte.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (parte.empty() || parte.size() > 2 || !v || !digitos) return TDateTime();
        partes[n++] = *v;
        if (fim == std::string_view::npos) break;
        t.remove_prefix(fim + 1);
    }
    if (n < 2 || partes[0] > 23 || partes[1] > 59 || partes[2] > 59) return TDateTime();
    return TDateTime((partes[0] * 3600.0 + partes[1] * 60.0 + partes[2]) / 86400.0);
}

int AmbienteDoCodigo(const std::optional<std::string>& texto) {
    const auto v = texto ? LerNumero<int>(*texto) : std::nullopt;
    return TMapTypesNotaFiscalEx::AmbienteNFe(v.value_or(0));
}

int TipoPagtoDoTexto(const std::optional<std::string>& texto) {
    const auto v = texto ? LerNumero<int>(*texto) : std::nullopt;
    return v.value_or(2);
}

int ModalidadeFreteDoTexto(const std::optional<std::string>& texto) {
    if (!texto || texto->empty()) return 9;
    switch ((*texto)[0]) {
        case '0':
            return 0;
        case '1':
            return 1;
        case '2':
            return 2;
        default:
            return 9;
    }
}

TStatusNfe StatusNfeDaLetra(const std::optional<std::string>& texto) {
    return TMapTypesNotaFiscalEx::LetraParaStatusNfe(texto.value_or(""));
}

TNotaFiscalEx::TNotaFiscalEx() {
    FIndPresenca = 9;
    // A document made while the authority's contingency is open is issued in it.
    const ContingenciaSefaz c = TNFeContingenciaSVCHelper::ContingenciaAberta();
    if (c.Inicio.Value() > 0 && !c.Motivo.empty()) {
        FDataHoraContingencia = c.Inicio;
        FMotivoContingencia = c.Motivo;
    } else {
        FDataHoraContingencia = TDateTime();
        FMotivoContingencia.clear();
    }
}

TTipoOperacao TNotaFiscalEx::GetTipoOperacao() const {
    switch (FTipoNota) {
        case TTipoNota::tnEntrada:
        case TTipoNota::tnDevolCliente:
        case TTipoNota::tnRecTransf:
        case TTipoNota::tnOutrasOperProdEnt:
        case TTipoNota::tnOutrasOperBensEnt:
            return TTipoOperacao::toEntrada;
        default:
            return TTipoOperacao::toSaida;
    }
}

const IFilial& TNotaFiscalEx::FilialObrigatoria() const {
    if (!FFilial) throw Exception("Nota fiscal sem filial.");
    return *FFilial;
}

// --- Emitter -----------------------------------------------------------------

std::string TNotaFiscalEx::GetCnpjEmit() const {
    return FCnpjEmit.empty() ? FilialObrigatoria().GetCgc() : FCnpjEmit;
}
std::string TNotaFiscalEx::GetInscrEmit() const {
    return FInscrEmit.empty() ? FilialObrigatoria().GetInscr() : FInscrEmit;
}
std::string TNotaFiscalEx::GetRazaoEmit() const {
    if (!FRazaoEmit.empty()) return FRazaoEmit;
    const IFilial& filial = FilialObrigatoria();
    if (FSerieOp && FSerieOp->GetUtilizarNfe() &&
        TFilialConfigNFeHelper::TipoNomeFilialLogica() == 1)
        return filial.GetPsiNomEst();
    return filial.GetNome();
}
int TNotaFiscalEx::GetIdEmit() const {
    return FilialObrigatoria().GetFilialId();
}
std::string TNotaFiscalEx::GetEnderEmit() const {
    return FilialObrigatoria().GetEnder();
}
int TNotaFiscalEx::GetNumEmit() const {
    return FilialObrigatoria().GetNumero();
}
std::string TNotaFiscalEx::GetBairroEmit() const {
    return FilialObrigatoria().GetBairro();
}
std::string TNotaFiscalEx::GetCidadeEmit() const {
    return FilialObrigatoria().GetCidade();
}
std::string TNotaFiscalEx::GetUfEmit() const {
    return FilialObrigatoria().GetUf();
}
std::string TNotaFiscalEx::GetCepEmit() const {
    return FilialObrigatoria().GetCep();
}
std::string TNotaFiscalEx::GetTelefoneEmit() const {
    return FilialObrigatoria().GetTelefone();
}
std::shared_ptr<ICidadeIBGE> TNotaFiscalEx::GetCodMunIBGEEmit() const {
    if (FCodMunIBGEEmitResolvido) return FCodMunIBGEEmitResolvido;
    return FilialObrigatoria().GetCidadeIBGE();
}

// --- Recipient -----------------------------------------------------------------

std::string TNotaFiscalEx::GetCnpjDest() const {
    Abstrato();
}
std::string TNotaFiscalEx::GetInscrDest() const {
    Abstrato();
}
std::string TNotaFiscalEx::GetRazaoDest() const {
    Abstrato();
}
int TNotaFiscalEx::GetIdDest() const {
    Abstrato();
}
std::string TNotaFiscalEx::GetEnderDest() const {
    Abstrato();
}
int TNotaFiscalEx::GetNumDest() const {
    Abstrato();
}
std::string TNotaFiscalEx::GetBairroDest() const {
    Abstrato();
}
std::shared_ptr<ICidadeIBGE> TNotaFiscalEx::GetCodMunIBGEDest() const {
    Abstrato();
}
std::string TNotaFiscalEx::GetCidadeDest() const {
    Abstrato();
}
std::string TNotaFiscalEx::GetUfDest() const {
    Abstrato();
}
std::string TNotaFiscalEx::GetCepDest() const {
    Abstrato();
}
std::string TNotaFiscalEx::GetTelefoneDest() const {
    Abstrato();
}

int TNotaFiscalEx::IndIEDest() const {
    const std::string cnpj = GetCnpjDest();
    const bool cnpjOk = CnpjValido(cnpj, false);
    const bool cpfOk = CpfValido(cnpj, false);
    const std::string ie(Aparar(GetInscrDest()));
    const bool ieSet = !ie.empty();
    if (cpfOk && !ieSet) return 9;
    if (ieSet && (cnpjOk || cpfOk)) return MaiusculasAscii(ie) == "ISENTO" ? 2 : 1;
    return 1;
}

bool TNotaFiscalEx::IsInterestadual() const {
    if (FTipoNota == TTipoNota::tnEntrada)
        return !IguaisSemCaixaAscii(FilialObrigatoria().GetUf(), GetUfEmit());
    return GetUfDest() != GetUfEmit();
}

// --- Totals ----------------------------------------------------------------------

TTotaisNotaFiscal TNotaFiscalEx::GetTotais() const {
    TTotaisNotaFiscal t;
    for (int i = 0; i < FItens->GetCount(); ++i) {
        const auto item = Cast<INotaFiscalItemEx>(FItens->Get(i));
        if (!item) continue;
        const INotaFiscalItemEx& it = *item;
        const auto produto = it.GetProduto();
        const bool servico = produto && produto->GetTipo() == TTipoProduto::tpServico;
        const Currency bruto = it.GetValorUnit() * it.GetQuant();
        const Currency pis = it.GetValorPis(), cofins = it.GetValorCofins();
        t.BaseCalcIcms += it.GetBaseCalcIcms();
        t.ValorIcms += it.GetValorIcms();
        t.BaseCalcIcmsSubst += it.GetBaseCalcIcmsSub();
        t.ValorIcmsSubst += it.GetSubstituicaoTributaria();
        t.TotalProdutos += bruto;
        t.TotalIpi += it.GetValorIpi();
        t.TotalPis += pis;
        t.TotalCofins += cofins;
        t.TotalDesconto += it.GetDescVal();
        t.ValorFrete += it.GetValorFrete();
        t.ValorSeguro += it.GetValorSeguro();
        t.ValorOutrasDesp += it.GetValorOutras();
        t.Base_Calc_Icms_Sub_Ret += it.GetBase_Calc_Icms_Sub_Ret();
        t.Valor_Icms_Sub_Ret += it.GetValor_Icms_Sub_Ret();
        t.TotTrib += it.GetTotTrib();
        t.BaseCalcISSQN += it.GetBaseCalcISSQN();
        t.ValorISSQN += it.GetValorISSQN();
        if (servico) {
            t.TotalServicos += bruto;
            t.TotalDeducoesISSQN += it.GetValorDeducoesISSQN();
            t.TotalPisServ += pis;
            t.TotalCofinsServ += cofins;
        } else {
            t.TotalPisProd += pis;
            t.TotalCofinsProd += cofins;
        }
    }
    t.TotalNota = t.TotalProdutos + t.ValorFrete + t.ValorSeguro + t.ValorOutrasDesp +
                  t.TotalIpi + t.ValorIcmsSubst - t.TotalDesconto;
    return t;
}

Currency TNotaFiscalEx::GetBaseCalcIcms() const {
    return GetTotais().BaseCalcIcms;
}
Currency TNotaFiscalEx::GetValorIcms() const {
    return GetTotais().ValorIcms;
}
Currency TNotaFiscalEx::GetBaseCalcIcmsSubst() const {
    return GetTotais().BaseCalcIcmsSubst;
}
Currency TNotaFiscalEx::GetValorIcmsSubst() const {
    return GetTotais().ValorIcmsSubst;
}
Currency TNotaFiscalEx::GetTotalProdutos() const {
    return GetTotais().TotalProdutos;
}
Currency TNotaFiscalEx::GetTotalIpi() const {
    return GetTotais().TotalIpi;
}
Currency TNotaFiscalEx::GetTotalPis() const {
    return GetTotais().TotalPis;
}
Currency TNotaFiscalEx::GetTotalCofins() const {
    return GetTotais().TotalCofins;
}
Currency TNotaFiscalEx::GetTotalDesconto() const {
    return GetTotais().TotalDesconto;
}
Currency TNotaFiscalEx::GetValorFrete() const {
    return GetTotais().ValorFrete;
}
Currency TNotaFiscalEx::GetValorSeguro() const {
    return GetTotais().ValorSeguro;
}
Currency TNotaFiscalEx::GetValorOutrasDesp() const {
    return GetTotais().ValorOutrasDesp;
}
Currency TNotaFiscalEx::GetTotalNota() const {
    return GetTotais().TotalNota;
}
Currency TNotaFiscalEx::GetBase_Calc_Icms_Sub_Ret() const {
    return GetTotais().Base_Calc_Icms_Sub_Ret;
}
Currency TNotaFiscalEx::GetValor_Icms_Sub_Ret() const {
    return GetTotais().Valor_Icms_Sub_Ret;
}
Currency TNotaFiscalEx::GetTotTrib() const {
    return GetTotais().TotTrib;
}
Currency TNotaFiscalEx::GetTotalServicos() const {
    return GetTotais().TotalServicos;
}
Currency TNotaFiscalEx::GetBaseCalcISSQN() const {
    return GetTotais().BaseCalcISSQN;
}
Currency TNotaFiscalEx::GetValorISSQN() const {
    return GetTotais().ValorISSQN;
}
Currency TNotaFiscalEx::GetTotalDeducoesISSQN() const {
    return GetTotais().TotalDeducoesISSQN;
}
Currency TNotaFiscalEx::GetTotalPisProd() const {
    return GetTotais().TotalPisProd;
}
Currency TNotaFiscalEx::GetTotalPisServ() const {
    return GetTotais().TotalPisServ;
}
Currency TNotaFiscalEx::GetTotalCofinsProd() const {
    return GetTotais().TotalCofinsProd;
}
Currency TNotaFiscalEx::GetTotalCofinsServ() const {
    return GetTotais().TotalCofinsServ;
}

// --- Lists -----------------------------------------------------------------------

int TNotaFiscalEx::AdicionarItem(const std::shared_ptr<INotaFiscalItemEx>& item) {
    auto eu = std::dynamic_pointer_cast<INotaFiscalEx>(shared_from_this());
    item->SetNotaFiscalEx(eu);
    if (!item->GetCfop()) {
        item->SetCfop(TNotaFiscalItemExHelper::CfopPadrao(*item));
        if (!item->GetCfop()) item->SetCfop(FCfop);
    }
    return FItens->Add(item);
}

int TNotaFiscalEx::AdicionarDuplicata(const std::shared_ptr<INotaFiscalDuplicataEx>& duplicata) {
    duplicata->SetNotaFiscalEx(std::dynamic_pointer_cast<INotaFiscalEx>(shared_from_this()));
    return FDuplicatas->Add(duplicata);
}

void TNotaFiscalEx::RecalcularImpostos() {
    for (int i = 0; i < FItens->GetCount(); ++i)
        if (auto item = Cast<INotaFiscalItemEx>(FItens->Get(i))) item->RecalcularImpostos();
}

int TNotaFiscalEx::AdicionarNotaRef(const std::shared_ptr<IBaseIntf>& notaRef) {
    return FNotasRef->Add(notaRef);
}

}  // namespace zel

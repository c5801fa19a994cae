#include "nfce_xml/qrcode_nfce_helper.h"

#include "framework/core/texto_ascii.h"
#include "framework/data/dm_gerente.h"
#include "nfce_xml/texto_nfe.h"

namespace zel::nfce_xml {

namespace {

struct VersaoQRCode {
    const char* versao;
    const char* descricao;
    int ano, mes, dia;
};

// Ascending by first valid day.
constexpr VersaoQRCode kVersoes[] = {
    {"100", "Manual esp. téc. DANFE QRCode 30/04/2013", 2013, 4, 1},
};

}  // namespace

std::string TNotaFiscalVendaConsumidorHelper::ObterVersaoQRCode(TDateTime dataEmissao) {
    const TDateTime dia = dataEmissao.DateOnly();
    std::string versao;
    for (const auto& v : kVersoes)
        if (TDateTime::Encode(v.ano, v.mes, v.dia) <= dia) versao = v.versao;
    return versao;
}

std::string TNotaFiscalVendaConsumidorHelper::ObterUrlQRCode(const std::string& ufEmit,
                                                             int ambienteNFe) {
    // The column is one of two fixed names, never text built from data.
    static const std::string kHomologacao =
        " select   site_qrcode_nfce_homologacao from   nfe_util_uf_ws  where   uf = :uf ";
    static const std::string kProducao =
        " select   site_qrcode_nfce_producao from   nfe_util_uf_ws  where   uf = :uf ";
    const Variant valor = dmGerente().ExecuteScalarParamsDef(
        ambienteNFe == 2 ? kHomologacao : kProducao, Variant(), {Variant(ufEmit)});
    // A state without a row or with an empty URL signs with an empty URL,
    // silently; a failing statement is a real error and goes up.
    std::string url = valor.AsString();
    if (!url.empty() && url.back() == '?') url.back() = ' ';
    return std::string(ApararControles(url));
}

std::string TNotaFiscalVendaConsumidorHelper::ObterUrlChave(const std::string& ufEmit,
                                                            int ambienteNFe) {
    static const std::string kHomologacao =
        "select site_urlchave_nfce_homologacao from nfe_util_uf_ws where uf = :uf";
    static const std::string kProducao =
        "select site_urlchave_nfce_producao from nfe_util_uf_ws where uf = :uf";
    const Variant valor = dmGerente().ExecuteScalarParamsDef(
        ambienteNFe == 2 ? kHomologacao : kProducao, Variant(), {Variant(ufEmit)});
    return std::string(ApararControles(valor.AsString()));
}

}  // namespace zel::nfce_xml

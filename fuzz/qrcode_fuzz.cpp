// The layout/QR-code choice read from sistema_zel.ini, and the QR code built
// from the fields of an infNFe (outside data: the stored document): no input
// throws anything but the component's and the settings' own errors, a choice
// accepted is one the layout allows, and every QR text built fits the qrCode
// pattern of the 4.00 schema (leiauteNFe_v4.00.xsd) for its version.
#include <cstddef>
#include <cstdint>
#include <regex>
#include <string>
#include <vector>

#include "achado.h"
#include "emission/componente/codigos.h"
#include "emission/componente/qrcode.h"
#include "framework/core/errors.h"
#include "framework/settings/leiaute_nfce.h"

namespace {

using namespace zel::componente;

// The schema's patterns, whole-text, one per version and emission form.
const std::regex& Padrao(const std::string& nome) {
    static const std::regex v1(
        R"(((HTTPS?|https?)://.*\?chNFe=[0-9]{44}&nVersao=100&tpAmb=[1-2](&cDest=([A-Za-z0-9.:+-/)(]{0}|[A-Za-z0-9.:+-/)(]{5,20})?)?&dhEmi=[A-Fa-f0-9]{50}&vNF=(0|0\.[0-9]{2}|[1-9]{1}[0-9]{0,12}(\.[0-9]{2})?)&vICMS=(0|0\.[0-9]{2}|[1-9]{1}[0-9]{0,12}(\.[0-9]{2})?)&digVal=[A-Fa-f0-9]{56}&cIdToken=[0-9]{6}&cHashQRCode=[A-Fa-f0-9]{40}))");
    static const std::regex v2on(
        R"(((HTTPS?|https?)://.*\?p=([0-9]{34}(1|3|4)[0-9]{9})\|[2]\|[1-2]\|(0|[1-9]{1}([0-9]{1,5})?)\|[A-Fa-f0-9]{40}))");
    static const std::regex v2off(
        R"(((HTTPS?|https?)://.*\?p=([0-9]{34}9[0-9]{9})\|[2]\|[1-2]\|([0]{1}[1-9]{1}|[1-2]{1}[0-9]{1}|[3]{1}[0-1]{1})\|(0|0\.[0-9]{2}|[1-9]{1}[0-9]{0,12}(\.[0-9]{2})?)\|[A-Fa-f0-9]{56}\|(0|[1-9]{1}([0-9]{1,5})?)\|[A-Fa-f0-9]{40}))");
    static const std::regex v3on(R"(((HTTPS?|https?)://.*\?p=([0-9]{34}(1|3|4)[0-9]{9})\|[3]\|[1-2]))");
    static const std::regex v3off(
        R"(((HTTPS?|https?)://.*\?p=([0-9]{34}(9)[0-9]{9})\|[3]\|[1-2]\|([0]{1}[1-9]{1}|[1-2]{1}[0-9]{1}|[3]{1}[0-1]{1})\|(0|0\.[0-9]{2}|[1-9]{1}[0-9]{0,12}(\.[0-9]{2})?)\|((1|2|3)?)\|(([0-9]{3,14})?)\|([a-zA-Z0-9+/]+[=]{0,2})))");
    if (nome == "100") return v1;
    if (nome == "200") return v2on;
    if (nome == "200f") return v2off;
    if (nome == "300") return v3on;
    return v3off;
}

std::vector<std::string> Linhas(const std::string& texto) {
    std::vector<std::string> r;
    std::size_t ini = 0;
    while (r.size() < 12) {
        const auto fim = texto.find('\n', ini);
        r.push_back(texto.substr(ini, fim == std::string::npos ? std::string::npos : fim - ini));
        if (fim == std::string::npos) break;
        ini = fim + 1;
    }
    r.resize(12);
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    const std::vector<std::string> l =
        Linhas(std::string(reinterpret_cast<const char*>(dados), tamanho));

    // Lines 0 and 1: versao_layout and versao_qrcode.
    try {
        const zel::LeiauteNFCe e = zel::ValidarLeiauteNFCe(l[0], l[1]);
        const bool permitido = (e.Versao == 3 && e.VersaoQrCode == "100") ||
                               (e.Versao == 4 && (e.VersaoQrCode == "200" || e.VersaoQrCode == "300"));
        ZEL_ACHADO_SE(!permitido, "combinação aceita sem ser permitida: %d %s", e.Versao,
                      e.VersaoQrCode.c_str());
    } catch (const zel::Exception&) {
    }

    // Lines 2 to 10: the infNFe's fields and the DigestValue; line 11 a
    // signature to check with no key.
    CamposQrCode c;
    c.id = l[2];
    c.tpAmb = l[3];
    c.tpEmis = l[4];
    c.dhEmi = l[5];
    c.cDest = l[6];
    c.tipoDest = l[7];
    c.vNF = l[8];
    c.vICMS = l[9];
    const std::string& digest = l[10];
    for (const char* versao : {"100", "200"}) {
        const ParametrosQrCode p{"000123", "CSC", versao, "https://nfce.sefaz.exemplo.gov.br/qr",
                                 "https://nfce.sefaz.exemplo.gov.br/consulta"};
        try {
            const std::string texto = MontarTextoQrCode(c, digest, p, nullptr);
            std::string padrao = versao;
            if (padrao == "200" && c.tpEmis == "9") padrao = "200f";
            ZEL_ACHADO_SE(!std::regex_match(texto, Padrao(padrao)), "QR %s fora do padrão: %s",
                          versao, texto.c_str());
        } catch (const FalhaComponente&) {
        }
    }
    try {
        const ParametrosQrCode p{"", "", "300", "https://nfce.sefaz.exemplo.gov.br/qr",
                                 "https://nfce.sefaz.exemplo.gov.br/consulta"};
        if (c.tpEmis == "9") {
            const std::string texto =
                p.url + "?p=" + TextoAssinadoQrCode300(c) + "|QUJDRA==";
            ZEL_ACHADO_SE(!std::regex_match(texto, Padrao("300f")), "QR 300 fora do padrão: %s",
                          texto.c_str());
        } else {
            const std::string texto = MontarTextoQrCode(c, digest, p, nullptr);
            ZEL_ACHADO_SE(!std::regex_match(texto, Padrao("300")), "QR 300 fora do padrão: %s",
                          texto.c_str());
        }
    } catch (const FalhaComponente&) {
    }
    ZEL_ACHADO_SE(VerificarAssinaturaQrCode300(nullptr, l[2], l[11]),
                  "assinatura aceita sem chave");
    return 0;
}

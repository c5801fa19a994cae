#include "framework/settings/leiaute_nfce.h"

#include <algorithm>

#include "framework/core/errors.h"
#include "framework/settings/config_sistema_zel.h"
#include "framework/core/texto_ascii.h"
#include "framework/util/texto.h"

namespace zel {

namespace {

constexpr const char* kArquivo = "sistema_zel.ini [nfe] ";

bool SoDigitos(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The group of layout 4.00 refuses a partial one, so a partial setting is
// refused here, at start-up, instead of failing every document.
std::optional<ResponsavelTecnicoConfig> ValidarRespTec(const ResponsavelTecnicoConfig& r) {
    const ResponsavelTecnicoConfig t{std::string(Aparar(r.Cnpj)),
                                     std::string(Aparar(r.Contato)),
                                     std::string(Aparar(r.Email)),
                                     std::string(Aparar(r.Fone))};
    if (t.Cnpj.empty() && t.Contato.empty() && t.Email.empty() && t.Fone.empty())
        return std::nullopt;
    const std::string cnpj = ApenasNumeros(t.Cnpj);
    const std::string fone = ApenasNumeros(t.Fone);
    if (cnpj.size() != 14)
        throw Exception(std::string(kArquivo) + "resp_tec_cnpj: informe os 14 dígitos do CNPJ do "
                                                "responsável técnico.");
    if (t.Contato.size() < 2 || t.Contato.size() > 60)
        throw Exception(std::string(kArquivo) +
                        "resp_tec_contato: informe o nome do contato (2 a 60 caracteres).");
    if (t.Email.size() < 6 || t.Email.size() > 60 || t.Email.find('@') == std::string::npos)
        throw Exception(std::string(kArquivo) +
                        "resp_tec_email: informe o e-mail do contato (6 a 60 caracteres).");
    if (fone.size() < 6 || fone.size() > 14 || !SoDigitos(fone))
        throw Exception(std::string(kArquivo) +
                        "resp_tec_fone: informe o telefone do contato (6 a 14 dígitos).");
    return ResponsavelTecnicoConfig{cnpj, t.Contato, t.Email, fone};
}

}  // namespace

std::string LeiauteNFCe::TextoVersao() const {
    return Versao == 4 ? "4.00" : "3.10";
}

std::string LeiauteNFCe::TextoVersaoQrCode() const {
    return VersaoQrCode.substr(0, 1) + "." + VersaoQrCode.substr(1);
}

std::string LeiauteNFCe::Descricao() const {
    return "leiaute " + TextoVersao() + ", QR-Code " + TextoVersaoQrCode();
}

std::filesystem::path LeiauteNFCe::ArquivoEsquema(const std::filesystem::path& pasta310) const {
    if (Versao != 4) return pasta310 / "nfe_v3.10.xsd";
    // "schemas/nfe-3.10/" and "schemas/nfe-3.10" name the same folder.
    const std::filesystem::path pasta =
        pasta310.has_filename() ? pasta310 : pasta310.parent_path();
    return pasta.parent_path() / "nfe-4.00" / "nfe_v4.00.xsd";
}

LeiauteNFCe ValidarLeiauteNFCe(std::string_view versaoLayout, std::string_view versaoQrCode,
                               const ResponsavelTecnicoConfig& respTec) {
    const std::string_view leiaute = Aparar(versaoLayout);
    std::string_view qr = Aparar(versaoQrCode);
    LeiauteNFCe r;
    if (leiaute.empty() || leiaute == "3.10")
        r.Versao = 3;
    else if (leiaute == "4.00")
        r.Versao = 4;
    else
        throw Exception(std::string(kArquivo) + "versao_layout: \"" + std::string(leiaute) +
                        "\" não é um leiaute aceito (3.10 ou 4.00).");
    if (qr.empty()) qr = r.Versao == 4 ? "200" : "100";
    if (qr != "100" && qr != "200" && qr != "300")
        throw Exception(std::string(kArquivo) + "versao_qrcode: \"" + std::string(qr) +
                        "\" não é uma versão de QR-Code aceita (100, 200 ou 300).");
    r.VersaoQrCode = std::string(qr);
    if (r.Versao == 3 && qr != "100")
        throw Exception("O leiaute 3.10 só aceita o QR-Code 1.00 (versao_qrcode=100); o QR-Code " +
                        r.TextoVersaoQrCode() + " pede o leiaute 4.00 (" + kArquivo +
                        "versao_layout=4.00).");
    if (r.Versao == 4 && qr == "100")
        throw Exception(std::string("O leiaute 4.00 não aceita o QR-Code 1.00: use ") + kArquivo +
                        "versao_qrcode=200 ou 300.");
    if (r.Versao == 4) r.RespTec = ValidarRespTec(respTec);
    return r;
}

LeiauteNFCe LerLeiauteNFCe(int filialId) {
    const std::string secaoFilial = "nfe_filial_" + std::to_string(filialId);
    auto ler = [&](const char* chave) {
        std::string v = filialId > 0 ? TConfigSistemaZEL::LerIni(secaoFilial, chave, "") : "";
        return !Aparar(v).empty() ? v : TConfigSistemaZEL::LerIni("nfe", chave, "");
    };
    return ValidarLeiauteNFCe(ler("versao_layout"), ler("versao_qrcode"),
                              {ler("resp_tec_cnpj"), ler("resp_tec_contato"),
                               ler("resp_tec_email"), ler("resp_tec_fone")});
}

std::string DescricaoLeiauteNFCe(int filialId) {
    try {
        return LerLeiauteNFCe(filialId).Descricao();
    } catch (const Exception& e) {
        return e.what();
    }
}

}  // namespace zel

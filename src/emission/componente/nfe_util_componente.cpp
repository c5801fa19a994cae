#include "emission/componente/nfe_util_componente.h"

#include "emission/componente/assinador.h"
#include "emission/componente/certificado.h"
#include "emission/componente/chave_acesso.h"
#include "emission/componente/codigos.h"
#include "emission/componente/provedores.h"

namespace zel {

namespace {

using namespace componente;

class NFeUtilComponente final : public INFeUtilComponente {
  public:
    // The fast road takes the generator's plain XML; anything else goes
    // through libxml2, with the same results for what both accept.
    ResultadoAssinaturaXml AssinarXML(std::string_view xml, std::string_view elemento,
                                      const CertificadoA1& certificado) override {
        if (auto r = AssinarXmlPor(Caminho::kRapido, xml, elemento, certificado, CacheDoProcesso()))
            return std::move(*r);
        return *AssinarXmlPor(Caminho::kLibxml2, xml, elemento, certificado, CacheDoProcesso());
    }

    ResultadoAssinaturaQrCode AssinarXMLQRCode(std::string_view xml,
                                               const CertificadoA1& certificado,
                                               std::string_view idCsc, std::string_view csc,
                                               std::string_view versaoQrCode, std::string_view url,
                                               std::string_view /*flag*/) override {
        return AssinarXMLQRCodeUrlChave(xml, certificado, idCsc, csc, versaoQrCode, url, {});
    }

    ResultadoAssinaturaQrCode AssinarXMLQRCodeUrlChave(std::string_view xml,
                                                       const CertificadoA1& certificado,
                                                       std::string_view idCsc, std::string_view csc,
                                                       std::string_view versaoQrCode,
                                                       std::string_view url,
                                                       std::string_view urlChave) override {
        const ParametrosQrCode p{std::string(idCsc), std::string(csc), std::string(versaoQrCode),
                                 std::string(url), std::string(urlChave)};
        if (auto r = AssinarXmlQrCodePor(Caminho::kRapido, xml, certificado, p, CacheDoProcesso()))
            return std::move(*r);
        return *AssinarXmlQrCodePor(Caminho::kLibxml2, xml, certificado, p, CacheDoProcesso());
    }

    ResultadoChaveAcesso GerarChaveAcesso(std::string_view uf, std::string_view ano,
                                          std::string_view mes, std::string_view cnpj,
                                          std::string_view modelo, std::string_view serie,
                                          std::string_view numero, std::string_view tipoEmissao,
                                          std::string_view frase) override {
        ResultadoChaveAcesso r;
        try {
            const ChaveComposta c =
                ComporChave({{std::string(uf), std::string(ano), std::string(mes),
                              std::string(cnpj), std::string(modelo), std::string(serie),
                              std::string(numero), std::string(tipoEmissao)},
                             std::string(frase)});
            r.codigoNumerico = c.codigoNumerico;
            r.digitoVerificador = c.digitoVerificador;
            r.chave = c.chave;
            r.codigo = kChaveGerada;
            r.mensagem = MensagemDoCodigo(r.codigo);
        } catch (const FalhaComponente& e) {
            r.codigo = e.CodigoDaFalha();
            r.mensagem = e.what();
            r.detalhe = e.Detalhe();
        }
        return r;
    }
};

}  // namespace

ResultadoAssinaturaQrCode INFeUtilComponente::AssinarXMLQRCodeUrlChave(
    std::string_view, const CertificadoA1&, std::string_view, std::string_view, std::string_view,
    std::string_view, std::string_view) {
    ResultadoAssinaturaQrCode r;
    r.codigo = kFalhaAssinatura;
    r.mensagem = MensagemDoCodigo(r.codigo);
    r.detalhe = "QR-Code do leiaute 4.00 não disponível neste componente";
    return r;
}

std::shared_ptr<INFeUtilComponente> CriarNFeUtilComponente() {
    Provedores::Obter();
    return std::make_shared<NFeUtilComponente>();
}

std::string AvisoProvedoresComponente() {
    const Provedores& p = Provedores::Obter();
    if (p.Legado()) return {};
    return "o provedor legacy do OpenSSL não foi carregado (" + p.MotivoSemLegado() +
           "): certificados A1 antigos, cifrados com RC2-40/3DES, não poderão ser lidos";
}

}  // namespace zel

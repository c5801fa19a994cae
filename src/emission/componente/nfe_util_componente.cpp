#include "emission/componente/nfe_util_componente.h"

#include "emission/componente/assinatura.h"
#include "emission/componente/certificado.h"
#include "emission/componente/chave_acesso.h"
#include "emission/componente/codigos.h"
#include "emission/componente/documento_xml.h"
#include "emission/componente/qrcode.h"

namespace zel {

namespace {

using namespace componente;

class NFeUtilComponente final : public INFeUtilComponente {
public:
    ResultadoAssinaturaXml AssinarXML(std::string_view xml, std::string_view elemento,
                                      std::string_view certificado) override {
        ResultadoAssinaturaXml r;
        try {
            Documento doc = LerDocumento(xml);
            xmlNode* alvo = Alvo(doc.get(), elemento);
            const auto cert = cache_.Obter(certificado);
            AssinarElemento(doc.get(), alvo, *cert);
            r.xml = Serializar(doc.get());
            r.codigo = kAssinadoComSucesso;
            r.mensagem = MensagemDoCodigo(r.codigo);
        } catch (const FalhaComponente& e) {
            r.codigo = e.Codigo();
            r.mensagem = e.what();
        }
        return r;
    }

    ResultadoAssinaturaQrCode AssinarXMLQRCode(std::string_view xml, std::string_view certificado,
                                               std::string_view idCsc, std::string_view csc,
                                               std::string_view versaoQrCode, std::string_view url,
                                               std::string_view /*flag*/) override {
        ResultadoAssinaturaQrCode r;
        try {
            const ParametrosQrCode p{std::string(idCsc), std::string(csc),
                                     std::string(versaoQrCode), std::string(url)};
            ValidarParametrosQrCode(p);
            Documento doc = LerDocumento(xml);
            xmlNode* infNFe = Alvo(doc.get(), "infNFe");
            const auto cert = cache_.Obter(certificado);
            r.digestValue = AssinarElemento(doc.get(), infNFe, *cert);
            r.qrCode = MontarTextoQrCode(infNFe, r.digestValue, p);
            InserirInfNFeSupl(doc.get(), infNFe, r.qrCode);
            r.xml = Serializar(doc.get());
            r.codigo = kAssinadoComSucesso;
            r.mensagem = MensagemDoCodigo(r.codigo);
        } catch (const FalhaComponente& e) {
            r = {};
            r.codigo = e.Codigo();
            r.mensagem = e.what();
        }
        return r;
    }

    ResultadoChaveAcesso GerarChaveAcesso(std::string_view uf, std::string_view ano,
                                          std::string_view mes, std::string_view cnpj,
                                          std::string_view modelo, std::string_view serie,
                                          std::string_view numero, std::string_view tipoEmissao,
                                          std::string_view frase) override {
        ResultadoChaveAcesso r;
        try {
            const ChaveComposta c = ComporChave(
                {std::string(uf), std::string(ano), std::string(mes), std::string(cnpj),
                 std::string(modelo), std::string(serie), std::string(numero),
                 std::string(tipoEmissao), std::string(frase)});
            r.codigoNumerico = c.codigoNumerico;
            r.digitoVerificador = c.digitoVerificador;
            r.chave = c.chave;
            r.codigo = kChaveGerada;
            r.mensagem = MensagemDoCodigo(r.codigo);
        } catch (const FalhaComponente& e) {
            r.codigo = e.Codigo();
            r.mensagem = e.what();
        }
        return r;
    }

private:
    static xmlNode* Alvo(xmlDoc* doc, std::string_view elemento) {
        xmlNode* alvo = elemento.empty() ? nullptr
                                         : AcharElemento(xmlDocGetRootElement(doc), elemento);
        if (alvo == nullptr) throw FalhaComponente(kElementoNaoEncontrado);
        return alvo;
    }

    CacheCertificados cache_;
};

}  // namespace

std::shared_ptr<INFeUtilComponente> CriarNFeUtilComponente() {
    return std::make_shared<NFeUtilComponente>();
}

}  // namespace zel

#include "emission/componente/assinador.h"

#include <algorithm>
#include <exception>

#include "emission/componente/assinatura.h"
#include "emission/componente/codificacao.h"
#include "emission/componente/codigos.h"
#include "emission/componente/documento_xml.h"
#include "emission/componente/escrita_rapida.h"
#include "emission/componente/xml_rapido.h"

namespace zel::componente {

namespace {

// Layout 3.10 (QR code 1.00) has no urlChave.
std::string UrlChaveEscrita(const ParametrosQrCode& qr) {
    return qr.versao == "100" ? std::string() : qr.urlChave;
}

struct Assinado {
    std::string xml;
    std::string digestValue;
    std::string qrCode;
};

// --- libxml2 road -----------------------------------------------------------

xmlNode* AlvoLibxml2(xmlDoc* doc, std::string_view elemento) {
    xmlNode* alvo = elemento.empty() ? nullptr : AcharElemento(xmlDocGetRootElement(doc), elemento);
    if (alvo == nullptr) throw FalhaComponente(kElementoNaoEncontrado);
    return alvo;
}

Assinado PorLibxml2(std::string_view xml, std::string_view elemento,
                    const CertificadoA1& certificado, CacheCertificados& cache,
                    const ParametrosQrCode* qr) {
    Documento doc = LerDocumento(xml);
    xmlNode* alvo = AlvoLibxml2(doc.get(), elemento);
    const auto cert = cache.Obter(certificado);
    Assinado a;
    a.digestValue = AssinarElemento(doc.get(), alvo, *cert);
    if (qr != nullptr) {
        a.qrCode = MontarTextoQrCode(CamposQrCodeDe(alvo), a.digestValue, *qr, cert->chave.get());
        InserirInfNFeSupl(doc.get(), alvo, a.qrCode, UrlChaveEscrita(*qr));
    }
    a.xml = Serializar(doc.get());
    return a;
}

// --- fast road --------------------------------------------------------------

constexpr std::int32_t kNenhum = XmlRapido::kNenhum;

struct ArvoreRapida {
    const XmlRapido& doc;
    std::int32_t Filho(std::int32_t pai, std::string_view nome) const {
        return doc.Filho(pai, nome);
    }
    std::string Texto(std::int32_t no) const { return doc.Texto(no); }
    std::string Id(std::int32_t no) const {
        const auto v = doc.Valor(no, "Id");
        return v ? std::string(*v) : std::string();
    }
};

// An Id the two escaping rules (C14N and libxml2's saving) leave alone.
bool IdSimples(std::string_view id) {
    return std::all_of(id.begin(), id.end(), [](char c) {
        return c > ' ' && c < 0x7F && c != '&' && c != '<' && c != '>' && c != '"';
    });
}

// The same steps, in the same order, as AssinarElemento and the QR-code
// functions do on the libxml2 tree.
std::optional<Assinado> PorXmlRapido(std::string_view xml, std::string_view elemento,
                                     const CertificadoA1& certificado, CacheCertificados& cache,
                                     const ParametrosQrCode* qr) {
    std::optional<XmlRapido> lido = XmlRapido::Ler(xml);
    if (!lido) return std::nullopt;
    XmlRapido& doc = *lido;
    const std::int32_t alvo = elemento.empty() ? kNenhum : doc.Achar(elemento);
    if (alvo == kNenhum) throw FalhaComponente(kElementoNaoEncontrado);
    const auto cert = cache.Obter(certificado);
    const auto id = doc.Valor(alvo, "Id");
    if (!id || id->empty()) throw FalhaComponente(kElementoSemId);
    if (!IdSimples(*id)) return std::nullopt;
    const std::int32_t pai = doc[alvo].pai;
    if (pai == kNenhum) throw FalhaComponente(kFalhaAssinatura, std::string(kDetalheAlvoNaRaiz));
    for (std::int32_t f = doc[pai].primeiro; f != kNenhum;) {
        const std::int32_t proximo = doc[f].proximo;
        if (f != alvo && doc[f].tipo == XmlRapido::Tipo::kElemento && doc[f].nome == "Signature" &&
            doc[f].ns == kDsig)
            doc.Remover(f);
        f = proximo;
    }

    Assinado a;
    std::string c14n;
    c14n.reserve(xml.size());
    CanonizarRapido(doc, alvo, c14n);
    a.digestValue = Base64(Sha1(c14n));

    const std::string referencia = std::string(R"(<Reference URI="#)").append(*id) + "\">";
    const std::string digest = std::string("<DigestValue>") + a.digestValue + "</DigestValue>";
    std::string signedInfo;
    signedInfo.append(R"(<SignedInfo xmlns=")")
        .append(kDsig)
        .append(R"("><CanonicalizationMethod Algorithm=")")
        .append(kC14N)
        .append(R"("></CanonicalizationMethod><SignatureMethod Algorithm=")")
        .append(kRsaSha1)
        .append(R"("></SignatureMethod>)")
        .append(referencia)
        .append(R"(<Transforms><Transform Algorithm=")")
        .append(kEnveloped)
        .append(R"("></Transform><Transform Algorithm=")")
        .append(kC14N)
        .append(R"("></Transform></Transforms><DigestMethod Algorithm=")")
        .append(kSha1)
        .append(R"("></DigestMethod>)")
        .append(digest)
        .append("</Reference></SignedInfo>");
    const std::string valor = Base64(AssinarRsaSha1(cert->chave.get(), signedInfo));

    std::string assinatura;
    assinatura.reserve(1024 + cert->derBase64.size());
    assinatura.append(R"(<Signature xmlns=")")
        .append(kDsig)
        .append(R"("><SignedInfo><CanonicalizationMethod Algorithm=")")
        .append(kC14N)
        .append(R"("/><SignatureMethod Algorithm=")")
        .append(kRsaSha1)
        .append(R"("/>)")
        .append(referencia)
        .append(R"(<Transforms><Transform Algorithm=")")
        .append(kEnveloped)
        .append(R"("/><Transform Algorithm=")")
        .append(kC14N)
        .append(R"("/></Transforms><DigestMethod Algorithm=")")
        .append(kSha1)
        .append(R"("/>)")
        .append(digest)
        .append("</Reference></SignedInfo><SignatureValue>")
        .append(valor)
        .append("</SignatureValue><KeyInfo><X509Data><X509Certificate>")
        .append(cert->derBase64)
        .append("</X509Certificate></X509Data></KeyInfo></Signature>");
    doc.AcrescentarFilho(pai, doc.NovoBruto(assinatura));

    std::string supl;
    if (qr != nullptr) {
        a.qrCode = MontarTextoQrCode(LerCamposQrCode(ArvoreRapida{doc}, alvo), a.digestValue, *qr,
                                     cert->chave.get());
        for (std::int32_t antigo = doc.Filho(pai, "infNFeSupl"); antigo != kNenhum;
             antigo = doc.Filho(pai, "infNFeSupl"))
            doc.Remover(antigo);
        supl = InfNFeSuplSerializado(a.qrCode, UrlChaveEscrita(*qr));
        doc.InserirDepois(alvo, doc.NovoBruto(supl));
    }
    a.xml.reserve(xml.size() + assinatura.size() + supl.size() + 64);
    SerializarRapido(doc, a.xml);
    return a;
}

std::optional<Assinado> Assinar(Caminho caminho, std::string_view xml, std::string_view elemento,
                                const CertificadoA1& certificado, CacheCertificados& cache,
                                const ParametrosQrCode* qr) {
    if (caminho == Caminho::kRapido) return PorXmlRapido(xml, elemento, certificado, cache, qr);
    return PorLibxml2(xml, elemento, certificado, cache, qr);
}

// Runs one signing through `preencher`, which fills the answer and says
// false when this road cannot take the document (the caller tries the
// other). Nothing but a code leaves the component, whatever went wrong.
template <class Resultado, class Preencher>
std::optional<Resultado> Responder(Preencher&& preencher) {
    Resultado r;
    try {
        if (!preencher(r)) return std::nullopt;
        r.codigo = kAssinadoComSucesso;
        r.mensagem = MensagemDoCodigo(r.codigo);
    } catch (const FalhaComponente& e) {
        r = {};
        r.codigo = e.CodigoDaFalha();
        r.mensagem = e.what();
        r.detalhe = e.Detalhe();
    } catch (const std::exception& e) {
        r = {};
        r.codigo = kFalhaAssinatura;
        r.mensagem = MensagemDoCodigo(r.codigo);
        r.detalhe = std::string("erro inesperado: ") + e.what();
    }
    return r;
}

}  // namespace

std::optional<ResultadoAssinaturaXml> AssinarXmlPor(Caminho caminho, std::string_view xml,
                                                    std::string_view elemento,
                                                    const CertificadoA1& certificado,
                                                    CacheCertificados& cache) {
    return Responder<ResultadoAssinaturaXml>([&](ResultadoAssinaturaXml& r) {
        std::optional<Assinado> a = Assinar(caminho, xml, elemento, certificado, cache, nullptr);
        if (!a) return false;
        r.xml = std::move(a->xml);
        return true;
    });
}

std::optional<ResultadoAssinaturaQrCode> AssinarXmlQrCodePor(Caminho caminho, std::string_view xml,
                                                             const CertificadoA1& certificado,
                                                             const ParametrosQrCode& qr,
                                                             CacheCertificados& cache) {
    return Responder<ResultadoAssinaturaQrCode>([&](ResultadoAssinaturaQrCode& r) {
        ValidarParametrosQrCode(qr);
        std::optional<Assinado> a = Assinar(caminho, xml, "infNFe", certificado, cache, &qr);
        if (!a) return false;
        r.qrCode = std::move(a->qrCode);
        r.digestValue = std::move(a->digestValue);
        r.xml = std::move(a->xml);
        return true;
    });
}

}  // namespace zel::componente

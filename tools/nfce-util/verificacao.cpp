#include "verificacao.h"

#include <libxml/xmlschemas.h>
#include <xmlsec/app.h>
#include <xmlsec/crypto.h>
#include <xmlsec/errors.h>
#include <xmlsec/keysmngr.h>
#include <xmlsec/transforms.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>

#include <openssl/x509.h>

#include <memory>
#include <mutex>

#include "emission/componente/codificacao.h"
#include "emission/componente/codigos.h"
#include "emission/componente/documento_xml.h"
#include "emission/componente/erros_libxml2.h"
#include "emission/componente/qrcode.h"
#include "estrutura_nfe.h"
#include "framework/core/hex.h"

namespace zel::nfceutil {

namespace {

using componente::Documento;

// xmlsec reports through this callback only: the tool prints its own lines.
void Silencio(const char*, int, const char*, const char*, const char*, int, const char*) {}

bool IniciarXmlsec() {
    static std::once_flag feito;
    static bool ok = false;
    std::call_once(feito, [] {
        xmlSecErrorsSetCallback(Silencio);
        ok = xmlSecInit() >= 0 && xmlSecCheckVersion() == 1 && xmlSecCryptoAppInit(nullptr) >= 0 &&
             xmlSecCryptoInit() >= 0;
        xmlSecErrorsSetCallback(Silencio);
    });
    return ok;
}

struct LiberaMngr {
    void operator()(xmlSecKeysMngr* m) const { xmlSecKeysMngrDestroy(m); }
};
struct LiberaDsig {
    void operator()(xmlSecDSigCtx* c) const { xmlSecDSigCtxDestroy(c); }
};

// The bytes as they are (no whitespace removed), or why they cannot be read.
std::optional<Documento> Ler(std::string_view xml, std::string& motivo) {
    try {
        return componente::LerDocumento(xml, false);
    } catch (const componente::FalhaComponente& e) {
        motivo = "XML mal formado (" + e.Detalhe() + ")";
        return std::nullopt;
    }
}

std::string Parametro(std::string_view parametros, std::string_view nome) {
    const std::string chave = "&" + std::string(nome) + "=";
    const std::string comE = "&" + std::string(parametros);
    const auto pos = comE.find(chave);
    if (pos == std::string::npos) return {};
    const std::string_view resto = std::string_view(comE).substr(pos + chave.size());
    return std::string(resto.substr(0, resto.find('&')));
}

bool Permitir(xmlSecDSigCtx* ctx) {
    // Only the layout's algorithms may run, whatever the document asks for.
    return xmlSecDSigCtxEnableSignatureTransform(ctx, xmlSecTransformInclC14NId) >= 0 &&
           xmlSecDSigCtxEnableSignatureTransform(ctx, xmlSecTransformRsaSha1Id) >= 0 &&
           xmlSecDSigCtxEnableReferenceTransform(ctx, xmlSecTransformEnvelopedId) >= 0 &&
           xmlSecDSigCtxEnableReferenceTransform(ctx, xmlSecTransformInclC14NId) >= 0 &&
           xmlSecDSigCtxEnableReferenceTransform(ctx, xmlSecTransformSha1Id) >= 0;
}

}  // namespace

Verificacao VerificarAssinaturaXml(std::string_view xml,
                                   const std::optional<std::string>& confiavel, bool semCadeia) {
    const componente::ErrosLibxml2 silencio;
    if (!IniciarXmlsec()) return {false, "biblioteca xmlsec indisponível"};
    std::string motivo;
    auto doc = Ler(xml, motivo);
    if (!doc) return {false, motivo};
    EstruturaNFe e;
    if (!LerEstruturaNFe(doc->get(), e, motivo)) return {false, "estrutura recusada: " + motivo};

    std::unique_ptr<xmlSecKeysMngr, LiberaMngr> mngr(xmlSecKeysMngrCreate());
    if (!mngr || xmlSecCryptoAppDefaultKeysMngrInit(mngr.get()) < 0)
        return {false, "falha ao preparar a verificação"};
    if (confiavel && (confiavel->empty() ||
                      xmlSecCryptoAppKeysMngrCertLoadMemory(
                          mngr.get(), reinterpret_cast<const xmlSecByte*>(confiavel->data()),
                          static_cast<xmlSecSize>(confiavel->size()), xmlSecKeyDataFormatPem,
                          xmlSecKeyDataTypeTrusted) < 0))
        return {false, "não foi possível ler o certificado confiável"};

    std::unique_ptr<xmlSecDSigCtx, LiberaDsig> ctx(xmlSecDSigCtxCreate(mngr.get()));
    if (!ctx || !Permitir(ctx.get())) return {false, "falha ao preparar a verificação"};
    ctx->enabledReferenceUris = xmlSecTransformUriTypeSameDocument;
    if (semCadeia) ctx->keyInfoReadCtx.flags |= XMLSEC_KEYINFO_FLAGS_X509DATA_DONT_VERIFY_CERTS;
    if (xmlSecDSigCtxVerify(ctx.get(), e.assinatura) < 0)
        return {false, "assinatura não pôde ser verificada (certificado não confiável?)"};
    if (ctx->status != xmlSecDSigStatusSucceeded) return {false, "assinatura inválida"};
    return {true, "assinatura válida"};
}

namespace {

// The signer's certificate as the document's KeyInfo carries it (the one
// VerificarAssinaturaXml checked).
std::unique_ptr<X509, decltype(&X509_free)> CertificadoDoDocumento(const xmlNode* assinatura) {
    const xmlNode* x509 = componente::Filho(
        componente::Filho(componente::Filho(assinatura, "KeyInfo"), "X509Data"), "X509Certificate");
    const auto der = componente::DeBase64(componente::Texto(x509));
    const unsigned char* p = der ? reinterpret_cast<const unsigned char*>(der->data()) : nullptr;
    return {p ? d2i_X509(nullptr, &p, static_cast<long>(der->size())) : nullptr, X509_free};
}

Verificacao QrCode100(const EstruturaNFe& e, const std::string& texto, std::string_view csc) {
    const auto inicio = texto.find("?chNFe=");
    const auto fimHash = texto.rfind("&cHashQRCode=");
    if (inicio == std::string::npos || fimHash == std::string::npos || fimHash < inicio)
        return {false, "texto do QR-Code fora do formato"};
    const std::string parametros = texto.substr(inicio + 1, fimHash - inicio - 1);
    std::string hash = texto.substr(fimHash + 13);
    for (char& c : hash)
        if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
    if (hash != BytesParaHex(componente::Sha1(parametros + std::string(csc)), true))
        return {false, "cHashQRCode difere do calculado com o CSC"};

    // The whole text again, from the signed infNFe and its DigestValue.
    const componente::ParametrosQrCode p{Parametro(parametros, "cIdToken"), std::string(csc),
                                         Parametro(parametros, "nVersao"), texto.substr(0, inicio),
                                         {}};
    try {
        componente::ValidarParametrosQrCode(p);
        if (p.versao != "100") return {false, "versão do QR-Code não confere com o texto"};
        const std::string esperado = componente::MontarTextoQrCode(
            componente::CamposQrCodeDe(e.infNFe), e.digestValue, p, nullptr);
        if (esperado != texto) return {false, "QR-Code não confere com o infNFe assinado"};
    } catch (const componente::FalhaComponente& f) {
        return {false, "QR-Code não confere com o infNFe assinado: " + std::string(f.what())};
    }
    return {true, "QR-Code confere"};
}

// Versions 2.00 and 3.00: URL "?p=" then fields joined by "|".
Verificacao QrCodeP(const EstruturaNFe& e, const std::string& texto, std::string_view csc) {
    const auto inicio = texto.find("?p=");
    const std::string campos = texto.substr(inicio + 3);
    const auto primeiro = campos.find('|');
    const std::string versao =
        primeiro == std::string::npos ? "" : campos.substr(primeiro + 1, campos.find('|', primeiro + 1) - primeiro - 1);
    const std::string urlChave = componente::Texto(componente::Filho(e.infNFeSupl, "urlChave"));
    componente::ParametrosQrCode p{{}, std::string(csc), versao + "00", texto.substr(0, inicio),
                                   urlChave};
    const componente::CamposQrCode dados = componente::CamposQrCodeDe(e.infNFe);
    try {
        if (versao == "2") {
            if (csc.empty()) return {false, "o QR-Code versão 2.00 só se confere com o CSC"};
            const auto ultimo = campos.rfind('|');
            std::string hash = campos.substr(ultimo + 1);
            for (char& c : hash)
                if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
            if (hash != BytesParaHex(componente::Sha1(campos.substr(0, ultimo) + std::string(csc)), true))
                return {false, "hash do QR-Code difere do calculado com o CSC"};
            const auto penultimo = campos.rfind('|', ultimo - 1);
            const std::string id = campos.substr(penultimo + 1, ultimo - penultimo - 1);
            if (id.empty() || id.size() > 6) return {false, "texto do QR-Code fora do formato"};
            p.idCsc = std::string(6 - id.size(), '0') + id;
            componente::ValidarParametrosQrCode(p);
            const std::string esperado =
                componente::MontarTextoQrCode(dados, e.digestValue, p, nullptr);
            if (esperado != texto) return {false, "QR-Code não confere com o infNFe assinado"};
            return {true, "QR-Code confere"};
        }
        if (versao != "3") return {false, "versão do QR-Code desconhecida"};
        componente::ValidarParametrosQrCode(p);
        if (dados.tpEmis != "9") {
            const std::string esperado =
                componente::MontarTextoQrCode(dados, e.digestValue, p, nullptr);
            if (esperado != texto) return {false, "QR-Code não confere com o infNFe assinado"};
            return {true, "QR-Code confere"};
        }
        // Off line: every field rebuilt from infNFe, then the signature checked
        // with the certificate that signed the document.
        const std::string assinado = componente::TextoAssinadoQrCode300(dados);
        const std::string prefixo = p.url + "?p=" + assinado + "|";
        if (!texto.starts_with(prefixo))
            return {false, "QR-Code não confere com o infNFe assinado"};
        const auto cert = CertificadoDoDocumento(e.assinatura);
        if (!cert) return {false, "certificado do documento ilegível"};
        if (!componente::VerificarAssinaturaQrCode300(X509_get0_pubkey(cert.get()), assinado,
                                                      texto.substr(prefixo.size())))
            return {false, "assinatura do QR-Code não confere com o certificado do documento"};
        return {true, "QR-Code confere (assinatura do certificado do documento)"};
    } catch (const componente::FalhaComponente& f) {
        return {false, "QR-Code não confere com o infNFe assinado: " + std::string(f.what())};
    }
}

}  // namespace

Verificacao VerificarQrCode(std::string_view xml, std::string_view csc) {
    const componente::ErrosLibxml2 silencio;
    std::string motivo;
    auto doc = Ler(xml, motivo);
    if (!doc) return {false, motivo};
    EstruturaNFe e;
    if (!LerEstruturaNFe(doc->get(), e, motivo)) return {false, "estrutura recusada: " + motivo};
    const xmlNode* qr = componente::Filho(e.infNFeSupl, "qrCode");
    const std::string texto = componente::Texto(qr);
    if (texto.empty()) return {false, "QR-Code ausente"};
    if (texto.find("?p=") != std::string::npos) return QrCodeP(e, texto, csc);
    if (csc.empty()) return {false, "o QR-Code versão 1.00 só se confere com o CSC"};
    return QrCode100(e, texto, csc);
}

Verificacao ValidarEsquemaNFe(std::string_view xml, const std::filesystem::path& pastaEsquemas) {
    const componente::ErrosLibxml2 silencio;
    std::string motivo;
    auto doc = Ler(xml, motivo);
    if (!doc) return {false, motivo};
    // The schema of the layout the document says it is written in.
    const xmlNode* raiz = xmlDocGetRootElement(doc->get());
    const xmlNode* infNFe = componente::Filho(raiz, "infNFe");
    xmlChar* bruto = infNFe ? xmlGetNoNsProp(infNFe, reinterpret_cast<const xmlChar*>("versao")) : nullptr;
    const std::string versao = bruto ? reinterpret_cast<const char*>(bruto) : "";
    xmlFree(bruto);
    if (versao != "3.10" && versao != "4.00")
        return {false, "versão do leiaute desconhecida: \"" + versao + "\""};
    const std::string nome = "nfe_v" + versao + ".xsd";
    const std::string arquivo = (pastaEsquemas / nome).string();
    std::unique_ptr<xmlSchemaParserCtxt, void (*)(xmlSchemaParserCtxt*)> pctx(
        xmlSchemaNewParserCtxt(arquivo.c_str()), xmlSchemaFreeParserCtxt);
    std::unique_ptr<xmlSchema, void (*)(xmlSchema*)> esquema(
        pctx ? xmlSchemaParse(pctx.get()) : nullptr, xmlSchemaFree);
    if (!esquema) return {false, "não foi possível ler o esquema " + arquivo};
    std::unique_ptr<xmlSchemaValidCtxt, void (*)(xmlSchemaValidCtxt*)> vctx(
        xmlSchemaNewValidCtxt(esquema.get()), xmlSchemaFreeValidCtxt);
    std::string primeiroErro;
    xmlSchemaSetValidStructuredErrors(
        vctx.get(),
        [](void* dados, xmlError* erro) {
            auto* destino = static_cast<std::string*>(dados);
            if (destino->empty() && erro != nullptr && erro->message != nullptr) {
                *destino = erro->message;
                while (!destino->empty() && destino->back() == '\n') destino->pop_back();
            }
        },
        &primeiroErro);
    if (xmlSchemaValidateDoc(vctx.get(), doc->get()) != 0)
        return {false, "não confere com o esquema: " + primeiroErro};
    return {true, "confere com o esquema " + nome};
}

}  // namespace zel::nfceutil

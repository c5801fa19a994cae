#include "verificacao.h"

#include <libxml/xmlschemas.h>
#include <xmlsec/app.h>
#include <xmlsec/crypto.h>
#include <xmlsec/errors.h>
#include <xmlsec/keysmngr.h>
#include <xmlsec/transforms.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>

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
                                         Parametro(parametros, "nVersao"), texto.substr(0, inicio)};
    try {
        componente::ValidarParametrosQrCode(p);
        const std::string esperado =
            componente::MontarTextoQrCode(componente::CamposQrCodeDe(e.infNFe), e.digestValue, p);
        if (esperado != texto) return {false, "QR-Code não confere com o infNFe assinado"};
    } catch (const componente::FalhaComponente& f) {
        return {false, "QR-Code não confere com o infNFe assinado: " + std::string(f.what())};
    }
    return {true, "QR-Code confere"};
}

Verificacao ValidarEsquemaNFe(std::string_view xml, const std::filesystem::path& pastaEsquemas) {
    const componente::ErrosLibxml2 silencio;
    std::string motivo;
    auto doc = Ler(xml, motivo);
    if (!doc) return {false, motivo};
    const std::string arquivo = (pastaEsquemas / "nfe_v3.10.xsd").string();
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
    return {true, "confere com o esquema nfe_v3.10.xsd"};
}

}  // namespace zel::nfceutil

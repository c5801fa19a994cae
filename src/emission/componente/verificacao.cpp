#include "emission/componente/verificacao.h"

#include <libxml/xmlschemas.h>
#include <xmlsec/app.h>
#include <xmlsec/crypto.h>
#include <xmlsec/errors.h>
#include <xmlsec/keysmngr.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/xmltree.h>

#include <cctype>
#include <memory>
#include <mutex>

#include "emission/componente/codificacao.h"
#include "emission/componente/codigos.h"
#include "emission/componente/documento_xml.h"
#include "framework/core/hex.h"

namespace zel::componente {

namespace {

const xmlChar* X(const char* s) {
    return reinterpret_cast<const xmlChar*>(s);
}

void Silencio(const char*, int, const char*, const char*, const char*, int, const char*) {}

bool IniciarXmlsec() {
    static std::once_flag feito;
    static bool ok = false;
    std::call_once(feito, [] {
        xmlSecErrorsSetCallback(Silencio);
        ok = xmlSecInit() >= 0 && xmlSecCheckVersion() == 1 && xmlSecCryptoAppInit(nullptr) >= 0 &&
             xmlSecCryptoInit() >= 0;
    });
    return ok;
}

struct LiberaMngr {
    void operator()(xmlSecKeysMngr* m) const { xmlSecKeysMngrDestroy(m); }
};
struct LiberaDsig {
    void operator()(xmlSecDSigCtx* c) const { xmlSecDSigCtxDestroy(c); }
};

std::optional<Documento> Ler(std::string_view xml) {
    try {
        return LerDocumento(xml, false);
    } catch (const FalhaComponente&) {
        return std::nullopt;
    }
}

// The reference "#NFe..." names an Id attribute that no DTD declares.
void RegistrarIds(xmlDoc* doc) {
    xmlNode* infNFe = AcharElemento(xmlDocGetRootElement(doc), "infNFe");
    xmlAttr* id = infNFe ? xmlHasProp(infNFe, X("Id")) : nullptr;
    if (id == nullptr) return;
    xmlChar* valor = xmlNodeListGetString(doc, id->children, 1);
    xmlAddID(nullptr, doc, valor, id);
    xmlFree(valor);
}

std::string Parametro(std::string_view texto, std::string_view nome) {
    std::string chave(1, '&');
    chave.append(nome).append(1, '=');
    std::string_view t = texto;
    auto pos = t.find(chave);
    if (pos == std::string_view::npos) return {};
    t = t.substr(pos + chave.size());
    return std::string(t.substr(0, t.find('&')));
}

}  // namespace

Verificacao VerificarAssinaturaXml(std::string_view xml,
                                   const std::optional<std::filesystem::path>& confiavel,
                                   bool semCadeia) {
    if (!IniciarXmlsec()) return {false, "biblioteca xmlsec indisponível"};
    auto doc = Ler(xml);
    if (!doc) return {false, "XML mal formado"};
    RegistrarIds(doc->get());
    xmlNode* assinatura =
        xmlSecFindNode(xmlDocGetRootElement(doc->get()), xmlSecNodeSignature, xmlSecDSigNs);
    if (assinatura == nullptr) return {false, "assinatura ausente"};

    std::unique_ptr<xmlSecKeysMngr, LiberaMngr> mngr(xmlSecKeysMngrCreate());
    if (!mngr || xmlSecCryptoAppDefaultKeysMngrInit(mngr.get()) < 0)
        return {false, "falha ao preparar a verificação"};
    if (confiavel &&
        xmlSecCryptoAppKeysMngrCertLoad(mngr.get(), confiavel->string().c_str(),
                                        xmlSecKeyDataFormatPem, xmlSecKeyDataTypeTrusted) < 0)
        return {false, "não foi possível ler o certificado confiável " + confiavel->string()};

    std::unique_ptr<xmlSecDSigCtx, LiberaDsig> ctx(xmlSecDSigCtxCreate(mngr.get()));
    if (!ctx) return {false, "falha ao preparar a verificação"};
    if (semCadeia) ctx->keyInfoReadCtx.flags |= XMLSEC_KEYINFO_FLAGS_X509DATA_DONT_VERIFY_CERTS;
    if (xmlSecDSigCtxVerify(ctx.get(), assinatura) < 0)
        return {false, "assinatura não pôde ser verificada (certificado não confiável?)"};
    if (ctx->status != xmlSecDSigStatusSucceeded) return {false, "assinatura inválida"};
    return {true, "assinatura válida"};
}

Verificacao VerificarQrCode(std::string_view xml, std::string_view csc) {
    auto doc = Ler(xml);
    if (!doc) return {false, "XML mal formado"};
    xmlNode* raiz = xmlDocGetRootElement(doc->get());
    const std::string texto = Texto(AcharElemento(raiz, "qrCode"));
    if (texto.empty()) return {false, "QR-Code ausente"};
    const auto inicio = texto.find("?chNFe=");
    const auto fimHash = texto.rfind("&cHashQRCode=");
    if (inicio == std::string::npos || fimHash == std::string::npos || fimHash < inicio)
        return {false, "texto do QR-Code fora do formato"};
    const std::string parametros = texto.substr(inicio + 1, fimHash - inicio - 1);
    const std::string hash = texto.substr(fimHash + 13);
    const std::string esperado = BytesParaHex(Sha1(parametros + std::string(csc)), true);
    std::string hashMaiusculo = hash;
    for (char& c : hashMaiusculo)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (hashMaiusculo != esperado) return {false, "cHashQRCode difere do calculado com o CSC"};

    xmlNode* infNFe = AcharElemento(raiz, "infNFe");
    xmlChar* id = infNFe ? xmlGetNoNsProp(infNFe, X("Id")) : nullptr;
    const std::string chave = id ? reinterpret_cast<const char*>(id) : "";
    xmlFree(id);
    std::string comE(1, '&');
    comE += parametros;
    if (chave.size() != 47 || chave.compare(3, 44, Parametro(comE, "chNFe")) != 0)
        return {false, "chNFe difere do Id do infNFe"};
    if (Parametro(parametros, "digVal") !=
        BytesParaHex(Texto(AcharElemento(raiz, "DigestValue")), false))
        return {false, "digVal difere do DigestValue da assinatura"};
    return {true, "QR-Code confere"};
}

Verificacao ValidarEsquemaNFe(std::string_view xml, const std::filesystem::path& pastaEsquemas) {
    auto doc = Ler(xml);
    if (!doc) return {false, "XML mal formado"};
    const std::string arquivo = (pastaEsquemas / "nfe_v3.10.xsd").string();
    std::unique_ptr<xmlSchemaParserCtxt, void (*)(xmlSchemaParserCtxt*)> pctx(
        xmlSchemaNewParserCtxt(arquivo.c_str()), xmlSchemaFreeParserCtxt);
    xmlSchemaSetParserStructuredErrors(
        pctx.get(), [](void*, xmlError*) {}, nullptr);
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

}  // namespace zel::componente

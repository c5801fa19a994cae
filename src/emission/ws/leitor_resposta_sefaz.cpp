#include "emission/ws/leitor_resposta_sefaz.h"

#include <libxml/tree.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "emission/ws/esquemas_mensagens.h"
#include "emission/ws/mensagens_sefaz.h"
#include "framework/core/errors.h"
#include "framework/core/numeros.h"
#include "framework/util/xml.h"

namespace zel {
namespace {

constexpr std::string_view kSoap12 = "http://www.w3.org/2003/05/soap-envelope";

std::string_view Ns(const xmlNode* n) {
    return n && n->ns && n->ns->href ? std::string_view(reinterpret_cast<const char*>(n->ns->href))
                                     : std::string_view();
}

bool E(const xmlNode* n, std::string_view nome, std::string_view ns) {
    return n && n->type == XML_ELEMENT_NODE &&
           std::string_view(reinterpret_cast<const char*>(n->name)) == nome && Ns(n) == ns;
}

const xmlNode* Filho(const xmlNode* pai, std::string_view nome, std::string_view ns) {
    for (const xmlNode* n = pai ? pai->children : nullptr; n; n = n->next)
        if (E(n, nome, ns)) return n;
    return nullptr;
}

const xmlNode* Procurar(const xmlNode* pai, std::string_view nome, std::string_view ns,
                        int profundidade) {
    if (!pai || profundidade < 0) return nullptr;
    for (const xmlNode* n = pai->children; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE) continue;
        if (E(n, nome, ns)) return n;
        if (const xmlNode* achado = Procurar(n, nome, ns, profundidade - 1)) return achado;
    }
    return nullptr;
}

std::string Texto(const xmlNode* n) {
    if (!n) return {};
    xmlChar* t = xmlNodeGetContent(n);
    std::string s = t ? reinterpret_cast<const char*>(t) : "";
    xmlFree(t);
    return s;
}

bool ContemSemCaixa(std::string_view texto, std::string_view agulha) {
    return std::search(texto.begin(), texto.end(), agulha.begin(), agulha.end(),
                       [](char a, char b) {
                           return std::tolower(static_cast<unsigned char>(a)) ==
                                  std::tolower(static_cast<unsigned char>(b));
                       }) != texto.end();
}

FalhaWebService Ilegivel(const std::string& porque) {
    return {codigo_ws::kRespostaIlegivel, "Falha ao tratar o XML de retorno do WS: " + porque};
}

struct LiberaDoc {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};

// The envelope's parsed document, or the failure that stops the reading.
std::variant<XmlDocPtr, FalhaWebService> Envelope(std::string_view corpo) {
    if (corpo.empty())
        return FalhaWebService{codigo_ws::kSemResultado, "O WS não devolveu nenhum resultado"};
    if (corpo.size() > kMaiorRespostaSefaz)
        return Ilegivel("resposta de " + std::to_string(corpo.size()) +
                        " bytes, acima do limite de " + std::to_string(kMaiorRespostaSefaz));
    if (ContemSemCaixa(corpo, "<!DOCTYPE") || ContemSemCaixa(corpo, "<!ENTITY"))
        return Ilegivel("a resposta declara um DOCTYPE ou entidades");
    XmlDocPtr doc;
    try {
        doc = LerXml(corpo);
    } catch (const Exception& e) {
        return Ilegivel(e.what());
    }
    if (doc->intSubset || doc->extSubset) return Ilegivel("a resposta declara um DOCTYPE");
    const xmlNode* raiz = xmlDocGetRootElement(doc.get());
    if (!E(raiz, "Envelope", kSoap12))
        return Ilegivel("a resposta não é um envelope SOAP 1.2 (raiz <" +
                        std::string(raiz ? reinterpret_cast<const char*>(raiz->name) : "") + ">)");
    return doc;
}

}  // namespace

std::string MotivoFalhaSoap(std::string_view corpo) {
    auto lido = Envelope(corpo);
    if (std::holds_alternative<FalhaWebService>(lido)) return {};
    const xmlNode* raiz = xmlDocGetRootElement(std::get<XmlDocPtr>(lido).get());
    const xmlNode* falha = Filho(Filho(raiz, "Body", kSoap12), "Fault", kSoap12);
    if (!falha) return {};
    std::string motivo = Texto(Filho(Filho(falha, "Reason", kSoap12), "Text", kSoap12));
    return motivo.empty() ? "falha SOAP sem motivo" : motivo;
}

std::variant<RespostaSefaz, FalhaWebService> LerRespostaSefaz(std::string_view corpo,
                                                              ServicoSefaz servico,
                                                              std::string_view versao) {
    auto lido = Envelope(corpo);
    if (auto* f = std::get_if<FalhaWebService>(&lido)) return *f;
    const XmlDocPtr doc = std::move(std::get<XmlDocPtr>(lido));
    const xmlNode* corpoSoap = Filho(xmlDocGetRootElement(doc.get()), "Body", kSoap12);
    if (!corpoSoap) return Ilegivel("envelope SOAP sem Body");
    if (const xmlNode* falha = Filho(corpoSoap, "Fault", kSoap12)) {
        std::string motivo = Texto(Filho(Filho(falha, "Reason", kSoap12), "Text", kSoap12));
        return FalhaWebService{codigo_ws::kFalhaSoap,
                               "O WS devolveu uma falha SOAP: " +
                                   (motivo.empty() ? std::string("sem motivo") : motivo)};
    }
    const auto esquemas = mensagem_sefaz::Esquemas(servico, versao);
    const xmlNode* mensagem =
        Procurar(corpoSoap, esquemas.elementoResposta, mensagem_sefaz::kNamespaceNFe, 2);
    if (!mensagem)
        return Ilegivel("a resposta não traz <" + esquemas.elementoResposta +
                        "> do namespace da NF-e");

    // The answer alone, in a document of its own: what is validated and kept.
    std::unique_ptr<xmlDoc, LiberaDoc> so(xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0")));
    xmlNode* copia = xmlDocCopyNode(const_cast<xmlNode*>(mensagem), so.get(), 1);
    if (!copia) return Ilegivel("sem memória");
    xmlDocSetRootElement(so.get(), copia);
    xmlReconciliateNs(so.get(), copia);
    if (auto erros = ValidarContraEsquema(so.get(), esquemas.versaoEsquemas, esquemas.resposta))
        return Ilegivel("<" + esquemas.elementoResposta + "> fora do schema " + esquemas.resposta +
                        ": " + *erros);

    RespostaSefaz r;
    xmlBufferPtr buf = xmlBufferCreate();
    xmlNodeDump(buf, so.get(), copia, 0, 0);
    r.xml.assign(reinterpret_cast<const char*>(xmlBufferContent(buf)),
                 static_cast<std::size_t>(xmlBufferLength(buf)));
    xmlBufferFree(buf);
    r.cStat = LerNumero<int>(Texto(Procurar(copia, "cStat", mensagem_sefaz::kNamespaceNFe, 2)))
                  .value_or(0);
    r.xMotivo = Texto(Procurar(copia, "xMotivo", mensagem_sefaz::kNamespaceNFe, 2));
    return r;
}

}  // namespace zel

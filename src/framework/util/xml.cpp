#include "framework/util/xml.h"

#include <libxml/parser.h>

#include <memory>

#include "framework/core/errors.h"
#include "framework/core/texto_ascii.h"


namespace zel {
namespace {

struct LiberaContexto {
    void operator()(xmlParserCtxt* c) const { xmlFreeParserCtxt(c); }
};

// The first error the parser records, kept in the context's user slot.
// libxml2 goes on after a recoverable error (a text node cut at its size
// limit, an undeclared namespace prefix) and still hands back a document;
// reading such a document would act on part of what was sent.
struct ErrosDoAnalisador {
    bool houve = false;
    std::string mensagem;
    int linha = 0;
};

void GuardaErro(void* dados, xmlError* erro) {
    auto* ctx = static_cast<xmlParserCtxt*>(dados);
    if (ctx == nullptr || erro == nullptr || erro->level < XML_ERR_ERROR) return;
    auto* erros = static_cast<ErrosDoAnalisador*>(ctx->_private);
    if (erros == nullptr || erros->houve) return;
    erros->houve = true;
    erros->mensagem = erro->message != nullptr ? std::string(Aparar(erro->message)) : "";
    erros->linha = erro->line;
}

// What the parser is given: without a byte-order mark and without blanks
// before the first markup, so that a declaration right there is read as one.
std::string_view SemPrefixo(std::string_view texto) {
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (texto.starts_with(kBom)) texto.remove_prefix(kBom.size());
    const auto inicio = texto.find_first_not_of(" \t\r\n");
    return inicio == std::string_view::npos ? std::string_view{} : texto.substr(inicio);
}

}  // namespace

void LiberaXmlDoc::operator()(_xmlDoc* doc) const {
    xmlFreeDoc(doc);
}

XmlDocPtr LerXml(std::string_view texto) {
    if (texto.size() > kTamanhoMaximoXml)
        throw Exception("XML inválido: texto maior que " + std::to_string(kTamanhoMaximoXml) +
                        " bytes");
    const std::string_view corpo = SemPrefixo(texto);

    std::unique_ptr<xmlParserCtxt, LiberaContexto> ctx(xmlNewParserCtxt());
    if (!ctx) throw Exception("XML inválido: sem memória para o analisador");
    ErrosDoAnalisador erros;
    ctx->_private = &erros;
    // Every error reaches us here instead of standard error.
    ctx->sax->serror = GuardaErro;
    // Our texts are UTF-8 inside, whatever encoding a declaration names: the
    // parser reads the declaration (only where one may stand: at the start)
    // and ignores its encoding.
    XmlDocPtr doc(xmlCtxtReadMemory(
        ctx.get(), corpo.data(), static_cast<int>(corpo.size()), nullptr, "UTF-8",
        XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_IGNORE_ENC));
    if (!doc || !ctx->wellFormed || erros.houve) {
        std::string msg = "XML inválido";
        if (erros.houve && !erros.mensagem.empty())
            msg += ": " + erros.mensagem + " (linha " + std::to_string(erros.linha) + ")";
        throw Exception(msg);
    }
    if (doc->intSubset != nullptr || doc->extSubset != nullptr)
        throw Exception("XML inválido: declaração de tipo de documento não é aceita");
    if (xmlDocGetRootElement(doc.get()) == nullptr) throw Exception("XML inválido: sem elemento");
    return doc;
}

XmlDocPtr CarregarXml(std::string_view texto) {
    try {
        return LerXml(texto);
    } catch (const Exception&) {
        return nullptr;  // the suite's callers only ask whether there is a document
    }
}

}  // namespace zel

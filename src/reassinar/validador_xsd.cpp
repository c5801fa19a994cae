#include "reassinar/validador_xsd.h"

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <cstdlib>

#include "framework/core/errors.h"

#ifndef ZEL_NFE_SCHEMA_DIR_PADRAO
#define ZEL_NFE_SCHEMA_DIR_PADRAO ""
#endif

namespace zel {

namespace {

void AcumularErro(void* destino, const xmlError* erro) {
    if (!erro || !erro->message) return;
    auto& texto = *static_cast<std::string*>(destino);
    if (!texto.empty()) texto += "\n";
    texto += "linha " + std::to_string(erro->line) + ": " + erro->message;
    while (!texto.empty() && texto.back() == '\n') texto.pop_back();
}

void AcumularErroEstruturado(void* destino, xmlErrorPtr erro) {
    AcumularErro(destino, erro);
}

}  // namespace

struct TValidadorXsd::Estado {
    xmlSchemaPtr schema = nullptr;
    ~Estado() {
        if (schema) xmlSchemaFree(schema);
    }
};

TValidadorXsd::TValidadorXsd(const std::filesystem::path& nfeXsd)
    : estado_(std::make_unique<Estado>()) {
    std::string erros;
    xmlSchemaParserCtxtPtr ctx = xmlSchemaNewParserCtxt(nfeXsd.c_str());
    if (!ctx) throw Exception("Não foi possível ler o schema " + nfeXsd.string());
    xmlSchemaSetParserStructuredErrors(ctx, AcumularErroEstruturado, &erros);
    estado_->schema = xmlSchemaParse(ctx);
    xmlSchemaFreeParserCtxt(ctx);
    if (!estado_->schema)
        throw Exception("Não foi possível ler o schema " + nfeXsd.string() + ": " + erros);
}

TValidadorXsd::~TValidadorXsd() = default;

std::optional<std::string> TValidadorXsd::Validar(const std::string& xml) const {
    std::string erros;
    xmlDocPtr doc = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "nfce.xml", nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc) {
        AcumularErro(&erros, xmlGetLastError());
        return erros.empty() ? "XML mal formado" : "XML mal formado: " + erros;
    }
    xmlSchemaValidCtxtPtr ctx = xmlSchemaNewValidCtxt(estado_->schema);
    if (!ctx) {
        xmlFreeDoc(doc);
        throw Exception("Sem memória para validar o XML");
    }
    xmlSchemaSetValidStructuredErrors(ctx, AcumularErroEstruturado, &erros);
    const int r = xmlSchemaValidateDoc(ctx, doc);
    xmlSchemaFreeValidCtxt(ctx);
    xmlFreeDoc(doc);
    if (r == 0) return std::nullopt;
    return erros.empty() ? "XML não confere com o schema" : erros;
}

std::filesystem::path TValidadorXsd::ArquivoPadrao() {
    const char* env = std::getenv("ZEL_NFE_SCHEMA_DIR");
    const std::filesystem::path pasta = env && *env ? env : ZEL_NFE_SCHEMA_DIR_PADRAO;
    return pasta / "nfe_v3.10.xsd";
}

}  // namespace zel

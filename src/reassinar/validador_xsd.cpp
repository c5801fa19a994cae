#include "reassinar/validador_xsd.h"

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <cstdlib>

#include "framework/core/errors.h"
#include "framework/settings/leiaute_nfce.h"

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
    xmlSchemaPtr schema400 = nullptr;  // layout 4.00, when its folder is there
    ~Estado() {
        if (schema) xmlSchemaFree(schema);
        if (schema400) xmlSchemaFree(schema400);
    }
};

namespace {

xmlSchemaPtr LerEsquema(const std::filesystem::path& arquivo) {
    std::string erros;
    xmlSchemaParserCtxtPtr ctx = xmlSchemaNewParserCtxt(arquivo.c_str());
    if (!ctx) throw Exception("Não foi possível ler o schema " + arquivo.string());
    xmlSchemaSetParserStructuredErrors(ctx, AcumularErroEstruturado, &erros);
    xmlSchemaPtr schema = xmlSchemaParse(ctx);
    xmlSchemaFreeParserCtxt(ctx);
    if (!schema)
        throw Exception("Não foi possível ler o schema " + arquivo.string() + ": " + erros);
    return schema;
}

// The versao attribute of the document's infNFe ("" when there is none).
std::string VersaoDoLeiaute(xmlDocPtr doc) {
    const xmlNode* raiz = xmlDocGetRootElement(doc);
    for (const xmlNode* n = raiz ? raiz->children : nullptr; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE || xmlStrcmp(n->name, reinterpret_cast<const xmlChar*>("infNFe")) != 0) continue;
        xmlChar* v = xmlGetNoNsProp(n, reinterpret_cast<const xmlChar*>("versao"));
        std::string versao = v ? reinterpret_cast<const char*>(v) : "";
        xmlFree(v);
        return versao;
    }
    return {};
}

}  // namespace

TValidadorXsd::TValidadorXsd(const std::filesystem::path& nfeXsd)
    : estado_(std::make_unique<Estado>()) {
    estado_->schema = LerEsquema(nfeXsd);
    LeiauteNFCe v4;
    v4.Versao = 4;
    const auto arquivo400 = v4.ArquivoEsquema(nfeXsd.parent_path());
    if (std::filesystem::is_regular_file(arquivo400)) estado_->schema400 = LerEsquema(arquivo400);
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
    xmlSchemaPtr schema = estado_->schema;
    if (VersaoDoLeiaute(doc) == "4.00") {
        if (!estado_->schema400) {
            xmlFreeDoc(doc);
            return "schema do leiaute 4.00 (nfe-4.00/nfe_v4.00.xsd) não encontrado";
        }
        schema = estado_->schema400;
    }
    xmlSchemaValidCtxtPtr ctx = xmlSchemaNewValidCtxt(schema);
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

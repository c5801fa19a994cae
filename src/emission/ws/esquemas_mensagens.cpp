#include "emission/ws/esquemas_mensagens.h"

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>

#ifndef ZEL_ESQUEMAS_PADRAO
#define ZEL_ESQUEMAS_PADRAO ""
#endif

namespace zel {
namespace {

void Acumular(void* destino, xmlErrorPtr erro) {
    if (!erro || !erro->message) return;
    auto& texto = *static_cast<std::string*>(destino);
    if (!texto.empty()) texto += "; ";
    std::string m = erro->message;
    while (!m.empty() && m.back() == '\n') m.pop_back();
    texto += m;
}

struct LiberaEsquema {
    void operator()(xmlSchema* s) const { xmlSchemaFree(s); }
};

struct Cache {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<xmlSchema>> esquemas;
};

Cache& CacheEsquemas() {
    static Cache c;
    return c;
}

}  // namespace

std::filesystem::path PastaEsquemasMensagens() {
    if (const char* env = std::getenv("ZEL_ESQUEMAS_DIR"); env && *env) return env;
    return ZEL_ESQUEMAS_PADRAO;
}

std::string SubpastaEsquemas(std::string_view versao) {
    return versao == "3.10" ? "nfe-3.10" : "nfe-4.00";
}

std::optional<std::string> ValidarContraEsquema(_xmlDoc* doc, std::string_view versao,
                                                std::string_view arquivo) {
    const auto caminho =
        (PastaEsquemasMensagens() / SubpastaEsquemas(versao) / std::string(arquivo)).string();
    std::shared_ptr<xmlSchema> esquema;
    {
        auto& cache = CacheEsquemas();
        std::lock_guard trava(cache.mutex);
        auto& e = cache.esquemas[caminho];
        if (!e) {
            std::string erros;
            xmlSchemaParserCtxtPtr ctx = xmlSchemaNewParserCtxt(caminho.c_str());
            if (!ctx) return "esquema ilegível: " + caminho;
            xmlSchemaSetParserStructuredErrors(ctx, Acumular, &erros);
            xmlSchema* s = xmlSchemaParse(ctx);
            xmlSchemaFreeParserCtxt(ctx);
            if (!s) {
                cache.esquemas.erase(caminho);
                return "esquema ilegível: " + caminho + (erros.empty() ? "" : ": " + erros);
            }
            e.reset(s, LiberaEsquema{});
        }
        esquema = e;
    }
    std::string erros;
    xmlSchemaValidCtxtPtr v = xmlSchemaNewValidCtxt(esquema.get());
    if (!v) return "sem memória para validar";
    xmlSchemaSetValidStructuredErrors(v, Acumular, &erros);
    const int r = xmlSchemaValidateDoc(v, doc);
    xmlSchemaFreeValidCtxt(v);
    if (r == 0) return std::nullopt;
    return erros.empty() ? "documento inválido" : erros;
}

}  // namespace zel

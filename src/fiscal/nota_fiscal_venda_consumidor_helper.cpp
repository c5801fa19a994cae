#include "fiscal/nota_fiscal_venda_consumidor_helper.h"

#include <libxml/tree.h>

#include <cstring>

#include "framework/core/app_paths.h"
#include "framework/core/texto_ascii.h"
#include "framework/data/dm_gerente.h"
#include "framework/entity/factory.h"
#include "framework/settings/config_sistema_zel.h"
#include "framework/util/arquivos.h"
#include "framework/util/chave_acesso.h"
#include "framework/util/xml.h"

namespace zel {

namespace fs = std::filesystem;

namespace {

bool Nome(const xmlNode* n, const char* nome) {
    return n->type == XML_ELEMENT_NODE &&
           std::strcmp(reinterpret_cast<const char*>(n->name), nome) == 0;
}

const xmlNode* Procurar(const xmlNode* n, const char* nome) {
    for (; n; n = n->next) {
        if (Nome(n, nome)) return n;
        if (const xmlNode* achado = Procurar(n->children, nome)) return achado;
    }
    return nullptr;
}

std::string TextoDoFilho(const xmlNode* pai, const char* nome) {
    for (const xmlNode* n = pai->children; n; n = n->next) {
        if (!Nome(n, nome)) continue;
        xmlChar* c = xmlNodeGetContent(n);
        // Blanks around a document are not a document: a dest holding only
        // blanks must not become an identification without one.
        std::string t(Aparar(c ? reinterpret_cast<const char*>(c) : ""));
        xmlFree(c);
        return t;
    }
    return "";
}

Currency Limite(const char* coluna, const char* padrao) {
    const std::string sql = std::string(" select   ") + coluna +
                            "  from   filial_config_fiscais  where   filial_id = :fid ";
    const Variant v =
        dmGerente().ExecuteScalarLocal(sql, Variant(), {TConfigSistemaZEL::FilialIdNumero()});
    if (v.IsNull()) return Currency::Parse(padrao);
    return v.AsCurrency();
}

}  // namespace

fs::path TNotaFiscalVendaConsumidorHelper::RaizPastasSuite() {
    const std::string raiz = TConfigSistemaZEL::LerIni("pastas", "raiz_windows", "");
    return raiz.empty() ? PastaAplicacao() : fs::path(raiz);
}

std::string TNotaFiscalVendaConsumidorHelper::CaminhoArquivoXml(std::string_view chave,
                                                                std::string_view pasta) {
    try {
        if (!ChaveCom44Digitos(chave)) return "";
        const fs::path local = ConverterCaminhoSuite(pasta, RaizPastasSuite());
        if (!CriarDiretorios(local)) return "";
        return (local / (std::string(chave) + "-nfce.xml")).string();
    } catch (...) {
        return "";
    }
}

void TNotaFiscalVendaConsumidorHelper::CarregarIdentificacaoDoXml(
    INotaFiscalVendaConsumidor& documento, std::string_view xml) {
    std::string nome, cpf, cnpj, estrangeiro;
    if (const XmlDocPtr doc = CarregarXml(xml)) {
        if (const xmlNode* dest = Procurar(xmlDocGetRootElement(doc.get()), "dest")) {
            nome = TextoDoFilho(dest, "xNome");
            const std::string tCnpj = TextoDoFilho(dest, "CNPJ");
            const std::string tCpf = TextoDoFilho(dest, "CPF");
            const std::string tEstr = TextoDoFilho(dest, "idEstrangeiro");
            // The first of CNPJ, CPF, foreign id that holds text, by its label.
            if (!tCnpj.empty())
                cnpj = tCnpj;
            else if (!tCpf.empty())
                cpf = tCpf;
            else if (!tEstr.empty())
                estrangeiro = tEstr;
        }
    }
    if (cpf.empty() && cnpj.empty() && estrangeiro.empty()) return;
    auto id =
        Cast<IIdentificacaoDestinatarioNFe>(TFactory::CreateEntity("IdentificacaoDestinatarioNFe"));
    documento.SetIdentificacaoDestinatarioNFe(id);
    id->Definir(nome, cpf, estrangeiro, cnpj);
}

void TNotaFiscalVendaConsumidorHelper::CarregarIdentificacaoDestinatario(
    INotaFiscalVendaConsumidor& documento) {
    const auto filial = documento.GetFilial();
    const std::string xml =
        XmlArmazenadoDaNota(documento.GetNotaFiscalId(), filial ? filial->GetFilialId() : 0);
    if (xml.empty()) return;
    CarregarIdentificacaoDoXml(documento, xml);
}

Currency TNotaFiscalVendaConsumidorHelper::ValorMaximoComIdentificacao() {
    return Limite("val_max_nfce_cons_identif", "200000");
}

Currency TNotaFiscalVendaConsumidorHelper::ValorMaximoSemIdentificacao() {
    return Limite("val_max_cons_nfce_nao_identif", "10000");
}

std::string XmlArmazenadoDaNota(int notaFiscalId, int filialId) {
    return dmGerente()
        .ExecuteScalarLocal(
            "select xml from xml_nfe where nota_fiscal_id = :p1 and filial_id = :p2 and apagado "
            "<> \"S\" ",
            Variant(""), {notaFiscalId, filialId})
        .AsString();
}

}  // namespace zel

#include "comandos_sefaz.h"

#include <fstream>
#include <iterator>
#include <ostream>
#include <stdexcept>

#include "emission/retorno/leitura_xml.h"
#include "emission/retorno/retorno_nfe_helper.h"
#include "emission/servicos/web_services_sefaz.h"
#include "framework/util/xml.h"

namespace zel::nfceutil {
namespace {

std::string Ler(const std::filesystem::path& caminho) {
    std::ifstream f(caminho, std::ios::binary);
    if (!f) throw std::runtime_error("não foi possível ler o arquivo " + caminho.string());
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

std::string PrimeiraLinha(const std::filesystem::path& caminho) {
    const std::string texto = Ler(caminho);
    std::string linha = texto.substr(0, texto.find('\n'));
    if (!linha.empty() && linha.back() == '\r') linha.pop_back();
    return linha;
}

WebServicesSefaz Servicos(const OpcoesSefaz& o) {
    ConfiguracaoWebServicesSefaz c;
    c.caAutoridade = o.ca.string();
    c.tempoLimite = std::chrono::milliseconds(o.tempoLimiteMs);
    c.enderecoBase = o.endereco;
    return WebServicesSefaz(c);
}

std::string Autorizador(const OpcoesSefaz& o) {
    return o.autorizador.empty() ? o.uf : o.autorizador;
}

void Resposta(std::ostream& s, const RespostaWebService& r) {
    s << r.codigo << " - " << r.mensagem << '\n';
}

std::string Protocolo(const std::string& xml) {
    TRetornoLoteNFe lote;
    TRetornoNFeHelper::LerRetornoLote(xml, lote);
    return lote.Tipo == 0 ? lote.Numero : "";
}

}  // namespace

int StatusSefaz(const OpcoesSefaz& o, std::ostream& saida, std::ostream& erro) {
    try {
        const CertificadoA1 a1{Ler(o.certificado), PrimeiraLinha(o.senhaArquivo)};
        const auto r = Servicos(o).StatusServico(Autorizador(o), o.uf, o.ambiente, a1, o.versao);
        Resposta(r.codigo >= 5000 ? erro : saida, r);
        return r.codigo == 107 ? 0 : 1;
    } catch (const std::exception& e) {
        erro << e.what() << '\n';
        return 1;
    }
}

int ConsultarSefaz(const OpcoesSefaz& o, const std::string& chave, std::ostream& saida,
                   std::ostream& erro) {
    try {
        const CertificadoA1 a1{Ler(o.certificado), PrimeiraLinha(o.senhaArquivo)};
        const auto r =
            Servicos(o).ConsultaDocumento(Autorizador(o), o.ambiente, a1, o.versao, chave);
        Resposta(r.codigo >= 5000 ? erro : saida, r);
        const XmlDocPtr doc = CarregarXml(r.xmlRetorno);
        const std::string protocolo = doc ? TextoXml(CaminhoXml(xmlDocGetRootElement(doc.get()),
                                                                {"protNFe", "infProt", "nProt"}))
                                          : "";
        if (!protocolo.empty()) saida << "protocolo: " << protocolo << '\n';
        return r.codigo == 100 || r.codigo == 150 ? 0 : 1;
    } catch (const std::exception& e) {
        erro << e.what() << '\n';
        return 1;
    }
}

int EnviarSefaz(const OpcoesSefaz& o, const std::filesystem::path& arquivo, std::ostream& saida,
                std::ostream& erro) {
    try {
        const CertificadoA1 a1{Ler(o.certificado), PrimeiraLinha(o.senhaArquivo)};
        const std::string xml = Ler(arquivo);
        // The layout is the document's own.
        std::string versao = o.versao;
        if (const XmlDocPtr doc = CarregarXml(xml)) {
            const std::string v =
                AtributoXml(CaminhoXml(xmlDocGetRootElement(doc.get()), {"infNFe"}), "versao");
            if (!v.empty()) versao = v;
        }
        const auto r = Servicos(o).EnvioDocumento(Autorizador(o), xml, a1, versao);
        Resposta(erro, r);
        const std::string protocolo = Protocolo(r.xmlRetorno);
        if (!protocolo.empty()) erro << "protocolo: " << protocolo << '\n';
        const bool autorizado =
            (r.codigo == 100 || r.codigo == 150) && r.xmlRetorno.starts_with("<nfeProc");
        if (autorizado) saida << r.xmlRetorno;
        return autorizado ? 0 : 1;
    } catch (const std::exception& e) {
        erro << e.what() << '\n';
        return 1;
    }
}

}  // namespace zel::nfceutil

#include "emission/ws/mensagens_sefaz.h"

#include "framework/core/errors.h"
#include "framework/util/chave_acesso.h"

namespace zel::mensagem_sefaz {
namespace {

std::string Tag(std::string_view nome, std::string_view valor) {
    std::string s;
    s.append("<")
        .append(nome)
        .append(">")
        .append(Escapar(valor))
        .append("</")
        .append(nome)
        .append(">");
    return s;
}

std::string Raiz(std::string_view nome, std::string_view versao) {
    std::string s;
    s.append("<")
        .append(nome)
        .append(" xmlns=\"")
        .append(kNamespaceNFe)
        .append("\" versao=\"")
        .append(versao)
        .append("\">");
    return s;
}

std::string Zeros(std::string_view valor, std::size_t largura) {
    std::string v(valor);
    if (v.size() < largura) v.insert(0, largura - v.size(), '0');
    return v;
}

}  // namespace

std::string Escapar(std::string_view texto) {
    std::string s;
    s.reserve(texto.size());
    for (char c : texto) {
        switch (c) {
            case '&':
                s += "&amp;";
                break;
            case '<':
                s += "&lt;";
                break;
            case '>':
                s += "&gt;";
                break;
            case '"':
                s += "&quot;";
                break;
            default:
                s += c;
        }
    }
    return s;
}

std::string ConsStatServ(std::string_view versao, int ambiente, std::string_view cUF) {
    return Raiz("consStatServ", versao) + Tag("tpAmb", std::to_string(ambiente)) + Tag("cUF", cUF) +
           Tag("xServ", "STATUS") + "</consStatServ>";
}

std::string ConsSitNFe(std::string_view versao, int ambiente, std::string_view chave) {
    return Raiz("consSitNFe", versao) + Tag("tpAmb", std::to_string(ambiente)) +
           Tag("xServ", "CONSULTAR") + Tag("chNFe", chave) + "</consSitNFe>";
}

std::string ConsReciNFe(std::string_view versao, int ambiente, std::string_view recibo) {
    return Raiz("consReciNFe", versao) + Tag("tpAmb", std::to_string(ambiente)) +
           Tag("nRec", recibo) + "</consReciNFe>";
}

std::string EnviNFe(std::string_view versao, std::string_view idLote, bool sincrono,
                    std::string_view nfe) {
    return Raiz("enviNFe", versao) + Tag("idLote", idLote) + Tag("indSinc", sincrono ? "1" : "0") +
           std::string(nfe) + "</enviNFe>";
}

std::string InutNFe(std::string_view versao, const Inutilizacao& d) {
    const std::string serie = Zeros(d.serie, 3);
    const std::string id =
        "ID" + d.cUF + d.ano + d.CNPJ + d.mod + serie + Zeros(d.nNFIni, 9) + Zeros(d.nNFFin, 9);
    return Raiz("inutNFe", versao) + "<infInut Id=\"" + Escapar(id) + "\">" +
           Tag("tpAmb", d.tpAmb) + Tag("xServ", "INUTILIZAR") + Tag("cUF", d.cUF) +
           Tag("ano", d.ano) + Tag("CNPJ", d.CNPJ) + Tag("mod", d.mod) + Tag("serie", d.serie) +
           Tag("nNFIni", d.nNFIni) + Tag("nNFFin", d.nNFFin) + Tag("xJust", d.xJust) +
           "</infInut></inutNFe>";
}

std::string EnvEventoCancelamento(std::string_view idLote, const Cancelamento& d) {
    const std::string chave = d.chNFe;
    const std::string_view orgao = ParteInteiraDaChave(chave, ParteChave::Uf);
    const std::string_view cnpj = ParteInteiraDaChave(chave, ParteChave::Cnpj);
    const std::string id = "ID110111" + chave + "01";
    return Raiz("envEvento", "1.00") + Tag("idLote", idLote) + "<evento versao=\"1.00\">" +
           "<infEvento Id=\"" + Escapar(id) + "\">" + Tag("cOrgao", orgao) + Tag("tpAmb", d.tpAmb) +
           Tag("CNPJ", cnpj) + Tag("chNFe", chave) + Tag("dhEvento", d.dhEvento) +
           Tag("tpEvento", "110111") + Tag("nSeqEvento", "1") + Tag("verEvento", "1.00") +
           "<detEvento versao=\"1.00\">" + Tag("descEvento", "Cancelamento") +
           Tag("nProt", d.nProt) + Tag("xJust", d.xJust) +
           "</detEvento></infEvento></evento></envEvento>";
}

std::string Envelope(ServicoSefaz servico, std::string_view versao, std::string_view cUF,
                     std::string_view versaoDados, std::string_view dados) {
    const auto d = DescreverServico(servico, versao);
    std::string s =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
        "<soap12:Envelope xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\">";
    if (versao == "3.10") {
        s += "<soap12:Header><nfeCabecMsg xmlns=\"" + d.NamespaceWsdl() + "\">" + Tag("cUF", cUF) +
             Tag("versaoDados", versaoDados) + "</nfeCabecMsg></soap12:Header>";
    }
    s += "<soap12:Body><nfeDadosMsg xmlns=\"" + d.NamespaceWsdl() + "\">";
    s.append(dados);
    s += "</nfeDadosMsg></soap12:Body></soap12:Envelope>";
    return s;
}

EsquemasServico Esquemas(ServicoSefaz servico, std::string_view versao) {
    const std::string v(versao);
    switch (servico) {
        case ServicoSefaz::kStatusServico:
            return {"consStatServ_v" + v + ".xsd", "retConsStatServ_v" + v + ".xsd",
                    "retConsStatServ", v};
        case ServicoSefaz::kAutorizacao:
            return {"enviNFe_v" + v + ".xsd", "retEnviNFe_v" + v + ".xsd", "retEnviNFe", v};
        case ServicoSefaz::kRetAutorizacao:
            return {"consReciNFe_v" + v + ".xsd", "retConsReciNFe_v" + v + ".xsd", "retConsReciNFe",
                    v};
        case ServicoSefaz::kConsultaProtocolo:
            return {"consSitNFe_v" + v + ".xsd", "retConsSitNFe_v" + v + ".xsd", "retConsSitNFe",
                    v};
        case ServicoSefaz::kInutilizacao:
            return {"inutNFe_v" + v + ".xsd", "retInutNFe_v" + v + ".xsd", "retInutNFe", v};
        case ServicoSefaz::kRecepcaoEvento:
            // Events are version 1.00 for both layouts; their schemas sit with 4.00.
            return {"envEventoCancNFe_v1.00.xsd", "retEnvEventoCancNFe_v1.00.xsd", "retEnvEvento",
                    "4.00"};
    }
    throw Exception("Serviço desconhecido.");
}

}  // namespace zel::mensagem_sefaz

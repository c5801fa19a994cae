#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zel {

// The authority's services that the emission reaches.
enum class ServicoSefaz {
    kStatusServico,
    kAutorizacao,     // enviNFe (indSinc 1, or 0 with the receipt query)
    kRetAutorizacao,  // consReciNFe
    kConsultaProtocolo,
    kInutilizacao,
    kRecepcaoEvento,
};

// What a service is called in its WSDL for one layout version: the name that
// ends the WSDL namespace ("NFeStatusServico4") and the operation
// ("nfeStatusServicoNF"). `versao` is "3.10" or "4.00"; events follow the
// layout of the documents they refer to.
struct DescricaoServico {
    std::string nome;      // also the last path segment under an overriding address
    std::string operacao;  // the SOAP action's last part
    std::string NamespaceWsdl() const { return "http://www.portalfiscal.inf.br/nfe/wsdl/" + nome; }
    std::string AcaoSoap() const { return NamespaceWsdl() + "/" + operacao; }
};

// Throws zel::Exception for a version other than "3.10" and "4.00".
DescricaoServico DescreverServico(ServicoSefaz servico, std::string_view versao);

// The published NFC-e address of a service, by authoriser (the
// ws_emissao_nfce code of the state: "SP", "PR", "SVRS" ...), environment
// (1 production, 2 homologation) and layout version; nullopt when the table
// has none (see enderecos_web_services.cpp for the sources and their date).
std::optional<std::string> EnderecoPublicado(std::string_view autorizador, int ambiente,
                                             ServicoSefaz servico, std::string_view versao);

// Where a call goes. An overriding base address (the setting
// nfe/endereco_ws, or an authoriser code that is itself an https:// address)
// wins: the service's WSDL name is appended to it as a path segment
// ("https://127.0.0.1:8443" + "/NFeStatusServico4"). Otherwise the published
// table answers. Throws zel::Exception naming authoriser, environment,
// service and version when there is no address.
std::string ResolverEndereco(std::string_view autorizador, int ambiente, ServicoSefaz servico,
                             std::string_view versao, std::string_view enderecoBase);

}  // namespace zel

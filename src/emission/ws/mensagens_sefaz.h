#pragma once

#include <string>
#include <string_view>

#include "emission/ws/enderecos_web_services.h"

namespace zel {

// The request messages of the authority's services, as text (UTF-8, no XML
// declaration), in the NF-e namespace. `versao` is the layout: "3.10" or
// "4.00". Texts from callers are escaped; nothing else is added to them.
// The signed ones (inutNFe, envEvento) come unsigned: the caller signs
// infInut / infEvento and checks the result against the schema.
namespace mensagem_sefaz {

inline constexpr std::string_view kNamespaceNFe = "http://www.portalfiscal.inf.br/nfe";

std::string ConsStatServ(std::string_view versao, int ambiente, std::string_view cUF);
std::string ConsSitNFe(std::string_view versao, int ambiente, std::string_view chave);
std::string ConsReciNFe(std::string_view versao, int ambiente, std::string_view recibo);
// A batch around documents already signed (`nfe`: one or more NFe elements,
// their bytes kept).
std::string EnviNFe(std::string_view versao, std::string_view idLote, bool sincrono,
                    std::string_view nfe);

struct Inutilizacao {
    std::string tpAmb, cUF, ano, CNPJ, mod, serie, nNFIni, nNFFin, xJust;
};
// Id "ID" + cUF + ano + CNPJ + mod + serie (3 digits) + nNFIni (9) + nNFFin (9).
std::string InutNFe(std::string_view versao, const Inutilizacao& dados);

struct Cancelamento {
    std::string tpAmb, chNFe, dhEvento, nProt, xJust;
};
// A cancellation event (110111, sequence 1) of version 1.00 in an envEvento
// batch; organ and emitter CNPJ come from the key.
std::string EnvEventoCancelamento(std::string_view idLote, const Cancelamento& dados);

// The SOAP 1.2 envelope. Layout 3.10 carries the nfeCabecMsg header (state
// code, data version); 4.00 has no header.
std::string Envelope(ServicoSefaz servico, std::string_view versao, std::string_view cUF,
                     std::string_view versaoDados, std::string_view dados);

// The schema file of a service's request and answer, and the root element
// of its answer.
struct EsquemasServico {
    std::string pedido, resposta, elementoResposta, versaoEsquemas;
};
EsquemasServico Esquemas(ServicoSefaz servico, std::string_view versao);

// XML text escaping of a value (&, <, >, ").
std::string Escapar(std::string_view texto);

}  // namespace mensagem_sefaz
}  // namespace zel

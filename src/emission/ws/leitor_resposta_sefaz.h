#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

#include "emission/ws/enderecos_web_services.h"
#include "emission/ws/falha_web_service.h"

namespace zel {

// The authority's message inside an answer: its own text (the answer
// element alone, namespaces declared on it), its status and reason (the
// first cStat and xMotivo of the message: the batch's for retEnviNFe and
// retEnvEvento, infInut's for retInutNFe).
struct RespostaSefaz {
    std::string xml;
    int cStat = 0;
    std::string xMotivo;
};

// The largest answer read (2 MiB): far above any answer of these services.
inline constexpr std::size_t kMaiorRespostaSefaz = 2 * 1024 * 1024;

// Reads the body of an HTTP answer to `servico` of layout `versao`. Only a
// SOAP 1.2 envelope whose body holds the service's answer element in the
// NF-e namespace, valid against the answer's official schema, is an answer;
// everything else is a failure with nothing taken from it: an empty body
// (5105), a SOAP Fault (5102, with its reason), and a body that is too big,
// declares a DOCTYPE or entities, is not well-formed (truncated), is not a
// SOAP 1.2 envelope (an HTML page), holds the element in another namespace
// or fails the schema (5017, saying which).
std::variant<RespostaSefaz, FalhaWebService> LerRespostaSefaz(std::string_view corpo,
                                                              ServicoSefaz servico,
                                                              std::string_view versao);

// The reason of a SOAP 1.2 Fault in `corpo`, when it is one (for HTTP error
// statuses, which carry faults); empty otherwise.
std::string MotivoFalhaSoap(std::string_view corpo);

}  // namespace zel

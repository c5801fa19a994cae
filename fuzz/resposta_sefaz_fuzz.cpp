// The reader of the authority's answers (the body of an HTTP answer). The
// first byte picks the service (byte % 6, in the order of ServicoSefaz) and
// the layout (byte / 6 % 2: 3.10, 4.00); the rest is the body. The reader
// never throws; what it accepts is a schema-valid answer element of that
// service, and that element, put back in an envelope, reads the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

#include "achado.h"
#include "emission/ws/leitor_resposta_sefaz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    using namespace zel;
    if (tamanho == 0) return 0;
    const auto servico = static_cast<ServicoSefaz>(dados[0] % 6);
    const char* versao = dados[0] / 6 % 2 == 0 ? "3.10" : "4.00";
    const std::string corpo(reinterpret_cast<const char*>(dados) + 1, tamanho - 1);

    (void)MotivoFalhaSoap(corpo);
    const auto lido = LerRespostaSefaz(corpo, servico, versao);
    if (const auto* f = std::get_if<FalhaWebService>(&lido)) {
        ZEL_ACHADO_SE(f->codigo == 0 || f->mensagem.empty(), "falha sem código ou mensagem");
        return 0;
    }
    const auto& r = std::get<RespostaSefaz>(lido);
    ZEL_ACHADO_SE(r.xml.empty(), "resposta aceita sem XML");
    ZEL_ACHADO_SE(r.xml.find("<!DOCTYPE") != std::string::npos, "DOCTYPE na resposta aceita");
    const std::string envelope =
        "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body>" +
        r.xml + "</soap:Body></soap:Envelope>";
    const auto de_novo = LerRespostaSefaz(envelope, servico, versao);
    ZEL_ACHADO_SE(!std::holds_alternative<RespostaSefaz>(de_novo),
                  "a resposta aceita não se lê de novo: %s",
                  std::get<FalhaWebService>(de_novo).mensagem.c_str());
    const auto& r2 = std::get<RespostaSefaz>(de_novo);
    ZEL_ACHADO_SE(r2.xml != r.xml || r2.cStat != r.cStat || r2.xMotivo != r.xMotivo,
                  "ida e volta instável:\n%s\n%s", r.xml.c_str(), r2.xml.c_str());
    return 0;
}

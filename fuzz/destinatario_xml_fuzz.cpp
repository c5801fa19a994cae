// The streaming reader of the consumer (dest) in a stored XML: it answers a
// value or nothing for any text, never raises, and reads every XML that the
// framework's own parser accepts.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "achado.h"
#include "fiscal/dao/fill_destinatario.h"
#include "framework/util/xml.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    const std::string texto(reinterpret_cast<const char*>(dados), tamanho);
    std::optional<zel::TDestinatarioXml> d;
    try {
        d = zel::LerDestinatarioXml(texto);
    } catch (...) {
        ZEL_ACHADO_SE(true, "a leitura do dest lançou para %zu bytes", tamanho);
    }
    if (texto.find("<!DOCTYPE") == std::string::npos && zel::CarregarXml(texto))
        ZEL_ACHADO_SE(!d, "XML aceito pelo leitor do framework e recusado pelo do dest");
    if (d && !d->Presente)
        ZEL_ACHADO_SE(!d->Nome.empty() || !d->Cpf.empty() || !d->Cnpj.empty(),
                      "campos de um dest ausente");
    return 0;
}

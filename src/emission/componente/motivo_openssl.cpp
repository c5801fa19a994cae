#include "emission/componente/motivo_openssl.h"

#include <openssl/err.h>

#include <vector>

namespace zel::componente {

std::string MotivoOpenSsl() {
    std::vector<std::string> motivos;
    for (unsigned long e = ERR_get_error(); e != 0; e = ERR_get_error()) {
        const char* biblioteca = ERR_lib_error_string(e);
        const char* razao = ERR_reason_error_string(e);
        // A reason without a text only repeats what the others say.
        if (razao == nullptr) continue;
        std::string m = biblioteca != nullptr ? std::string(biblioteca) + ": " : std::string();
        m += razao;
        if (motivos.empty() || motivos.back() != m) motivos.push_back(std::move(m));
    }
    // The innermost reasons come first and say the most; three are enough.
    std::string r;
    for (std::size_t i = 0; i < motivos.size() && i < 3; ++i) {
        if (i > 0) r += "; ";
        r += motivos[i];
    }
    return r;
}

}  // namespace zel::componente

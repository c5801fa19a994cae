#pragma once

#include <clocale>
#include <stdexcept>
#include <string>

namespace zel::teste {

// Puts the process under the pt-BR locale (decimal comma) for the scope, as
// the window's toolkit does at start-up. The test command generates the
// locale; its absence is a failure, never a skip.
class LocalePtBr {
public:
    LocalePtBr() : anterior_(std::setlocale(LC_ALL, nullptr)) {
        if (std::setlocale(LC_ALL, "pt_BR.UTF-8") == nullptr) {
            throw std::runtime_error("locale pt_BR.UTF-8 ausente (scripts/install-deps.sh o gera)");
        }
    }
    ~LocalePtBr() { std::setlocale(LC_ALL, anterior_.c_str()); }
    LocalePtBr(const LocalePtBr&) = delete;
    LocalePtBr& operator=(const LocalePtBr&) = delete;

private:
    std::string anterior_;
};

}  // namespace zel::teste

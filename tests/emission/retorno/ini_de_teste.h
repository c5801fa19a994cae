#pragma once

#include <cstdlib>
#include <string>

#include "support/pasta_temporaria.h"

namespace zel::teste {

// A folder of the application holding a sistema_zel.ini written by the test;
// ZEL_APP_DIR points at it for the object's life.
class IniDeTeste {
  public:
    IniDeTeste() { setenv("ZEL_APP_DIR", pasta_.Caminho().c_str(), 1); }
    ~IniDeTeste() { unsetenv("ZEL_APP_DIR"); }
    IniDeTeste(const IniDeTeste&) = delete;
    IniDeTeste& operator=(const IniDeTeste&) = delete;

    void Escrever(const std::string& conteudo) const {
        pasta_.Escrever("sistema_zel.ini", conteudo);
    }
    // The [venda] section with the forced answers (an empty value is left out).
    void Venda(const std::string& envio, const std::string& canc = "", const std::string& inut = "",
               const std::string& consulta = "") const {
        std::string texto = "[venda]\r\n";
        auto linha = [&](const char* chave, const std::string& valor) {
            if (!valor.empty()) texto += std::string(chave) + "=" + valor + "\r\n";
        };
        linha("retornoenvionfce", envio);
        linha("retornocancnfce", canc);
        linha("retornoinutnfce", inut);
        linha("retornoconsultanfce", consulta);
        Escrever(texto);
    }

  private:
    PastaTemporaria pasta_;
};

}  // namespace zel::teste

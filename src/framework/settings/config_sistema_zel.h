#pragma once

#include <string>

namespace zel {

// Settings of this workstation, from "sistema_zel.ini" in the folder of the
// application. No cache: every read opens the file anew.
class TConfigSistemaZEL {
public:
    static std::string LerIni(const std::string& secao, const std::string& chave,
                              const std::string& padrao);
    static std::string NumCaixa();
    static std::string FilialId();
    static std::string CodLogica();
    static std::string LojasLeram();
    static void SetLojasLeram(const std::string& codigo);
    static std::string RetornoConsultaNFCe();
    static std::string RetornoEnvioNFCe();
    static std::string RetornoInutNFCe();
    static std::string RetornoCancNFCe();
    static bool NT2015002Vigente();
    // Key of the stored-value scrambler (Embaralhar); see the README for its setting.
    static std::string ChaveEmbaralhar();
};

}  // namespace zel

#pragma once

#include <string>

namespace zel {

// Fields of a number-disablement request (inutNFe/infInut), as texts.
struct DadosInutilizacao {
    std::string tpAmb, cUF, ano, CNPJ, mod, serie, nNFIni, nNFFin, xJust;
    bool operator==(const DadosInutilizacao&) const = default;
};

// Fields of a cancellation event request (envEvento/evento/infEvento).
struct DadosEvento {
    std::string tpAmb, chNFe, dhEvento, nProt, xJust;
    bool operator==(const DadosEvento&) const = default;
};

// Fields of a document query (consSitNFe).
struct DadosConsulta {
    std::string tpAmb, chNFe;
    bool operator==(const DadosConsulta&) const = default;
};

// What the status query needs besides the web service.
struct ParametrosStatusServico {
    std::string uf;    // state acronym ("SP"); empty for an unknown code
    int ambiente = 1;  // 1 production, 2 homologation
    bool operator==(const ParametrosStatusServico&) const = default;
};

}  // namespace zel

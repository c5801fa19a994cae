#pragma once

#include <string>

#include "emission/componente/nfe_util_componente.h"
#include "fiscal/nfe_chave.h"
#include "fiscal/nota_fiscal_ex_intf.h"

namespace zel {

// Composes the access key of a document through the NF-e utility component.
class TChave {
  public:
    TChave() = delete;
    // Layout family 2 or 3: the component composes the key from the branch's
    // state code, the emission year and month, the branch's CNPJ (not the
    // document's override), model, series, number, emission type and the
    // phrase; any other family answers an empty record. A component code
    // other than 0 and kChaveGerada raises "Processo de geração falhou. " + code +
    // " - " + message.
    static TNFeChave Gerar(int versaoLayout, int tipoEmissao, const std::string& frase,
                           const INotaFiscalEx& nota, INFeUtilComponente& componente);
};

}  // namespace zel

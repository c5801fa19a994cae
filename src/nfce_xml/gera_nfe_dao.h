#pragma once

#include "nfce_xml/dados_nfe.h"

namespace zel {

class TGeraNFeDao {
  public:
    TGeraNFeDao() = delete;
    // Emission data of the model-55 kinds, from the NF-e configuration of
    // this installation's branch (local settings); with IdentContador set,
    // the branch's accountant too.
    static TDadosNFe CarregarDadosNFe();
    // The accountant of the branch (filial.cnpj_cont, cpf_cont), marked for
    // the authorised download when he has a CNPJ or a CPF.
    static FilialContadorNFe CarregarContador(int filialId);
};

}  // namespace zel

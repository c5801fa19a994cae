#pragma once

#include <memory>
#include <string_view>

#include "framework/codemaps/tipos_fiscais.h"
#include "registers/operacao_fiscal_intf.h"

namespace zel {

class TOperacaoFiscalHelper {
  public:
    TOperacaoFiscalHelper() = delete;
    // The operation this installation's branch fixes for a kind of document
    // (operacoes_fiscais_fixas, rows not marked apagado = "S"); nullptr when
    // none, or when its id is 0 or negative.
    static std::shared_ptr<IOperacaoFiscal> ObterOperacaoFixa(TTipoNota tipoNota);
    // The same for another branch.
    static std::shared_ptr<IOperacaoFiscal> ObterOperacaoFixa(TTipoNota tipoNota, int filialId);
    // Whether consumer sales have a fixed operation (of this installation's
    // branch, or of `filialId`); asked afresh every time.
    static bool ExisteOperacaoFixa();
    static bool ExisteOperacaoFixa(int filialId);
    // True for tnVendaEmpresa whatever the CFOP; otherwise true for the
    // consignment-return CFOPs 5.918, 5.919, 6.918 and 6.919.
    static bool CfopDevolucaoConsignacao(TTipoNota tipoNota, std::string_view cfop);
};

}  // namespace zel

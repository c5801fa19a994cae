#pragma once

// Enumerations of a customer company; TMapTypesEmpresa reads them from their
// columns.

#include <string_view>

#include "framework/codemaps/tipos_fiscais.h"

namespace zel {

enum class TBaixaFechamento {
    tpTodos,
    tpPenultimoPeriodoFechado,
    tpVisualizarUltPeriodoFechado,
    tpVencidos,
    tpTodosFechados
};

enum class TPedirSenhaCliente { tpTodosClientes, tpNenhum, tpSeTiverSenha };

enum class TImprimeDadosCliente { tpImprime, tpNaoImprime, tpSemCPF, tpEnderecoEntregas };

enum class TTipoBusca {
    tpNaoDefinida,
    tpNumCartaoAdm,
    tpIDCliente,
    tpChapa,
    tpChapaLeitor,
    tpTelefone,
    tpChapaCpf
};

enum class TTipoValidacaoLimite { tvlValorTotal, tvlValorParcela };

enum class TTipoConvenio { tcNenhum, tcProprio, tcConvenioZel, tcComunix, tcFidelidadeZel };

// Agreement state (status): "B" blocked, "I" inactive, anything else released.
enum class TStatus { tpLiberada, tpBloqueada, tpInativa };

// Footer of the sale's fiscal receipt (rodape_fiscal): "E" the company's
// texts, "C" the customer's, anything else none.
enum class TRodapeFiscal { rfNenhum, rfEmpresa, rfCliente };

// Whether the company's customers are found by import code (utiliza_cod_imp "S").
enum class TUtilizaCodImportacao { ucNao, ucSim };

}  // namespace zel

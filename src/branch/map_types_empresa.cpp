#include "branch/map_types_empresa.h"

#include "framework/core/texto_ascii.h"
#include "framework/util/texto.h"

namespace zel {
TBaixaFechamento TMapTypesEmpresa::BaixaFechamento(const Celula& c) {
    using enum TBaixaFechamento;
    return ValorDoCodigo(c.value_or(""),
                         {{"F", tpPenultimoPeriodoFechado},
                          {"A", tpVisualizarUltPeriodoFechado},
                          {"V", tpVencidos},
                          {"T", tpTodosFechados}},
                         tpTodos);
}

TPedirSenhaCliente TMapTypesEmpresa::PedirSenhaCliente(const Celula& c) {
    using enum TPedirSenhaCliente;
    return ValorDoCodigo(c.value_or(""), {{"S", tpTodosClientes}, {"X", tpSeTiverSenha}}, tpNenhum);
}

TImprimeDadosCliente TMapTypesEmpresa::ImprimeDadosCliente(const Celula& c) {
    using enum TImprimeDadosCliente;
    return ValorDoCodigo(c.value_or(""),
                         {{"S", tpImprime}, {"C", tpSemCPF}, {"E", tpEnderecoEntregas}},
                         tpNaoImprime);
}

TTipoBusca TMapTypesEmpresa::TipoBusca(const Celula& c) {
    using enum TTipoBusca;
    return ValorDoCodigo(c.value_or(""),
                         {{"S", tpNumCartaoAdm},
                          {"N", tpIDCliente},
                          {"P", tpChapa},
                          {"C", tpChapaLeitor},
                          {"T", tpTelefone},
                          {"F", tpChapaCpf}},
                         tpNaoDefinida);
}

TTipoValidacaoLimite TMapTypesEmpresa::TipoValidacaoLimite(const Celula& c) {
    return c && *c == "P" ? TTipoValidacaoLimite::tvlValorParcela
                          : TTipoValidacaoLimite::tvlValorTotal;
}

TStatus TMapTypesEmpresa::Status(const Celula& c) {
    using enum TStatus;
    return ValorDoCodigo(c.value_or(""), {{"B", tpBloqueada}, {"I", tpInativa}}, tpLiberada);
}

TRodapeFiscal TMapTypesEmpresa::RodapeFiscal(const Celula& c) {
    using enum TRodapeFiscal;
    return ValorDoCodigo(c.value_or(""), {{"E", rfEmpresa}, {"C", rfCliente}}, rfNenhum);
}

TUtilizaCodImportacao TMapTypesEmpresa::UtilizaCodImportacao(const Celula& c) {
    return ValorDoCodigo(c.value_or(""), {{"S", TUtilizaCodImportacao::ucSim}},
                         TUtilizaCodImportacao::ucNao);
}

TTipoConvenio TMapTypesEmpresa::TipoConvenioDoLayout(const std::string& layout) {
    const std::string sem = RemoverAcentos(layout);
    if (IguaisSemCaixaAscii(sem, "Cartao ZEL")) return TTipoConvenio::tcConvenioZel;
    if (IguaisSemCaixaAscii(sem, "Comunix")) return TTipoConvenio::tcComunix;
    return TTipoConvenio::tcProprio;
}

}  // namespace zel

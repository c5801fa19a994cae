#include "branch/map_types_empresa.h"

#include "framework/core/texto_ascii.h"
#include "framework/util/texto.h"

namespace zel {
namespace {

std::string Maiusculas(const std::optional<std::string>& c) {
    std::string s = c.value_or("");
    for (char& ch : s)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    return s;
}

}  // namespace

TBaixaFechamento TMapTypesEmpresa::BaixaFechamento(const Celula& c) {
    const std::string s = Maiusculas(c);
    if (s == "F") return TBaixaFechamento::tpPenultimoPeriodoFechado;
    if (s == "A") return TBaixaFechamento::tpVisualizarUltPeriodoFechado;
    if (s == "V") return TBaixaFechamento::tpVencidos;
    if (s == "T") return TBaixaFechamento::tpTodosFechados;
    return TBaixaFechamento::tpTodos;
}

TPedirSenhaCliente TMapTypesEmpresa::PedirSenhaCliente(const Celula& c) {
    const std::string s = Maiusculas(c);
    if (s == "S") return TPedirSenhaCliente::tpTodosClientes;
    if (s == "X") return TPedirSenhaCliente::tpSeTiverSenha;
    return TPedirSenhaCliente::tpNenhum;
}

TImprimeDadosCliente TMapTypesEmpresa::ImprimeDadosCliente(const Celula& c) {
    const std::string s = Maiusculas(c);
    if (s == "S") return TImprimeDadosCliente::tpImprime;
    if (s == "C") return TImprimeDadosCliente::tpSemCPF;
    if (s == "E") return TImprimeDadosCliente::tpEnderecoEntregas;
    return TImprimeDadosCliente::tpNaoImprime;
}

TTipoBusca TMapTypesEmpresa::TipoBusca(const Celula& c) {
    const std::string s = Maiusculas(c);
    if (s == "S") return TTipoBusca::tpNumCartaoAdm;
    if (s == "N") return TTipoBusca::tpIDCliente;
    if (s == "P") return TTipoBusca::tpChapa;
    if (s == "C") return TTipoBusca::tpChapaLeitor;
    if (s == "T") return TTipoBusca::tpTelefone;
    if (s == "F") return TTipoBusca::tpChapaCpf;
    return TTipoBusca::tpNaoDefinida;
}

TTipoValidacaoLimite TMapTypesEmpresa::TipoValidacaoLimite(const Celula& c) {
    return c && *c == "P" ? TTipoValidacaoLimite::tvlValorParcela
                          : TTipoValidacaoLimite::tvlValorTotal;
}

TStatus TMapTypesEmpresa::Status(const Celula& c) {
    const std::string s = Maiusculas(c);
    if (s == "B") return TStatus::tpBloqueada;
    if (s == "I") return TStatus::tpInativa;
    return TStatus::tpLiberada;
}

TRodapeFiscal TMapTypesEmpresa::RodapeFiscal(const Celula& c) {
    const std::string s = Maiusculas(c);
    if (s == "E") return TRodapeFiscal::rfEmpresa;
    if (s == "C") return TRodapeFiscal::rfCliente;
    return TRodapeFiscal::rfNenhum;
}

TUtilizaCodImportacao TMapTypesEmpresa::UtilizaCodImportacao(const Celula& c) {
    return Maiusculas(c) == "S" ? TUtilizaCodImportacao::ucSim : TUtilizaCodImportacao::ucNao;
}

TTipoConvenio TMapTypesEmpresa::TipoConvenioDoLayout(const std::string& layout) {
    const std::string sem = RemoverAcentos(layout);
    if (IguaisSemCaixaAscii(sem, "Cartao ZEL")) return TTipoConvenio::tcConvenioZel;
    if (IguaisSemCaixaAscii(sem, "Comunix")) return TTipoConvenio::tcComunix;
    return TTipoConvenio::tcProprio;
}

}  // namespace zel

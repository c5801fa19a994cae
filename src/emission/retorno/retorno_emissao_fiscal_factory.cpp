#include "emission/retorno/retorno_emissao_fiscal_factory.h"

#include <mutex>

#include "emission/retorno/registro_retorno.h"

namespace zel {
namespace {

std::mutex& TravaServico() {
    static std::mutex m;
    return m;
}

std::shared_ptr<IRetornoEmissaoFiscalProviderService>& ServicoGuardado() {
    static std::shared_ptr<IRetornoEmissaoFiscalProviderService> servico;
    return servico;
}

}  // namespace

std::shared_ptr<IRetornoEmissaoFiscalProviderService>
TRetornoEmissaoFiscalFactory::ServicoProvedores(int tipoProvedor) {
    RegistrarEntidadesRetorno();
    std::lock_guard trava(TravaServico());
    auto& servico = ServicoGuardado();
    if (!servico) {
        const char* nome = tipoProvedor == kProvedorAlternativo
                               ? "RetornoEmissaoFiscalProviderAlternativoService"
                               : "RetornoEmissaoFiscalProviderComponenteService";
        servico = Cast<IRetornoEmissaoFiscalProviderService>(TFactory::CreateEntity(nome));
    }
    return servico;
}

void TRetornoEmissaoFiscalFactory::LiberarProvedores() {
    std::lock_guard trava(TravaServico());
    ServicoGuardado().reset();
}

std::shared_ptr<IRetornoEmissaoFiscalEnvioDocumento>
TRetornoEmissaoFiscalFactory::CriarRetornoEnvio(int tipoProvedor,
                                                TRetornoEmissaoFiscalEnvioDocumento::Dados dados) {
    return std::make_shared<TRetornoEmissaoFiscalEnvioDocumento>(
        ServicoProvedores(tipoProvedor)->ProvedorEnvio(), std::move(dados));
}

std::shared_ptr<IRetornoEmissaoFiscalComponente>
TRetornoEmissaoFiscalFactory::CriarRetornoComponente(int tipoProvedor, int codigo,
                                                     std::string mensagem, std::string xml) {
    return std::make_shared<TRetornoEmissaoFiscalComponente>(
        ServicoProvedores(tipoProvedor)->ProvedorAssinatura(), codigo, std::move(mensagem),
        std::move(xml));
}

std::shared_ptr<IRetornoEmissaoFiscalGeracaoChaveAcesso>
TRetornoEmissaoFiscalFactory::CriarRetornoChaveAcesso(int tipoProvedor, int codigo,
                                                      int codigoNumerico, std::string mensagem,
                                                      std::string chave) {
    return std::make_shared<TRetornoEmissaoFiscalGeracaoChaveAcesso>(
        ServicoProvedores(tipoProvedor)->ProvedorChaveAcesso(), codigo, codigoNumerico,
        std::move(mensagem), std::move(chave));
}

std::shared_ptr<IRetornoEmissaoFiscalCancDocumento>
TRetornoEmissaoFiscalFactory::CriarRetornoCancelamento(
    int tipoProvedor, TRetornoEmissaoFiscalCancDocumento::Dados dados) {
    return std::make_shared<TRetornoEmissaoFiscalCancDocumento>(
        ServicoProvedores(tipoProvedor)->ProvedorCancelamento(), std::move(dados));
}

std::shared_ptr<IRetornoEmissaoFiscalInutDocumento>
TRetornoEmissaoFiscalFactory::CriarRetornoInutilizacao(
    int tipoProvedor, TRetornoEmissaoFiscalInutDocumento::Dados dados) {
    return std::make_shared<TRetornoEmissaoFiscalInutDocumento>(
        ServicoProvedores(tipoProvedor)->ProvedorInutilizacao(), std::move(dados));
}

std::shared_ptr<IRetornoEmissaoFiscalConsDocumento>
TRetornoEmissaoFiscalFactory::CriarRetornoConsulta(int tipoProvedor, int codigo,
                                                   std::string mensagem, std::string xmlResposta,
                                                   std::string chave) {
    return std::make_shared<TRetornoEmissaoFiscalConsDocumento>(
        ServicoProvedores(tipoProvedor)->ProvedorEnvio(), codigo, std::move(mensagem),
        std::move(xmlResposta), std::move(chave));
}

std::shared_ptr<IRetornoEmissaoFiscalConsStatServ>
TRetornoEmissaoFiscalFactory::CriarRetornoStatusServico(int tipoProvedor, int codigo,
                                                        const std::string& resposta) {
    return std::make_shared<TRetornoEmissaoFiscalConsStatServ>(
        ServicoProvedores(tipoProvedor)->ProvedorEnvio(), codigo, resposta);
}

std::shared_ptr<IRetornoEmissaoFiscalContingenciaOffLine>
TRetornoEmissaoFiscalFactory::CriarRetornoContingencia(
    int tipoProvedor, TRetornoEmissaoFiscalContingenciaOffLine::Dados dados) {
    return std::make_shared<TRetornoEmissaoFiscalContingenciaOffLine>(
        ServicoProvedores(tipoProvedor)->ProvedorAssinatura(), std::move(dados));
}

}  // namespace zel

#pragma once

#include <memory>
#include <string>

#include "emission/retorno/retorno_emissao_fiscal_canc_documento.h"
#include "emission/retorno/retorno_emissao_fiscal_componente.h"
#include "emission/retorno/retorno_emissao_fiscal_cons_documento.h"
#include "emission/retorno/retorno_emissao_fiscal_cons_stat_serv.h"
#include "emission/retorno/retorno_emissao_fiscal_contingencia_off_line.h"
#include "emission/retorno/retorno_emissao_fiscal_envio_documento.h"
#include "emission/retorno/retorno_emissao_fiscal_geracao_chave_acesso.h"
#include "emission/retorno/retorno_emissao_fiscal_inut_documento.h"
#include "emission/retorno/retorno_emissao_fiscal_provider_componente_service.h"

namespace zel {

// Builds every emission result with the provider of its family. The
// provider kind picks the provider service: 0 is our component's; 1 names a
// service nobody registers, so it fails with EUnregistredEntity. The service
// is made on the first request and kept for the run, with the kind first
// asked for.
class TRetornoEmissaoFiscalFactory {
  public:
    static constexpr int kProvedorComponente = 0;
    static constexpr int kProvedorAlternativo = 1;

    TRetornoEmissaoFiscalFactory() = delete;

    static std::shared_ptr<IRetornoEmissaoFiscalEnvioDocumento> CriarRetornoEnvio(
        int tipoProvedor, TRetornoEmissaoFiscalEnvioDocumento::Dados dados);
    static std::shared_ptr<IRetornoEmissaoFiscalComponente> CriarRetornoComponente(
        int tipoProvedor, int codigo, std::string mensagem, std::string xml);
    static std::shared_ptr<IRetornoEmissaoFiscalGeracaoChaveAcesso> CriarRetornoChaveAcesso(
        int tipoProvedor, int codigo, int codigoNumerico, std::string mensagem, std::string chave);
    static std::shared_ptr<IRetornoEmissaoFiscalCancDocumento> CriarRetornoCancelamento(
        int tipoProvedor, TRetornoEmissaoFiscalCancDocumento::Dados dados);
    static std::shared_ptr<IRetornoEmissaoFiscalInutDocumento> CriarRetornoInutilizacao(
        int tipoProvedor, TRetornoEmissaoFiscalInutDocumento::Dados dados);
    static std::shared_ptr<IRetornoEmissaoFiscalConsDocumento> CriarRetornoConsulta(
        int tipoProvedor, int codigo, std::string mensagem, std::string xmlResposta,
        std::string chave);
    static std::shared_ptr<IRetornoEmissaoFiscalConsStatServ> CriarRetornoStatusServico(
        int tipoProvedor, int codigo, const std::string& resposta);
    static std::shared_ptr<IRetornoEmissaoFiscalContingenciaOffLine> CriarRetornoContingencia(
        int tipoProvedor, TRetornoEmissaoFiscalContingenciaOffLine::Dados dados);

    // The run's provider service (created on first use with that kind).
    static std::shared_ptr<IRetornoEmissaoFiscalProviderService> ServicoProvedores(
        int tipoProvedor);
    // Drops the provider service: at shutdown, and between tests.
    static void LiberarProvedores();
};

}  // namespace zel

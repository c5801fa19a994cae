#include "reassinar/reassinador.h"

#include <exception>

#include "framework/core/clock.h"
#include "framework/core/interaction.h"
#include "emission/retorno/retorno_nfe_helper.h"
#include "reassinar/validador_xsd.h"

namespace zel {

namespace {
std::string Juntar(const std::vector<std::string>& erros) {
    std::string r;
    for (const auto& e : erros) r += (r.empty() ? "" : "; ") + e;
    return r.empty() ? "falha na geração do XML" : r;
}
}  // namespace

TReassinador::TReassinador(IFabricaPassosNota& fabrica, Opcoes opcoes)
    : fabrica_(fabrica), opcoes_(std::move(opcoes)) {}

TReassinador::~TReassinador() = default;

TResumoReassinatura TReassinador::Reassinar(const std::vector<TCandidato>& linhas,
                                            bool somenteMarcados, int filialId,
                                            IAcompanhamentoReassinatura* acompanhamento) {
    TResumoReassinatura resumo;
    if (auto problema = fabrica_.ProblemaCertificado(filialId)) {
        Interacao().Mensagem(*problema, "Alerta", Icone::Alerta);
        resumo.CertificadoRecusado = true;
        return resumo;
    }
    // One network-time read for the whole run: no document waits on it.
    if (opcoes_.CriarRelogio) DefinirRelogio(opcoes_.CriarRelogio());
    auto validador = opcoes_.CriarValidador
                         ? opcoes_.CriarValidador()
                         : std::make_unique<TValidadorXsd>(TValidadorXsd::ArquivoPadrao());
    auto passos = fabrica_.Criar(filialId);

    std::vector<const TCandidato*> escolhidas;
    for (const auto& l : linhas)
        if (!somenteMarcados || l.EstaMarcado()) escolhidas.push_back(&l);

    const int total = static_cast<int>(escolhidas.size());
    for (int i = 0; i < total; ++i) {
        const TCandidato& linha = *escolhidas[static_cast<std::size_t>(i)];
        if (acompanhamento) acompanhamento->Documento(i + 1, total);
        try {
            resumo.Notas.push_back(ReassinarNota(*passos, *validador, linha, filialId));
        } catch (const std::exception& e) {
            resumo.Notas.push_back({linha.NotaFiscalId, linha.Chave,
                                    TResultadoNota::Desfecho::Interrompida, e.what()});
            resumo.Interrompida = true;
            break;
        }
    }
    return resumo;
}

TResultadoNota TReassinador::ReassinarNota(IPassosNota& passos, const TValidadorXsd& validador,
                                           const TCandidato& linha, int filialId) {
    using D = TResultadoNota::Desfecho;
    TResultadoNota r{linha.NotaFiscalId, linha.Chave, D::NaoReassinada, {}};
    const auto nota = passos.Carregar(linha.NotaFiscalId, filialId);
    if (nota.Estado == TNotaCarregada::Situacao::NaoEncontrada) {
        r.Resultado = D::NaoEncontrada;
        return r;
    }
    if (!nota.Chave.empty()) r.Chave = nota.Chave;
    if (nota.Estado == TNotaCarregada::Situacao::SemNovaChave) {
        r.Motivo = "nova chave de acesso não obtida: " + nota.Motivo;
        return r;
    }
    const auto gerado = passos.Gerar();
    if (gerado.Xml.empty()) {
        r.Motivo = Juntar(gerado.Erros);
        return r;
    }
    const auto assinado = passos.Assinar(gerado.Xml);
    if (!assinado.Sucesso || assinado.Xml.empty()) {
        r.Motivo = "assinatura: " + assinado.Mensagem;
        return r;
    }
    if (auto erro = validador.Validar(assinado.Xml)) {
        r.Motivo = "schema: " + *erro;
        return r;
    }
    // Status, digest and XML first, the refusal last: a failure in between
    // leaves the document listed for another run.
    passos.GravarAssinada(linha.NotaFiscalId, filialId, TRetornoNFeHelper::ExtrairDigestValue(assinado.Xml),
                          assinado.Xml);
    passos.LimparRecusa(linha.NotaFiscalId, filialId);
    r.Resultado = D::Reassinada;
    return r;
}

}  // namespace zel

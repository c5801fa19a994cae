#include "reassinar/reassinador.h"

#include <algorithm>
#include <deque>
#include <exception>
#include <future>
#include <optional>

#include "emission/retorno/retorno_nfe_helper.h"
#include "framework/core/clock.h"
#include "framework/core/interaction.h"
#include "reassinar/trabalhador.h"
#include "reassinar/validador_xsd.h"

namespace zel {

namespace {
std::string Juntar(const std::vector<std::string>& erros) {
    std::string r;
    for (const auto& e : erros) r += (r.empty() ? "" : "; ") + e;
    return r.empty() ? "falha na geração do XML" : r;
}

}  // namespace

// The run has ended at a document already in the summary.
struct TReassinador::FimDaExecucao {};

// The state of one run: the document being signed on the second thread and
// the signed documents whose writes are held.
class TReassinador::Execucao {
  public:
    Execucao(IPassosNota& passos, const TValidadorXsd& validador, TResumoReassinatura& resumo);
    Execucao(const Execucao&) = delete;
    Execucao& operator=(const Execucao&) = delete;
    // Loads and generates the document, answers the one before it, and
    // hands the signature on; raises FimDaExecucao when the run ended at an
    // earlier document, anything else for this one.
    void Processar(const TCandidato& linha, int filialId);
    // Answers the document being signed and writes every held one.
    void Esvaziar();

  private:
    struct Assinada {
        TResultadoNota Resultado;
        TNotaPronta Pronta;
        // The task raised: the run ends at this document. Kept as text so
        // that no exception object is shared between the two threads.
        std::optional<std::string> Erro;
    };
    struct Pendente {
        TNotaPronta Nota;
        std::size_t Indice;  // its line in the summary
    };
    struct EmVoo {
        TResultadoNota Nota;  // names the document should its task raise
        std::future<Assinada> Futuro;
    };
    // Answers the oldest documents in flight, all of them with `todos`, else
    // until at most kEmVoo are left.
    void ColherEmVoo(bool todos);
    void Descarregar();

    IPassosNota& passos_;
    const TValidadorXsd& validador_;
    TResumoReassinatura& resumo_;
    std::deque<EmVoo> emVoo_;
    std::vector<Pendente> pendentes_;
    std::size_t bytesPendentes_ = 0;
    TTrabalhador trabalhador_;  // last: its tasks finish before the rest goes
};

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

    Execucao execucao(*passos, *validador, resumo);
    passos->AntesDeGravarNaCarga([&execucao] { execucao.Esvaziar(); });
    const std::size_t total = escolhidas.size();
    for (std::size_t i = 0; i < total; ++i) {
        if (i % kBloco == 0) {
            std::vector<int> ids;
            for (std::size_t j = i; j < std::min(total, i + kBloco); ++j)
                ids.push_back(escolhidas[j]->NotaFiscalId);
            passos->Antecipar(ids, filialId);
        }
        const TCandidato& linha = *escolhidas[i];
        if (acompanhamento)
            acompanhamento->Documento(static_cast<int>(i) + 1, static_cast<int>(total));
        try {
            execucao.Processar(linha, filialId);
        } catch (const FimDaExecucao&) {
            break;
        } catch (const std::exception& e) {
            // The documents before this one keep their new state.
            try {
                execucao.Esvaziar();
            } catch (const FimDaExecucao&) {
                break;
            }
            resumo.Notas.push_back({linha.NotaFiscalId, linha.Chave,
                                    TResultadoNota::Desfecho::Interrompida, e.what()});
            resumo.Interrompida = true;
            break;
        }
    }
    if (!resumo.Interrompida) {
        try {
            execucao.Esvaziar();
        } catch (const FimDaExecucao&) {
        }
    }
    passos->AntesDeGravarNaCarga(nullptr);
    return resumo;
}

TReassinador::Execucao::Execucao(IPassosNota& passos, const TValidadorXsd& validador,
                                 TResumoReassinatura& resumo)
    : passos_(passos), validador_(validador), resumo_(resumo) {}

void TReassinador::Execucao::Processar(const TCandidato& linha, int filialId) {
    using D = TResultadoNota::Desfecho;
    TResultadoNota r{linha.NotaFiscalId, linha.Chave, D::NaoReassinada, {}};
    std::function<TXmlAssinado()> assinatura;
    // Load and generation here, on the thread that owns the database session.
    const auto nota = passos_.Carregar(linha.NotaFiscalId, filialId);
    if (nota.Estado == TNotaCarregada::Situacao::NaoEncontrada) {
        r.Resultado = D::NaoEncontrada;
    } else {
        if (!nota.Chave.empty()) r.Chave = nota.Chave;
        if (nota.Estado == TNotaCarregada::Situacao::SemNovaChave) {
            r.Motivo = "nova chave de acesso não obtida: " + nota.Motivo;
        } else if (auto gerado = passos_.Gerar(); gerado.Xml.empty()) {
            r.Motivo = Juntar(gerado.Erros);
        } else {
            assinatura = passos_.AssinaturaSeparada(gerado.Xml);
        }
    }
    // Answered in list order: a document that needs no signature waits its
    // turn behind those being signed.
    if (!assinatura) {
        std::promise<Assinada> pronta;
        pronta.set_value({r, {}});
        emVoo_.push_back({std::move(r), pronta.get_future()});
    } else {
        // Signature, schema and digest on the second thread, while the next
        // documents load.
        auto futuro = trabalhador_.Enviar(
            [assinatura = std::move(assinatura), &validador = validador_, r, filialId]() mutable {
                Assinada s{std::move(r), {}, {}};
                try {
                    auto a = assinatura();
                    if (!a.Sucesso || a.Xml.empty()) {
                        s.Resultado.Motivo = "assinatura: " + a.Mensagem;
                        return s;
                    }
                    if (auto erro = validador.Validar(a.Xml)) {
                        s.Resultado.Motivo = "schema: " + *erro;
                        return s;
                    }
                    s.Pronta.NotaFiscalId = s.Resultado.NotaFiscalId;
                    s.Pronta.FilialId = filialId;
                    s.Pronta.Digest = TRetornoNFeHelper::ExtrairDigestValue(a.Xml);
                    s.Pronta.Xml = std::move(a.Xml);
                    s.Resultado.Resultado = TResultadoNota::Desfecho::Reassinada;
                } catch (const std::exception& e) {
                    s.Erro = e.what();
                } catch (...) {
                    s.Erro = "erro desconhecido na assinatura";
                }
                return s;
            });
        emVoo_.push_back({std::move(r), std::move(futuro)});
    }
    ColherEmVoo(false);
}

void TReassinador::Execucao::Esvaziar() {
    ColherEmVoo(true);
    Descarregar();
}

void TReassinador::Execucao::ColherEmVoo(bool todos) {
    while (!emVoo_.empty() && (todos || emVoo_.size() > kEmVoo)) {
        EmVoo v = std::move(emVoo_.front());
        emVoo_.pop_front();
        Assinada a = v.Futuro.get();
        if (a.Erro) {
            // A refused QR-code signature or any other error there ends the
            // run at this document, the ones before it written first; the
            // ones after it are dropped unwritten.
            emVoo_.clear();
            Descarregar();
            v.Nota.Resultado = TResultadoNota::Desfecho::Interrompida;
            v.Nota.Motivo = std::move(*a.Erro);
            resumo_.Notas.push_back(std::move(v.Nota));
            resumo_.Interrompida = true;
            throw FimDaExecucao{};
        }
        resumo_.Notas.push_back(std::move(a.Resultado));
        if (resumo_.Notas.back().Resultado != TResultadoNota::Desfecho::Reassinada) continue;
        bytesPendentes_ += a.Pronta.Xml.size();
        pendentes_.push_back({std::move(a.Pronta), resumo_.Notas.size() - 1});
        if (pendentes_.size() >= kBloco || bytesPendentes_ >= kBytesGrupo) {
            try {
                Descarregar();
            } catch (const FimDaExecucao&) {
                emVoo_.clear();
                throw;
            }
        }
    }
}

void TReassinador::Execucao::Descarregar() {
    bytesPendentes_ = 0;
    if (pendentes_.empty()) return;
    auto pendentes = std::move(pendentes_);
    pendentes_.clear();
    std::vector<TNotaPronta> notas;
    notas.reserve(pendentes.size());
    for (const auto& p : pendentes) notas.push_back(p.Nota);
    bool gravado = false;
    try {
        gravado = passos_.GravarGrupo(notas);
    } catch (const std::exception&) {
        // Nothing of the group was written: one at a time below, so that the
        // run ends at the very document that fails.
        gravado = false;
    }
    if (gravado) return;
    for (const auto& p : pendentes) {
        try {
            // Status, digest and XML first, the refusal last: a failure in
            // between leaves the document listed for another run.
            passos_.GravarAssinada(p.Nota.NotaFiscalId, p.Nota.FilialId, p.Nota.Digest, p.Nota.Xml);
            passos_.LimparRecusa(p.Nota.NotaFiscalId, p.Nota.FilialId);
        } catch (const std::exception& e) {
            auto& nota = resumo_.Notas.at(p.Indice);
            nota.Resultado = TResultadoNota::Desfecho::Interrompida;
            nota.Motivo = e.what();
            resumo_.Notas.resize(p.Indice + 1);
            resumo_.Interrompida = true;
            throw FimDaExecucao{};
        }
    }
}

}  // namespace zel

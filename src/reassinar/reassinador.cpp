#include "reassinar/reassinador.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <exception>
#include <future>
#include <optional>

#include "framework/core/interacao_usuario.h"
#include "framework/core/memoria_processo.h"
#include "framework/core/relogio_sistema.h"
#include "framework/db/erro_banco.h"
#include "framework/settings/data_hora_utc.h"
#include "reassinar/registro_execucao.h"
#include "reassinar/trabalhador.h"
#include "reassinar/validador_xsd.h"

namespace zel {

namespace {

std::atomic<bool> gParada{false};
static_assert(std::atomic<bool>::is_always_lock_free);

std::string Juntar(const std::vector<std::string>& erros) {
    std::string r;
    for (const auto& e : erros) r += (r.empty() ? "" : "; ") + e;
    return r.empty() ? "falha na geração do XML" : r;
}

}  // namespace

void TReassinador::PedirParada(bool pedir) {
    gParada.store(pedir);
}

bool TReassinador::ParadaPedida() {
    return gParada.load();
}

// The run has ended; the summary already says where.
struct TReassinador::FimDaExecucao {};

// The state of one run: the documents being signed and the signed ones
// whose writes are held.
class TReassinador::Execucao {
  public:
    Execucao(IPassosNota& passos, const TValidadorXsd& validador, TResumoReassinatura& resumo,
             unsigned threads, bool enviar);
    Execucao(const Execucao&) = delete;
    Execucao& operator=(const Execucao&) = delete;
    // Loads and generates the document, answers the oldest ones, and hands
    // the signature on. A fault of this document becomes its entry; raises
    // the database's errors and ErroFimReassinatura (the run ends here), and
    // FimDaExecucao when it ended at an earlier document.
    void Processar(const TCandidato& linha);
    // Answers every document in flight and writes every held one; raises
    // FimDaExecucao when a write ended the run.
    void Esvaziar();

  private:
    struct Assinada {
        TResultadoNota Resultado;
        std::optional<TNotaPronta> Pronta;
    };
    struct Pendente {
        TNotaPronta Nota;
        std::size_t Indice;  // its line in the summary
    };
    // Answers the oldest documents in flight, all of them with `todos`, else
    // until at most kEmVoo are left.
    void ColherEmVoo(bool todos);
    void Descarregar();
    // Writes one group; false when it raised (nothing of it written, or
    // the one document of a group of one: the run then ends there).
    void GravarGrupo(std::vector<Pendente>& grupo);
    void Aplicar(const std::vector<Pendente>& grupo, const std::vector<TGravacaoNota>& r);
    void EncerrarEm(std::size_t indice, const std::string& motivo);
    // Sends a committed document, unless sending was suspended.
    TEnvioNota Enviar(const TNotaPronta& nota);

    IPassosNota& passos_;
    const TValidadorXsd& validador_;
    TResumoReassinatura& resumo_;
    TLimitesGravacao limites_;
    std::deque<std::future<Assinada>> emVoo_;
    std::vector<Pendente> pendentes_;
    std::size_t bytesPendentes_ = 0;
    bool gravouAlguma_ = false;
    bool enviar_ = false;
    // Why the rest of the run is not sent (set by the first failed send).
    std::optional<std::string> envioSuspenso_;
    TTrabalhador trabalhador_;  // last: its tasks finish before the rest goes
};

TReassinador::TReassinador(IFabricaPassosNota& fabrica, Opcoes opcoes)
    : fabrica_(fabrica), opcoes_(std::move(opcoes)) {}

TReassinador::~TReassinador() = default;

TResumoReassinatura TReassinador::Reassinar(const std::vector<TCandidato>& linhas,
                                            bool somenteMarcados, int filialId,
                                            IAcompanhamentoReassinatura* acompanhamento) {
    // Every document allocates and frees the same few MiB: kept, not
    // faulted in again from the kernel for each one.
    ReterMemoriaLiberada();
    TResumoReassinatura resumo;
    std::vector<const TCandidato*> escolhidas;
    for (const auto& l : linhas)
        if (!somenteMarcados || l.EstaMarcado()) escolhidas.push_back(&l);
    TRegistroExecucao registro(filialId, opcoes_.Filtro);

    // Every chosen candidate the run did not reach is named in the summary.
    auto completar = [&] {
        for (std::size_t i = resumo.Notas.size(); i < escolhidas.size(); ++i) {
            TResultadoNota n;
            n.NotaFiscalId = escolhidas[i]->NotaFiscalId;
            n.Chave = n.ChaveAnterior = escolhidas[i]->Chave;
            n.Resultado = TResultadoNota::Desfecho::NaoProcessada;
            resumo.Notas.push_back(std::move(n));
        }
        if (!opcoes_.SemLog) {
            if (auto erro = registro.Gravar(resumo, opcoes_.ArquivoLog))
                resumo.Avisos.push_back(*erro);
        }
    };

    if (auto problema = fabrica_.ProblemaCertificado(filialId)) {
        Interacao().Mensagem(*problema, "Alerta", Icone::Alerta);
        resumo.CertificadoRecusado = true;
        resumo.Erro = *problema;
        completar();
        return resumo;
    }
    // The network time is read while the schema loads and the first block
    // is read; it never holds the run longer than kEsperaRelogio.
    std::future<std::shared_ptr<const IRelogio>> relogio;
    if (opcoes_.CriarRelogio) relogio = std::async(std::launch::async, opcoes_.CriarRelogio);
    // A read that did not answer in time: its end is awaited only at the end.
    std::future<std::shared_ptr<const IRelogio>> relogioAtrasado;

    std::unique_ptr<IPassosNota> passos;
    std::unique_ptr<TValidadorXsd> validador;
    try {
        validador = opcoes_.CriarValidador
                        ? opcoes_.CriarValidador()
                        : std::make_unique<TValidadorXsd>(TValidadorXsd::ArquivoPadrao());
        passos = fabrica_.Criar(filialId);
        // Asked before the branch is taken: nothing to give back.
        if (opcoes_.Enviar)
            if (auto motivo = passos->ProblemaEnvio()) throw ErroFimReassinatura(*motivo);
        if (auto motivo = passos->Iniciar()) throw ErroFimReassinatura(*motivo);
        resumo.Enviou = opcoes_.Enviar;
        resumo.Leiaute = passos->Leiaute();
    } catch (const std::exception& e) {
        resumo.Interrompida = true;
        resumo.Erro = e.what();
        if (relogio.valid()) relogio.wait();
        completar();
        return resumo;
    }

    const std::size_t total = escolhidas.size();
    auto antecipar = [&](std::size_t i) {
        std::vector<int> ids;
        for (std::size_t j = i; j < std::min(total, i + kBloco); ++j)
            ids.push_back(escolhidas[j]->NotaFiscalId);
        passos->Antecipar(ids);
    };
    {
        Execucao execucao(*passos, *validador, resumo, opcoes_.Threads, opcoes_.Enviar);
        try {
            for (std::size_t i = 0; i < total; ++i) {
                if (i % kBloco == 0) antecipar(i);
                if (relogio.valid() && !relogioAtrasado.valid()) {
                    // Installed before the first document is generated.
                    if (relogio.wait_for(kEsperaRelogio) == std::future_status::ready) {
                        auto r = relogio.get();
                        const auto* rede = dynamic_cast<const RelogioDeRede*>(r.get());
                        if (rede && !rede->Sincronizado())
                            resumo.Avisos.push_back(
                                "hora da rede não obtida: usado o relógio local");
                        DefinirRelogio(std::move(r));
                    } else {
                        resumo.Avisos.push_back(
                            "servidor de hora sem resposta a tempo: usado o relógio local");
                        relogioAtrasado = std::move(relogio);
                    }
                }
                if (ParadaPedida()) break;
                const TCandidato& linha = *escolhidas[i];
                if (acompanhamento)
                    acompanhamento->Documento(static_cast<int>(i) + 1, static_cast<int>(total));
                try {
                    execucao.Processar(linha);
                } catch (const FimDaExecucao&) {
                    throw;
                } catch (const std::exception& e) {
                    // The documents before this one keep their new state.
                    execucao.Esvaziar();
                    TResultadoNota n;
                    n.NotaFiscalId = linha.NotaFiscalId;
                    n.Chave = n.ChaveAnterior = linha.Chave;
                    n.Resultado = TResultadoNota::Desfecho::Interrompida;
                    n.Motivo = e.what();
                    resumo.Notas.push_back(std::move(n));
                    resumo.Interrompida = true;
                    break;
                }
            }
            if (!resumo.Interrompida) execucao.Esvaziar();
        } catch (const FimDaExecucao&) {
        }
    }
    if (ParadaPedida() && resumo.Notas.size() < total) {
        resumo.Interrompida = true;
        resumo.Erro = "Reassinatura interrompida a pedido.";
    }
    try {
        passos->Terminar();
    } catch (...) {  // the session may be gone: the server frees what it held
    }
    for (auto& a : passos->Avisos()) resumo.Avisos.push_back(std::move(a));
    if (relogio.valid()) relogio.wait();
    if (relogioAtrasado.valid()) relogioAtrasado.wait();
    completar();
    return resumo;
}

TReassinador::Execucao::Execucao(IPassosNota& passos, const TValidadorXsd& validador,
                                 TResumoReassinatura& resumo, unsigned threads, bool enviar)
    : passos_(passos),
      validador_(validador),
      resumo_(resumo),
      limites_(passos.Limites()),
      enviar_(enviar),
      trabalhador_(threads) {
    if (!limites_.Transacional || limites_.Documentos == 0) limites_.Documentos = 1;
}

void TReassinador::Execucao::Processar(const TCandidato& linha) {
    using D = TResultadoNota::Desfecho;
    TResultadoNota r;
    r.NotaFiscalId = linha.NotaFiscalId;
    r.Chave = r.ChaveAnterior = linha.Chave;
    std::function<TXmlAssinado()> assinatura;
    std::optional<TNotaCarregada> nota;
    // Load and generation here, on the thread that owns the database session.
    try {
        nota = passos_.Carregar(linha);
        r.DigestAnterior = nota->DigestAnterior;
        switch (nota->Estado) {
            case TNotaCarregada::Situacao::NaoEncontrada:
                r.Resultado = D::NaoEncontrada;
                break;
            case TNotaCarregada::Situacao::Alterada:
                r.Motivo = kMotivoAlterada;
                break;
            case TNotaCarregada::Situacao::Falhou:
                r.Motivo = nota->Motivo;
                break;
            case TNotaCarregada::Situacao::Carregada:
                if (auto gerado = passos_.Gerar(); gerado.Xml.empty())
                    r.Motivo = Juntar(gerado.Erros);
                else
                    assinatura = passos_.Assinatura(gerado.Xml);
                break;
        }
    } catch (const ErroBanco&) {
        throw;
    } catch (const ErroFimReassinatura&) {
        throw;
    } catch (const std::exception& e) {
        // Anything else is this document's data: reported, and the run goes on.
        assinatura = nullptr;
        r.Resultado = D::NaoReassinada;
        r.Motivo = e.what();
    }
    // Answered in list order: a document that needs no signature waits its
    // turn behind those being signed.
    if (!assinatura) {
        std::promise<Assinada> pronta;
        pronta.set_value({std::move(r), std::nullopt});
        emVoo_.push_back(pronta.get_future());
    } else {
        TNotaPronta base;
        base.NotaFiscalId = linha.NotaFiscalId;
        base.ChaveAnterior = nota->ChaveAnterior.empty() ? linha.Chave : nota->ChaveAnterior;
        base.Chave = nota->Chave.empty() ? base.ChaveAnterior : nota->Chave;
        base.Emitente = nota->Emitente;
        // Signature, schema and digest on the other threads, while the next
        // documents load. Every failure there is this document's.
        emVoo_.push_back(
            trabalhador_.Enviar([assinatura = std::move(assinatura), &validador = validador_,
                                 r = std::move(r), base = std::move(base)]() mutable {
                Assinada s{std::move(r), std::nullopt};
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
                    base.Digest = std::move(a.Digest);
                    base.Xml = std::move(a.Xml);
                    s.Resultado.Digest = base.Digest;
                    s.Resultado.Chave = base.Chave;
                    s.Resultado.Resultado = TResultadoNota::Desfecho::Reassinada;
                    s.Pronta = std::move(base);
                } catch (const std::exception& e) {
                    s.Resultado.Motivo = std::string("assinatura: ") + e.what();
                } catch (...) {
                    s.Resultado.Motivo = "assinatura: erro desconhecido";
                }
                return s;
            }));
    }
    ColherEmVoo(false);
}

void TReassinador::Execucao::Esvaziar() {
    ColherEmVoo(true);
    Descarregar();
}

void TReassinador::Execucao::ColherEmVoo(bool todos) {
    while (!emVoo_.empty() && (todos || emVoo_.size() > kEmVoo)) {
        auto futuro = std::move(emVoo_.front());
        emVoo_.pop_front();
        Assinada a = trabalhador_.Esperar(futuro);
        resumo_.Notas.push_back(std::move(a.Resultado));
        if (!a.Pronta) continue;
        const std::size_t bytes = a.Pronta->Xml.size();
        if (!pendentes_.empty() && bytesPendentes_ + bytes > limites_.Bytes) Descarregar();
        bytesPendentes_ += bytes;
        pendentes_.push_back({std::move(*a.Pronta), resumo_.Notas.size() - 1});
        // The first document goes out alone: the run shows its first write
        // at once, and a fault of the tables shows before a whole group.
        if (!gravouAlguma_ || pendentes_.size() >= limites_.Documentos ||
            bytesPendentes_ >= limites_.Bytes)
            Descarregar();
    }
}

void TReassinador::Execucao::Aplicar(const std::vector<Pendente>& grupo,
                                     const std::vector<TGravacaoNota>& r) {
    for (std::size_t i = 0; i < grupo.size(); ++i) {
        auto& nota = resumo_.Notas.at(grupo[i].Indice);
        if (i < r.size() && r[i] == TGravacaoNota::Gravada) {
            // Committed: the clear point after a document's write.
            passos_.Gravada(grupo[i].Nota);
            if (enviar_) nota.Envio = Enviar(grupo[i].Nota);
            continue;
        }
        nota.Resultado = TResultadoNota::Desfecho::NaoReassinada;
        nota.Motivo = kMotivoAlterada;
        nota.Chave = nota.ChaveAnterior;
        nota.Digest.clear();
    }
}

TEnvioNota TReassinador::Execucao::Enviar(const TNotaPronta& nota) {
    using E = TEnvioNota::Desfecho;
    if (!envioSuspenso_ && ParadaPedida()) envioSuspenso_ = "reassinatura interrompida a pedido";
    if (envioSuspenso_) {
        TEnvioNota r;
        r.Motivo = "envio suspenso (" + *envioSuspenso_ + ")";
        return r;
    }
    TEnvioNota r;
    try {
        r = passos_.Enviar(nota);
    } catch (const std::exception& e) {
        // The document is written; only its answer is missing.
        r = {};
        r.Resultado = E::Erro;
        r.Motivo = e.what();
    }
    // The authority out of reach or the answers not stored: every later
    // document would wait for the same time limit or lose its answer too.
    if (r.Resultado == E::NaoEnviada || r.Resultado == E::Erro)
        envioSuspenso_ = "falha no envio de " + nota.Chave + ": " + DescreverEnvio(r);
    return r;
}

void TReassinador::Execucao::EncerrarEm(std::size_t indice, const std::string& motivo) {
    auto& nota = resumo_.Notas.at(indice);
    nota.Resultado = TResultadoNota::Desfecho::Interrompida;
    nota.Motivo = motivo;
    nota.Chave = nota.ChaveAnterior;
    nota.Digest.clear();
    // The documents answered after it were never written: not processed.
    resumo_.Notas.resize(indice + 1);
    resumo_.Interrompida = true;
    emVoo_.clear();
    throw FimDaExecucao{};
}

void TReassinador::Execucao::GravarGrupo(std::vector<Pendente>& grupo) {
    std::vector<TNotaPronta> notas;
    notas.reserve(grupo.size());
    for (const auto& p : grupo) notas.push_back(p.Nota);
    try {
        Aplicar(grupo, passos_.Gravar(notas));
        return;
    } catch (const std::exception& e) {
        if (grupo.size() == 1) EncerrarEm(grupo.front().Indice, e.what());
    }
    // Nothing of the group was written: again as groups of one, so that the
    // run ends at the very document that fails.
    for (auto& p : grupo) {
        std::vector<Pendente> um{std::move(p)};
        GravarGrupo(um);
    }
}

void TReassinador::Execucao::Descarregar() {
    bytesPendentes_ = 0;
    if (pendentes_.empty()) return;
    gravouAlguma_ = true;
    auto pendentes = std::move(pendentes_);
    pendentes_.clear();
    GravarGrupo(pendentes);
}

}  // namespace zel

#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "framework/core/relogio.h"
#include "reassinar/candidato.h"
#include "reassinar/filtro_candidatos.h"
#include "reassinar/passos_nota.h"
#include "reassinar/resumo_reassinatura.h"

namespace zel {

class TValidadorXsd;

// Told before each document, so a window can show "Documento i de n" and
// keep its animation moving.
class IAcompanhamentoReassinatura {
  public:
    virtual ~IAcompanhamentoReassinatura() = default;
    virtual void Documento(int indice, int total) = 0;
};

// The re-sign run over a listing, shared by the window and the command-line
// tool. Before the first document: the certificate (a problem shows the
// "Alerta" box and nothing is processed), the steps of the documents'
// branch (which take the branch for this run), the schema, and the network
// time read meanwhile. Then one road per chosen row, in list order: load,
// generate, sign and check, write once.
//
// A document that cannot be re-signed (its data, its stored XML, the
// generator, the signature, the schema, a change since the search) is
// reported with its reason, written nothing, and the run goes on. Only what
// is not one document's fault ends the run (the database, a write refused,
// ErroFimReassinatura): the documents before keep their new state, the one
// where it ended is named, and every later one is reported "não
// processada".
//
// For speed the documents are read ahead in blocks, signed and checked on
// two threads (that this one helps when it is ahead) while the next ones
// load, and written in groups, each group one transaction. Results are
// taken in list order; a group that fails is written again as groups of
// one by the same code, so the run ends at the very document whose write
// fails. Without transactional tables every group is one document.
//
// A run that sends (Opcoes::Enviar) sends each document right after its
// group committed, one at a time on this thread, and keeps the answer in
// the document's entry. After a document that got no answer (the authority
// out of reach) or whose answer could not be stored, and after a stop
// request, the rest are not sent: they stay "E" for the suite's service.
class TReassinador {
  public:
    struct Opcoes {
        // Makes the clock of the run, asked once (network time) while the
        // schema loads and the first block is read, waited for kEsperaRelogio
        // at most; empty keeps the process clock.
        std::function<std::shared_ptr<const IRelogio>()> CriarRelogio;
        // Schema used for every document; empty loads the default one.
        std::function<std::unique_ptr<TValidadorXsd>()> CriarValidador;
        // Branch and period searched, for the run log.
        std::optional<TFiltroCandidatos> Filtro;
        // Where the run log goes; empty: the settings' path
        // (TRegistroExecucao::CaminhoPadrao). Nothing is logged with `SemLog`.
        std::optional<std::filesystem::path> ArquivoLog;
        bool SemLog = false;
        // Threads that sign and check.
        unsigned Threads = 2;
        // Each document, once its write has committed, is sent to the
        // authority and its answer stored (off: the suite's own
        // transmission service sends what the run wrote). Steps that cannot
        // send stop the run before its first document.
        bool Enviar = false;
    };

    TReassinador(IFabricaPassosNota& fabrica, Opcoes opcoes);
    ~TReassinador();

    TResumoReassinatura Reassinar(const std::vector<TCandidato>& linhas, bool somenteMarcados,
                                  int filialId, IAcompanhamentoReassinatura* acompanhamento);

    // Asks the run to stop after the document at hand (a signal; safe in a
    // handler): the writes held go out first and the rest are reported "não
    // processada". `false` withdraws the request.
    static void PedirParada(bool pedir = true);
    static bool ParadaPedida();

    // Documents read ahead together.
    static constexpr std::size_t kBloco = 50;
    // Documents loaded and generated ahead of the one being answered: the
    // other threads keep signing while this one reads a block or writes a
    // group.
    static constexpr std::size_t kEmVoo = 8;
    // The longest wait for the network time at the start.
    static constexpr std::chrono::milliseconds kEsperaRelogio{1000};

  private:
    class Execucao;
    struct FimDaExecucao;

    IFabricaPassosNota& fabrica_;
    Opcoes opcoes_;
};

}  // namespace zel

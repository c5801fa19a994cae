#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "framework/core/relogio.h"
#include "reassinar/candidato.h"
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
// "Alerta" box and nothing is processed), the run clock, the schema and
// the steps of the documents' branch. Then each chosen row in list order:
// load (and key correction), generate, sign, validate against the schema,
// store status, digest and XML, and clear the refusal last. A document
// whose generation, signature, new key or schema check fails is not
// written back at all and the run goes on; any other error ends the run at
// that document, the ones before it keeping their new state.
//
// For speed the documents are read ahead in blocks, each one is signed and
// checked on a second thread while the next ones load and generate, and
// the signed ones are written in groups, each group all or nothing. The
// outcome stays that of one document after the other: results are taken
// in list order; a group that fails is written again one document at a
// time, so the run ends exactly at the document whose write fails; held
// writes go out before any error ends the run and before a load writes.
// A document after the one that ended the run may have been loaded (its
// backup copy deleted) but is never written.
class TReassinador {
  public:
    struct Opcoes {
        // Makes the clock of the run, asked once (network time); empty
        // keeps the process clock.
        std::function<std::shared_ptr<const IRelogio>()> CriarRelogio;
        // Schema used for every document; empty loads the default one.
        std::function<std::unique_ptr<TValidadorXsd>()> CriarValidador;
    };

    TReassinador(IFabricaPassosNota& fabrica, Opcoes opcoes);
    ~TReassinador();

    TResumoReassinatura Reassinar(const std::vector<TCandidato>& linhas, bool somenteMarcados,
                                  int filialId, IAcompanhamentoReassinatura* acompanhamento);

    // Documents read ahead and written together at most.
    static constexpr std::size_t kBloco = 50;
    // Documents loaded and generated ahead of the one being answered: the
    // second thread keeps signing while this one reads a block or writes a
    // group.
    static constexpr std::size_t kEmVoo = 8;
    // XML bytes of one written group at most: well below the packet limit
    // of any server the suite runs on.
    static constexpr std::size_t kBytesGrupo = 1U << 20;

  private:
    class Execucao;
    struct FimDaExecucao;

    IFabricaPassosNota& fabrica_;
    Opcoes opcoes_;
};

}  // namespace zel

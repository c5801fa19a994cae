#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "reassinar/passos_nota.h"

namespace zel {

class Conexao;

// Still the candidate that was listed, on nota_fiscal as "n": refused, in
// contingency, neither cancelled nor deleted (the search's own conditions),
// as " and ..." to append to a where.
extern const char* const kCondicaoCandidata;

// The one write of re-signed documents of one branch, on one connection.
// A group goes in one transaction (when the tables hold transactions), in
// the safe order: nota_fiscal (status "E", digest, the new key and emitter
// when the branch's CNPJ changed, replication mark), xml_nfe (the XML in the
// column's code page), then nota_fiscal_status_envio (the refusal cleared).
// Every statement carries the condition that the document is still the
// candidate loaded (refused, contingency, not cancelled nor deleted, the key
// it was loaded with), so a document that changed since the search is
// answered Alterada and nothing of it is written.
class TGravacaoGrupo {
  public:
    TGravacaoGrupo(Conexao& conexao, int filialId);
    ~TGravacaoGrupo();
    TGravacaoGrupo(const TGravacaoGrupo&) = delete;
    TGravacaoGrupo& operator=(const TGravacaoGrupo&) = delete;

    // Read once: whether the three tables are transactional (the server's
    // catalogue) and the server's packet limit, which bounds a group.
    TLimitesGravacao Limites();
    // Raises, with nothing of the group written when transactional, when
    // the documents cannot be converted to the column's code page or the
    // server refuses a statement. A session lost during the write is made
    // again once (the branch's lock taken again) and the group retried.
    std::vector<TGravacaoNota> Gravar(const std::vector<TNotaPronta>& notas);

    // One run per branch: a lock of the server named after the branch, held
    // by this session. Nullopt when taken, else who holds it.
    std::optional<std::string> TomarTrava();
    void LiberarTrava();
    std::string NomeTrava() const;

  private:
    std::vector<TGravacaoNota> GravarUmaVez(const std::vector<TNotaPronta>& notas);

    Conexao& conexao_;
    int filialId_;
    std::optional<TLimitesGravacao> limites_;
    bool trava_ = false;
};

// The same write for a group on the data module's local connection (tests
// and callers without a run).
std::vector<TGravacaoNota> GravarGrupoReassinadas(int filialId,
                                                  const std::vector<TNotaPronta>& notas);

}  // namespace zel

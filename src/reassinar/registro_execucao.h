#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "framework/core/datetime.h"
#include "reassinar/filtro_candidatos.h"
#include "reassinar/resumo_reassinatura.h"

namespace zel {

// The run log: every run appends one line of JSON to a file in the folder
// of the application (sistema_zel.ini [reassinar] arquivo_log names another
// path), so that the IT staff can show afterwards what a run changed: when,
// the operating-system user, the branch and period, and per document its
// id, key and digest before and after, outcome and reason. Nothing secret
// goes into it (no XML, no certificate, no password).
class TRegistroExecucao {
  public:
    // Notes the start of a run.
    TRegistroExecucao(int filialId, std::optional<TFiltroCandidatos> filtro);

    // Appends the run's line; nullopt when written, else why not (the run
    // reports it, it does not fail for it).
    std::optional<std::string> Gravar(const TResumoReassinatura& resumo,
                                      const std::optional<std::filesystem::path>& arquivo) const;
    // The line itself.
    std::string Linha(const TResumoReassinatura& resumo) const;

    // [reassinar] arquivo_log, else "reassinar-nfce.log" in the folder of
    // the application.
    static std::filesystem::path CaminhoPadrao();
    // The user this process runs as.
    static std::string UsuarioSistema();

  private:
    int filialId_;
    std::optional<TFiltroCandidatos> filtro_;
    TDateTime inicio_;
};

// A JSON string literal (quotes included) of a UTF-8 text.
std::string TextoJson(const std::string& texto);

}  // namespace zel

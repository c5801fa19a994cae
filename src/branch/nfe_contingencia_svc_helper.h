#pragma once

#include <string>

#include "framework/core/datetime.h"

namespace zel {

// An open contingency declared by the authority, as a new fiscal document
// takes it: the start of the period and its reason (0 and "" when none).
struct ContingenciaSefaz {
    TDateTime Inicio;
    std::string Motivo;
};

// Asks whether the authority's contingency (SCAN or SVC) is open for this
// installation's branch.
class TNFeContingenciaSVCHelper {
  public:
    static constexpr const char* kMotivo = "Contingência estabelecida pela SEFAZ";

    TNFeContingenciaSVCHelper() = delete;

    // When the NF-e configuration of the branch of the local setting
    // CodLogica has ContingenciaScan or ContingenciaSvc set: the start of the
    // newest open period of nfe_periodo_conting (0 when there is none), with
    // kMotivo. Otherwise none. Without a connected data module (a document
    // built apart from any database, as the tests of the model do) there is
    // no period to read, and none is answered.
    static ContingenciaSefaz ContingenciaAberta();

    // While one lives on this thread, ContingenciaAberta answers none without
    // asking: a loader sets both fields of the document from its stored row
    // right after creating it, so the question would cost two statements
    // per document for nothing.
    class SemConsulta {
      public:
        SemConsulta();
        ~SemConsulta();
        SemConsulta(const SemConsulta&) = delete;
        SemConsulta& operator=(const SemConsulta&) = delete;
    };
};

}  // namespace zel

#pragma once

#include <vector>

#include "reassinar/passos_nota.h"

namespace zel {

// Writes a group of re-signed documents of one branch in one transaction of
// the local connection, three statements in all: nota_fiscal (status "E",
// digest, replication mark), xml_nfe (the XML in the column's code page) and
// nota_fiscal_status_envio (the refusal cleared). The rows end as the
// one-document writes leave them. Raises, with nothing written, when the
// documents are of several branches, when a document row is missing, when
// an XML does not fit the code page or when the server refuses a statement.
void GravarGrupoReassinadas(const std::vector<TNotaPronta>& notas);

}  // namespace zel

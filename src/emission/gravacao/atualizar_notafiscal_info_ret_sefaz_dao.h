#pragma once

#include "emission/gravacao/atualizar_notafiscal_info_ret_sefaz.h"
#include "framework/sql/sql_mount.h"

namespace zel {

// Writes an emission step back to the document: one UPDATE of nota_fiscal
// with the changed columns (and always lojas_leram), then, when a new XML
// came with it, one REPLACE of its xml_nfe row.
class TAtualizarNotafiscalInfoRetSefazDao {
  public:
    TAtualizarNotafiscalInfoRetSefazDao() = delete;

    // The update, for the caller to run.
    static TSqlMount MontarUpdate(const IAtualizarNotafiscalInfoRetSefaz& info);

    // False when the document's row does not exist (no XML is written then).
    // The update runs on the local connection and the replace on the main
    // one, each committing on its own: should the replace fail, the
    // document's new status and digest stay written without the new XML.
    // An XML that Windows-1252 cannot hold raises ETextoForaDoCp1252 before
    // anything is written.
    static bool Salvar(const IAtualizarNotafiscalInfoRetSefaz& info);
};

}  // namespace zel

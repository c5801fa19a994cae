#pragma once

#include <string>

namespace zel {

// Access key of a document, copied in and out by value (split by the key
// module, framework/util/chave_acesso.h). An empty Chave means
// the document has no key yet. Whoever sets it keeps the three fields
// consistent (see NFeChaveDoTexto).
struct TNFeChave {
    std::string CodigoNumerico;     // cNF: 8 characters from position 36
    std::string DigitoVerificador;  // cDV: the character at position 44
    std::string Chave;              // the whole 44-character key

    bool operator==(const TNFeChave&) const = default;
};

// The record of a stored key text: the whole text as the key, 8 characters
// from position 36 as the numeric code, the character at position 44 as the
// check digit; a shorter text gives whatever those positions hold.
TNFeChave NFeChaveDoTexto(const std::string& chave);

}  // namespace zel

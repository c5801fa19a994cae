#pragma once

#include <string>

namespace zel {

// Text of the first DigestValue element of a signed document (any
// namespace prefix); empty when there is none or the XML does not parse.
std::string ExtrairDigestValueAssinado(const std::string& xml);

}  // namespace zel

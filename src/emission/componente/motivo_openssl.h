#pragma once

#include <string>

namespace zel::componente {

// OpenSSL's reasons queued on this thread, as "library: reason" texts joined
// by "; " (the last few at most), and the queue emptied; "" when empty.
std::string MotivoOpenSsl();

}  // namespace zel::componente

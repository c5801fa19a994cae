#pragma once

#include <optional>
#include <string>

#include "framework/core/datetime.h"

namespace zel {

// The stored validity date of a branch's certificate against today's date:
// nullopt when it may sign, else the warning the operator reads. Zero means
// "no certificate information"; a certificate that expires today passes.
std::optional<std::string> MensagemValidadeCertificado(TDateTime validade, TDateTime hoje);

// dd/MM/yyyy.
std::string DataDiaMesAno(TDateTime data);

}  // namespace zel

#include "framework/core/relogio_sistema.h"

#include <chrono>

namespace zel {
namespace {

std::shared_ptr<const IRelogio>& Atual() {
    static std::shared_ptr<const IRelogio> relogio = std::make_shared<RelogioSistema>();
    return relogio;
}

}  // namespace

TDateTime RelogioSistema::Agora() const {
    return TDateTime::FromSysTime(std::chrono::system_clock::now(), true) + deslocamento_;
}

const IRelogio& Relogio() {
    return *Atual();
}
TDateTime Agora() {
    return Atual()->Agora();
}

void DefinirRelogio(std::shared_ptr<const IRelogio> relogio) {
    Atual() = relogio ? std::move(relogio) : std::make_shared<RelogioSistema>();
}

}  // namespace zel

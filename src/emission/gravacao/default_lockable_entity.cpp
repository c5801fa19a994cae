#include "emission/gravacao/default_lockable_entity.h"

#include <cmath>
#include <cstdint>

#include "framework/core/relogio_sistema.h"

namespace zel {

bool TDefaultLockableEntity::Disponivel() const {
    if (!FBloqueado) return true;
    // Whole minutes counted on the span rounded to the millisecond, so that
    // exactly 5 minutes held as day fractions never reads as 4.999...
    constexpr double kMsPorDia = 86400000.0;
    const auto ms =
        static_cast<std::int64_t>(std::llround(std::fabs(Agora() - FDataHoraBloqueio) * kMsPorDia));
    return ms / 60000 > 4;
}

}  // namespace zel

#pragma once

#include <memory>

#include "framework/core/datetime.h"
#include "framework/core/relogio.h"

namespace zel {

// The machine's clock, optionally shifted by a fixed offset (in days), so a
// run can hold the network time's offset instead of asking a server per read.
class RelogioSistema : public IRelogio {
  public:
    explicit RelogioSistema(double deslocamentoDias = 0.0) : deslocamento_(deslocamentoDias) {}
    TDateTime Agora() const override;
    double DeslocamentoDias() const { return deslocamento_; }

  private:
    double deslocamento_;
};

// The process-wide clock; the machine's clock until someone installs another.
const IRelogio& Relogio();
TDateTime Agora();
// Installs a clock (nullptr restores the machine's clock). Not thread-safe:
// done at start-up or in a test's set-up.
void DefinirRelogio(std::shared_ptr<const IRelogio> relogio);

}  // namespace zel

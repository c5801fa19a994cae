#pragma once

#include <memory>
#include <string>

#include "framework/core/clock.h"
#include "framework/core/datetime.h"
#include "framework/settings/sntp.h"

namespace zel {

// The clock of a run, synchronised once with the network time: the
// machine's clock shifted by the offset the time server showed. Installed
// with DefinirRelogio, it makes every later read of "now" (and
// DataHoraAtual) free of network waits.
class RelogioDeRede : public RelogioSistema {
  public:
    explicit RelogioDeRede(double deslocamentoDias, bool sincronizado)
        : RelogioSistema(deslocamentoDias), sincronizado_(sincronizado) {}
    // False when no server answered: the clock is then the machine's own.
    bool Sincronizado() const { return sincronizado_; }

  private:
    bool sincronizado_;
};

// Network-time operations.
class TDateTimeUTC {
  public:
    // The time server's transmit time in local time; 0 when no valid answer
    // came in four attempts of five seconds (a silent server costs 20 s).
    static TDateTime ObterHoraSNTP(const std::string& host);
    static TDateTime ObterHoraSNTP(const std::string& host, const OpcoesSNTP& opcoes);

    // "Now" by the network time. When the process clock is a RelogioDeRede
    // (installed for a run), it answers at once without asking the server.
    // Otherwise the server of the settings (nfe/servidor_sntp, with the
    // wait of nfe/tempo_limite_sntp_ms) is asked at every call, and when it
    // gives no answer the process clock (zel::Agora) answers instead.
    static TDateTime DataHoraAtual();

    // Asks the server of the settings once and returns a clock holding its
    // offset from the machine's clock (offset 0, not synchronised, when no
    // answer came). Meant for DefinirRelogio at the start of a run.
    static std::shared_ptr<RelogioDeRede> CriarRelogioDeRede();
    static std::shared_ptr<RelogioDeRede> CriarRelogioDeRede(const std::string& host,
                                                             const OpcoesSNTP& opcoes);
};

}  // namespace zel

#pragma once

#include <memory>
#include <string>

#include "framework/core/datetime.h"
#include "framework/core/relogio_sistema.h"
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

// Network-time operations, and the offsets Brazilian states show.
class TDateTimeUTC {
  public:
    // --- State offsets (fuso_horario.cpp) ---------------------------------
    // D as "yyyy-MM-ddThh:nn:ss" followed by FusoHorario(uf, D).
    static std::string DataHoraUTC(const std::string& uf, TDateTime d);
    // "-04:00" for the western states, "-03:00" for the eastern ones, Acre
    // by its dates (-05:00, -04:00 from 24/06/2008 to 09/11/2013), one
    // hour less while HorarioVerao; "" for an abbreviation in neither list.
    // An empty uf is taken as "DF".
    static std::string FusoHorario(const std::string& uf, TDateTime d);
    // Whether D lies in the daylight-saving season that started in its year
    // (the previous one before October) and the state observes it. Seasons
    // up to 2017/2018 follow the written rule; 2018/2019 ran from 4 November
    // 2018 to 17 February 2019; there is no daylight saving after it.
    static bool HorarioVerao(const std::string& uf, TDateTime d);
    // Whether a season starts in that year (none from 2019 on).
    static bool TemHorarioVerao(int ano);
    // 00:00 of the season's first day: the third Sunday of October, from
    // 2018 on the first Sunday of November.
    static TDateTime InicioHorarioVerao(int ano);
    // 00:00 of the third Sunday of February, or of the Sunday after it when
    // that Sunday is Carnival Sunday.
    static TDateTime FimHorarioVerao(int ano);
    static TDateTime TerceiroDomingo(int ano, int mes);
    // Easter Sunday minus 47 days (Carnival Tuesday).
    static TDateTime Carnaval(int ano);
    // Easter Sunday by Gauss's rule, valid for 1900-2099.
    static TDateTime Pascoa(int ano);

    // --- Network time -------------------------------------------------------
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

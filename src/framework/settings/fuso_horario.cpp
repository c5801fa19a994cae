// The time-zone part of TDateTimeUTC: offsets of the states, with the
// daylight-saving seasons Brazil observed.

#include <chrono>
#include <string_view>

#include "framework/settings/data_hora_utc.h"

namespace zel {
namespace {

constexpr std::string_view kOeste = ".AM.RR.RO.MT.MS.";
constexpr std::string_view kLeste =
    ".AP.PA.MA.PI.TO.GO.CE.RN.PB.PE.AL.SE.BA.MG.ES.RJ.SP.PR.SC.RS.DF.";
constexpr std::string_view kHorarioVerao = ".MT.MS.GO.MG.ES.RJ.SP.PR.SC.RS.DF.";

// The national rules moved the start to November for 2018 and ended
// daylight saving after the 2018/2019 season.
constexpr int kAnoInicioEmNovembro = 2018;
constexpr int kUltimoAnoComHorarioVerao = 2018;

bool NaLista(std::string_view lista, const std::string& uf) {
    return lista.find("." + uf + ".") != std::string_view::npos;
}

bool Domingo(int ano, int mes, int dia) {
    const std::chrono::year_month_day ymd{std::chrono::year{ano},
                                          std::chrono::month{static_cast<unsigned>(mes)},
                                          std::chrono::day{static_cast<unsigned>(dia)}};
    return std::chrono::weekday{std::chrono::sys_days{ymd}} == std::chrono::Sunday;
}

int PrimeiroDomingo(int ano, int mes) {
    for (int d = 1; d <= 7; ++d)
        if (Domingo(ano, mes, d)) return d;
    return 0;
}

}  // namespace

std::string TDateTimeUTC::DataHoraUTC(const std::string& uf, TDateTime d) {
    return d.FormatXsdSemFuso() + FusoHorario(uf, d);
}

std::string TDateTimeUTC::FusoHorario(const std::string& uf, TDateTime d) {
    const std::string sigla = uf.empty() ? "DF" : uf;
    // Acre was at UTC-05:00 until the law of 2008 moved it to -04:00 on 24
    // June 2008; the referendum of 2010 brought -05:00 back on 10 November
    // 2013. It never observed daylight saving.
    if (sigla == "AC")
        return d >= TDateTime::Encode(2008, 6, 24) && d < TDateTime::Encode(2013, 11, 10)
                   ? "-04:00"
                   : "-05:00";
    if (NaLista(kOeste, sigla)) return HorarioVerao(sigla, d) ? "-03:00" : "-04:00";
    if (NaLista(kLeste, sigla)) return HorarioVerao(sigla, d) ? "-02:00" : "-03:00";
    return {};
}

bool TDateTimeUTC::HorarioVerao(const std::string& uf, TDateTime d) {
    const TDateTime::Parts p = d.Decode();
    const int ano = p.month < 10 ? p.year - 1 : p.year;
    if (!TemHorarioVerao(ano)) return false;
    return d >= InicioHorarioVerao(ano) && d <= FimHorarioVerao(ano + 1) &&
           kHorarioVerao.find(uf) != std::string_view::npos;
}

bool TDateTimeUTC::TemHorarioVerao(int ano) {
    return ano <= kUltimoAnoComHorarioVerao;
}

TDateTime TDateTimeUTC::InicioHorarioVerao(int ano) {
    if (ano >= kAnoInicioEmNovembro) return TDateTime::Encode(ano, 11, PrimeiroDomingo(ano, 11));
    return TerceiroDomingo(ano, 10);
}

TDateTime TDateTimeUTC::FimHorarioVerao(int ano) {
    const TDateTime domingo = TerceiroDomingo(ano, 2);
    return Carnaval(ano) + (-2.0) == domingo ? domingo + 7.0 : domingo;
}

TDateTime TDateTimeUTC::TerceiroDomingo(int ano, int mes) {
    const int primeiro = PrimeiroDomingo(ano, mes);
    return primeiro == 0 ? TDateTime() : TDateTime::Encode(ano, mes, primeiro + 14);
}

TDateTime TDateTimeUTC::Carnaval(int ano) {
    return Pascoa(ano) + (-47.0);
}

TDateTime TDateTimeUTC::Pascoa(int ano) {
    const int a = (19 * (ano % 19) + 24) % 30;
    const int b = (2 * (ano % 4) + 4 * (ano % 7) + 6 * a + 5) % 7;
    return a + b < 10 ? TDateTime::Encode(ano, 3, 22 + a + b)
                      : TDateTime::Encode(ano, 4, a + b - 9);
}

}  // namespace zel

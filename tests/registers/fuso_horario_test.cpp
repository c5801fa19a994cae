// Offsets of the states, checked against dates worked out on a calendar:
// the 2015/2016 season ran from 18 October 2015 to 21 February 2016; the
// 2014/2015 one ended on 22 February 2015 (the third Sunday, 15 February,
// was Carnival Sunday); 2017/2018 ran from 15 October 2017 to 18 February
// 2018; 2018/2019 from 4 November 2018 to 17 February 2019; none after.

#include <gtest/gtest.h>

#include "framework/settings/data_hora_utc.h"
#include "registers/uf.h"

namespace zel {
namespace {

TDateTime D(int a, int m, int d, int h = 0, int n = 0, int s = 0) {
    return TDateTime::Encode(a, m, d, h, n, s);
}

TEST(FusoHorario, DataHoraUTCOfEachStateAndMoment) {
    struct Caso {
        const char* uf;
        TDateTime d;
        const char* esperado;
    };
    const Caso casos[] = {
        {"SP", D(2015, 12, 9, 9, 28, 56), "2015-12-09T09:28:56-02:00"},
        {"BA", D(2015, 12, 9, 9, 28, 56), "2015-12-09T09:28:56-03:00"},  // no daylight saving
        {"AM", D(2016, 7, 10, 12), "2016-07-10T12:00:00-04:00"},
        {"MS", D(2015, 11, 1, 12), "2015-11-01T12:00:00-03:00"},  // west, in the season
        {"MT", D(2016, 1, 10, 8, 5, 3), "2016-01-10T08:05:03-03:00"},
        // Acre: -05:00, then -04:00 from 24 June 2008 to 9 November 2013, then -05:00.
        {"AC", D(2016, 1, 10, 8), "2016-01-10T08:00:00-05:00"},
        {"AC", D(2008, 6, 23, 23, 59), "2008-06-23T23:59:00-05:00"},
        {"AC", D(2008, 6, 24), "2008-06-24T00:00:00-04:00"},
        {"AC", D(2012, 12, 1, 12), "2012-12-01T12:00:00-04:00"},
        {"AC", D(2013, 11, 9, 23, 59), "2013-11-09T23:59:00-04:00"},
        {"AC", D(2013, 11, 10), "2013-11-10T00:00:00-05:00"},
        {"AC", D(2025, 12, 10, 10, 30), "2025-12-10T10:30:00-05:00"},
        {"", D(2015, 12, 9, 9, 28, 56), "2015-12-09T09:28:56-02:00"},  // taken as DF
        {"DF", D(2015, 12, 9, 9, 28, 56), "2015-12-09T09:28:56-02:00"},
        {"XX", D(2015, 12, 9, 9, 28, 56), "2015-12-09T09:28:56"},  // in no list: no offset
        {"sp", D(2015, 12, 9, 9, 28, 56), "2015-12-09T09:28:56"},
        // The first day counts from 00:00; the last only at exactly 00:00.
        {"SP", D(2015, 10, 17, 23, 59, 59), "2015-10-17T23:59:59-03:00"},
        {"SP", D(2015, 10, 18), "2015-10-18T00:00:00-02:00"},
        {"SP", D(2016, 2, 21), "2016-02-21T00:00:00-02:00"},
        {"SP", D(2016, 2, 21, 0, 0, 1), "2016-02-21T00:00:01-03:00"},
        // 2014/2015 ended a week late because of Carnival.
        {"RJ", D(2015, 2, 21, 12), "2015-02-21T12:00:00-02:00"},
        {"RJ", D(2015, 2, 22), "2015-02-22T00:00:00-02:00"},
        {"RJ", D(2015, 2, 22, 12), "2015-02-22T12:00:00-03:00"},
        // 2017/2018: the written rule.
        {"PR", D(2017, 10, 14, 23), "2017-10-14T23:00:00-03:00"},
        {"PR", D(2017, 10, 15), "2017-10-15T00:00:00-02:00"},
        {"PR", D(2018, 2, 18), "2018-02-18T00:00:00-02:00"},
        {"PR", D(2018, 2, 18, 1), "2018-02-18T01:00:00-03:00"},
        // 2018/2019 started on the first Sunday of November, not on 21 October.
        {"SP", D(2018, 10, 21, 12), "2018-10-21T12:00:00-03:00"},
        {"SP", D(2018, 11, 3, 23, 59), "2018-11-03T23:59:00-03:00"},
        {"SP", D(2018, 11, 4), "2018-11-04T00:00:00-02:00"},
        {"MS", D(2018, 12, 25, 10), "2018-12-25T10:00:00-03:00"},
        {"SP", D(2019, 2, 17), "2019-02-17T00:00:00-02:00"},
        {"SP", D(2019, 2, 17, 0, 0, 1), "2019-02-17T00:00:01-03:00"},
        // No daylight saving after it.
        {"SP", D(2019, 11, 10, 12), "2019-11-10T12:00:00-03:00"},
        {"SP", D(2020, 1, 15, 12), "2020-01-15T12:00:00-03:00"},
        {"SP", D(2025, 12, 10, 10, 30), "2025-12-10T10:30:00-03:00"},
        {"MT", D(2025, 12, 10, 10, 30), "2025-12-10T10:30:00-04:00"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TDateTimeUTC::DataHoraUTC(c.uf, c.d), c.esperado) << c.uf << " " << c.esperado;
}

TEST(FusoHorario, CalendarOfTheSeasons) {
    struct Caso {
        const char* nome;
        TDateTime obtido, esperado;
    };
    const Caso casos[] = {
        {"Pascoa 2016", TDateTimeUTC::Pascoa(2016), D(2016, 3, 27)},
        {"Pascoa 2015", TDateTimeUTC::Pascoa(2015), D(2015, 4, 5)},
        {"Pascoa 2019", TDateTimeUTC::Pascoa(2019), D(2019, 4, 21)},
        {"Carnaval 2016", TDateTimeUTC::Carnaval(2016), D(2016, 2, 9)},
        {"Carnaval 2015", TDateTimeUTC::Carnaval(2015), D(2015, 2, 17)},
        {"TerceiroDomingo 2016-02", TDateTimeUTC::TerceiroDomingo(2016, 2), D(2016, 2, 21)},
        {"TerceiroDomingo 2015-10", TDateTimeUTC::TerceiroDomingo(2015, 10), D(2015, 10, 18)},
        {"TerceiroDomingo 2017-10", TDateTimeUTC::TerceiroDomingo(2017, 10), D(2017, 10, 15)},
        {"Inicio 2015", TDateTimeUTC::InicioHorarioVerao(2015), D(2015, 10, 18)},
        {"Inicio 2017", TDateTimeUTC::InicioHorarioVerao(2017), D(2017, 10, 15)},
        {"Inicio 2018", TDateTimeUTC::InicioHorarioVerao(2018), D(2018, 11, 4)},
        {"Fim 2015", TDateTimeUTC::FimHorarioVerao(2015), D(2015, 2, 22)},
        {"Fim 2016", TDateTimeUTC::FimHorarioVerao(2016), D(2016, 2, 21)},
        {"Fim 2018", TDateTimeUTC::FimHorarioVerao(2018), D(2018, 2, 18)},
        {"Fim 2019", TDateTimeUTC::FimHorarioVerao(2019), D(2019, 2, 17)},
    };
    for (const Caso& c : casos) EXPECT_EQ(c.obtido, c.esperado) << c.nome;
    EXPECT_TRUE(TDateTimeUTC::TemHorarioVerao(2018));
    EXPECT_FALSE(TDateTimeUTC::TemHorarioVerao(2019));
    EXPECT_FALSE(TDateTimeUTC::HorarioVerao("BA", D(2016, 1, 10)));
    EXPECT_TRUE(TDateTimeUTC::HorarioVerao("GO", D(2016, 1, 10)));
}

TEST(Uf, CodesAndAbbreviations) {
    struct Caso {
        const char* uf;
        int codigo;
    };
    for (const Caso c :
         {Caso{"SP", 35}, Caso{"RO", 11}, Caso{"DF", 53}, Caso{"BA", 29}, Caso{"PR", 41},
          Caso{"sp", -1}, Caso{"", -1}, Caso{"XX", -1}, Caso{"SP ", -1}}) {
        EXPECT_EQ(TUf::CodigoUF(c.uf), c.codigo) << c.uf;
        EXPECT_EQ(TUf::UFValida(c.uf), c.codigo != -1) << c.uf;
    }
    EXPECT_EQ(TUf::SiglaUF(53), "DF");
    EXPECT_EQ(TUf::SiglaUF(35), "SP");
    EXPECT_EQ(TUf::SiglaUF(20), "");
    EXPECT_EQ(TUf::SiglaUF(0), "");
}

}  // namespace
}  // namespace zel

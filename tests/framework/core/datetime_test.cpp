#include "framework/core/datetime.h"

#include <gtest/gtest.h>

#include "framework/core/errors.h"

namespace zel {
namespace {

TEST(TDateTime, DayCountFromTheSuiteEpoch) {
    EXPECT_DOUBLE_EQ(TDateTime::Encode(1899, 12, 30).Value(), 0.0);
    EXPECT_DOUBLE_EQ(TDateTime::Encode(1900, 1, 1).Value(), 2.0);
    EXPECT_DOUBLE_EQ(TDateTime::Encode(2015, 12, 8).Value(), 42346.0);
    EXPECT_DOUBLE_EQ(TDateTime::Encode(2015, 12, 8, 18).Value(), 42346.75);
}

TEST(TDateTime, DecodeRoundTripsToTheMillisecond) {
    const TDateTime t = TDateTime::Encode(2016, 2, 29, 23, 59, 59, 999);
    const auto p = t.Decode();
    EXPECT_EQ(p.year, 2016);
    EXPECT_EQ(p.month, 2);
    EXPECT_EQ(p.day, 29);
    EXPECT_EQ(p.hour, 23);
    EXPECT_EQ(p.minute, 59);
    EXPECT_EQ(p.second, 59);
    EXPECT_EQ(p.millisecond, 999);
    EXPECT_EQ(t.DateOnly(), TDateTime::Encode(2016, 2, 29));
}

TEST(TDateTime, RejectsImpossibleDates) {
    EXPECT_THROW(TDateTime::Encode(2015, 2, 29), Exception);
    EXPECT_THROW(TDateTime::Encode(2015, 13, 1), Exception);
    EXPECT_THROW(TDateTime::Encode(2015, 1, 1, 24), Exception);
}

// The tests run with TZ=America/Sao_Paulo, which had daylight saving time until 2019.
TEST(TDateTime, XsdFormCarriesTheLocalOffsetOfThatDate) {
    EXPECT_EQ(TDateTime::Encode(2015, 7, 1, 10, 5, 7, 42).FormatXsdLocal(),
              "2015-07-01T10:05:07.042-03:00");
    EXPECT_EQ(TDateTime::Encode(2016, 1, 15, 10).FormatXsdLocal(), "2016-01-15T10:00:00.000-02:00");
    EXPECT_EQ(TDateTime::Encode(2015, 7, 1, 10, 5, 7, 42).FormatXsdSemFuso(),
              "2015-07-01T10:05:07");
}

TEST(TDateTime, XsdParsingConvertsToLocalTime) {
    EXPECT_EQ(TDateTime::ParseXsdToLocal("2015-07-01T13:05:07.042Z"),
              TDateTime::Encode(2015, 7, 1, 10, 5, 7, 42));
    EXPECT_EQ(TDateTime::ParseXsdToLocal("2015-07-01T10:05:07-03:00"),
              TDateTime::Encode(2015, 7, 1, 10, 5, 7));
    EXPECT_EQ(TDateTime::ParseXsdToLocal("2015-07-01T10:05:07"),
              TDateTime::Encode(2015, 7, 1, 10, 5, 7));
    for (const char* t : {"", "2015-07-01", "2015-07-01T10:05", "2015-07-01T10:05:07+0300"})
        EXPECT_THROW(TDateTime::ParseXsdToLocal(t), Exception) << t;
}

// The XML form reads back to the same local time, also before 1914, when
// São Paulo kept local mean time (offset -03:06:28, which hh:mm cannot
// carry, so the text has no zone and reads as local time), and
// across the daylight-saving changes.
TEST(TDateTime, XsdFormReadsBackToTheSameLocalTime) {
    for (const TDateTime t :
         {TDateTime::Encode(1898, 12, 30), TDateTime::Encode(1913, 12, 31, 12, 59, 59, 999),
          TDateTime::Encode(1914, 1, 1, 0, 10), TDateTime::Encode(2016, 1, 15, 10, 20, 30, 456),
          TDateTime::Encode(2016, 2, 20, 23, 30), TDateTime::Encode(2015, 10, 18, 1, 30),
          TDateTime::Encode(2261, 12, 31, 12), TDateTime::Encode(2261, 12, 31, 23),
          TDateTime::Encode(3798, 12, 30), TDateTime::Encode(1, 1, 1)}) {
        const std::string xsd = t.FormatXsdLocal();
        EXPECT_EQ(TDateTime::ParseXsdToLocal(xsd), t) << xsd;
    }
    EXPECT_EQ(TDateTime::Encode(1898, 12, 30).FormatXsdLocal(), "1898-12-30T00:00:00.000");
    // Beyond the years a zoned text may name, none is written (finding the
    // offset used to overflow the system clock).
    EXPECT_EQ(TDateTime::Encode(3798, 12, 30).FormatXsdLocal(), "3798-12-30T00:00:00.000");
    EXPECT_EQ(TDateTime::Encode(2261, 12, 31, 22).FormatXsdLocal(), "2261-12-31T22:00:00.000");
    EXPECT_EQ(TDateTime::Encode(2261, 12, 31, 20, 59).FormatXsdLocal(),
              "2261-12-31T20:59:00.000-03:00");
}

// With a zone the instant goes through the system clock, which holds only
// about 1678 to 2262: beyond that it used to wrap into another century.
TEST(TDateTime, XsdParsingWithAZoneRefusesInstantsTheClockCannotHold) {
    for (const char* t :
         {"9999-12-31T23:59:59Z", "2262-01-01T00:00:00Z", "1677-12-31T23:59:59Z",
          "0001-01-01T00:00:00-03:00", "2015-07-01T10:05:07+15:00", "2015-07-01T10:05:07-03:60"})
        EXPECT_THROW(TDateTime::ParseXsdToLocal(t), Exception) << t;
    // The edges inside the range, and wall times without a zone, still read.
    EXPECT_EQ(TDateTime::ParseXsdToLocal("2261-12-31T12:00:00-03:00"),
              TDateTime::Encode(2261, 12, 31, 12));
    EXPECT_EQ(TDateTime::ParseXsdToLocal("1678-01-02T03:06:28Z").Decode().year, 1678);
    EXPECT_EQ(TDateTime::ParseXsdToLocal("9999-12-31T23:59:59"),
              TDateTime::Encode(9999, 12, 31, 23, 59, 59));
    EXPECT_EQ(TDateTime::ParseXsdToLocal("2015-07-01T23:05:07+14:00"),
              TDateTime::Encode(2015, 7, 1, 6, 5, 7));
}

TEST(TDateTime, ShortDateFormatIsDayMonthYear) {
    EXPECT_EQ(TDateTime::ParseDiaMesAno("08/12/2015"), TDateTime::Encode(2015, 12, 8));
    EXPECT_EQ(TDateTime::ParseDiaMesAno("1/4/2013"), TDateTime::Encode(2013, 4, 1));
    for (const char* t : {"", "2015-12-08", "32/01/2015", "08/12", "a/b/c"})
        EXPECT_THROW(TDateTime::ParseDiaMesAno(t), Exception) << t;
}

}  // namespace
}  // namespace zel

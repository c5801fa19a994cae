#pragma once

#include <chrono>
#include <compare>
#include <string>

namespace zel {

// A date and time as the suite stores and computes it: days since
// 1899-12-30 (day 0) with the time of day as the fraction. Zero means
// "none". Values are wall-clock times without a zone; the local zone is the
// process's (TZ). Decoding rounds to the millisecond.
class TDateTime {
  public:
    struct Parts {
        int year = 1899, month = 12, day = 30;
        int hour = 0, minute = 0, second = 0, millisecond = 0;
    };

    constexpr TDateTime() = default;
    constexpr explicit TDateTime(double days) : days_(days) {}

    // Throws zel::Exception for an impossible date or time.
    static TDateTime Encode(int year, int month, int day, int hour = 0, int minute = 0,
                            int second = 0, int millisecond = 0);
    static TDateTime FromParts(const Parts& p);
    // Wall-clock time of a system time point, in UTC or in the local zone.
    static TDateTime FromSysTime(std::chrono::system_clock::time_point tp, bool local);

    constexpr double Value() const { return days_; }
    constexpr bool IsZero() const { return days_ == 0.0; }
    Parts Decode() const;
    TDateTime DateOnly() const;  // time of day dropped

    // The instant this local wall-clock time names, and back.
    std::chrono::system_clock::time_point LocalToSysTime() const;
    // Offset of the local zone from UTC at this local time, in minutes (-180 in Brasília).
    int LocalUtcOffsetMinutes() const;

    // "yyyy-mm-dd hh:nn:ss" style helpers used across the system.
    std::string FormatIsoDate() const;      // yyyy-mm-dd
    std::string FormatIsoDateTime() const;  // yyyy-mm-dd hh:nn:ss
    std::string FormatXsdSemFuso() const;   // yyyy-mm-ddThh:nn:ss
    // yyyy-mm-ddThh:nn:ss.zzz+hh:mm (or Z); no zone when the local offset has
    // seconds (local mean time), which hh:mm cannot carry.
    std::string FormatXsdLocal() const;
    // Parses an XML Schema dateTime (with or without offset / fraction) and
    // converts it to local time. Throws zel::Exception on malformed text, on a
    // zone beyond +-14:00, and, when a zone is given, on an instant outside
    // the years 1678 to 2261 (what the system clock can hold).
    static TDateTime ParseXsdToLocal(const std::string& text);
    // dd/mm/yyyy, the suite's short date format. Throws on malformed text.
    static TDateTime ParseDiaMesAno(const std::string& text);

    constexpr auto operator<=>(const TDateTime&) const = default;
    constexpr TDateTime operator+(double days) const { return TDateTime(days_ + days); }
    constexpr double operator-(TDateTime o) const { return days_ - o.days_; }

  private:
    double days_ = 0.0;
};

}  // namespace zel

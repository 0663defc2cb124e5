#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Base {

/// A length of time in ticks of 100 ns; it may be negative.
class TimeSpan {
public:
    static constexpr std::int64_t TICKS_PER_MILLISECOND = 10'000;
    static constexpr std::int64_t TICKS_PER_SECOND = 1000 * TICKS_PER_MILLISECOND;
    static constexpr std::int64_t TICKS_PER_MINUTE = 60 * TICKS_PER_SECOND;
    static constexpr std::int64_t TICKS_PER_HOUR = 60 * TICKS_PER_MINUTE;
    static constexpr std::int64_t TICKS_PER_DAY = 24 * TICKS_PER_HOUR;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : _ticks(ticks) {}
    constexpr TimeSpan(int hours, int minutes, int seconds)
        : _ticks(hours * TICKS_PER_HOUR + minutes * TICKS_PER_MINUTE + seconds * TICKS_PER_SECOND) {}

    /// These round to the nearest tick, and throw `OverflowError` for what does not fit.
    static TimeSpan FromDays(double days);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMilliseconds(double milliseconds);

    constexpr std::int64_t Ticks() const { return _ticks; }

    /// The parts of "days.hours:minutes:seconds.milliseconds", each with the span's sign.
    int Days() const { return static_cast<int>(_ticks / TICKS_PER_DAY); }
    int Hours() const { return static_cast<int>(_ticks / TICKS_PER_HOUR % 24); }
    int Minutes() const { return static_cast<int>(_ticks / TICKS_PER_MINUTE % 60); }
    int Seconds() const { return static_cast<int>(_ticks / TICKS_PER_SECOND % 60); }
    int Milliseconds() const { return static_cast<int>(_ticks / TICKS_PER_MILLISECOND % 1000); }

    double TotalDays() const { return static_cast<double>(_ticks) / TICKS_PER_DAY; }
    double TotalHours() const { return static_cast<double>(_ticks) / TICKS_PER_HOUR; }
    double TotalMinutes() const { return static_cast<double>(_ticks) / TICKS_PER_MINUTE; }
    double TotalSeconds() const { return static_cast<double>(_ticks) / TICKS_PER_SECOND; }
    double TotalMilliseconds() const { return static_cast<double>(_ticks) / TICKS_PER_MILLISECOND; }

    /// "[-][d.]hh:mm:ss[.fffffff]", which `TryParse` reads.
    std::string ToString() const;
    static std::optional<TimeSpan> TryParse(std::string_view text);

    constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan(_ticks + other._ticks); }
    constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan(_ticks - other._ticks); }
    constexpr TimeSpan operator-() const { return TimeSpan(-_ticks); }
    constexpr TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    constexpr TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    std::int64_t _ticks = 0;
};

enum class DateTimeKind { Unspecified, Utc, Local };

/// A clock reading from the year 1 to 9999, in ticks of 100 ns. Comparing and subtracting look at the
/// readings only, whatever their kinds. Leaving the range is an `ArgumentOutOfRangeError`. The present time
/// comes from the engine's clock; the local zone is the system's.
class DateTime {
public:
    /// The earliest one: 0001-01-01 00:00:00.
    constexpr DateTime() = default;
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime MinValue() { return {}; }
    static DateTime MaxValue();
    /// These three are of the UTC kind.
    static DateTime UnixEpoch();
    static DateTime FromUnixSeconds(std::int64_t seconds);
    static DateTime FromUnixMilliseconds(std::int64_t milliseconds);

    std::int64_t Ticks() const { return _ticks; }
    DateTimeKind Kind() const { return _kind; }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return TimeOfDay().Hours(); }
    int Minute() const { return TimeOfDay().Minutes(); }
    int Second() const { return TimeOfDay().Seconds(); }
    int Millisecond() const { return TimeOfDay().Milliseconds(); }
    /// Sunday is 0.
    int DayOfWeek() const;
    /// The first of January is 1.
    int DayOfYear() const;
    /// The midnight that began this day.
    DateTime Date() const { return *this - TimeOfDay(); }
    TimeSpan TimeOfDay() const { return TimeSpan(_ticks % TimeSpan::TICKS_PER_DAY); }

    DateTime AddDays(double days) const { return *this + TimeSpan::FromDays(days); }
    DateTime AddHours(double hours) const { return *this + TimeSpan::FromHours(hours); }
    DateTime AddMinutes(double minutes) const { return *this + TimeSpan::FromMinutes(minutes); }
    DateTime AddSeconds(double seconds) const { return *this + TimeSpan::FromSeconds(seconds); }
    DateTime AddMilliseconds(double amount) const { return *this + TimeSpan::FromMilliseconds(amount); }

    /// The same reading, declared to be of another kind.
    DateTime WithKind(DateTimeKind kind) const { return DateTime(_ticks, kind); }
    /// Takes an unspecified kind as local. Stops at the ends of the range.
    DateTime ToUniversalTime() const;
    /// Takes an unspecified kind as UTC. Where the local time would leave the range, near its ends, gives the
    /// instant itself, of the UTC kind, so that converting back, or storing it, moves nothing.
    DateTime ToLocalTime() const;
    /// Of `ToUniversalTime()`, rounded down.
    std::int64_t ToUnixSeconds() const;
    std::int64_t ToUnixMilliseconds() const;

    /// The ticks in bits 0 to 61. Bit 62 marks UTC; bit 63 marks a local time, stored as its UTC instant.
    std::int64_t ToBinary() const;
    static DateTime FromBinary(std::int64_t packed);

    /// "MM/dd/yyyy HH:mm:ss".
    std::string ToString() const;
    /// By a picture of yyyy, yy, MM, dd, HH, hh, mm, ss, f to fffffff and tt; a single letter drops the
    /// leading zero. Other characters, and whatever is in single quotes, stand for themselves.
    std::string ToString(std::string_view picture) const;
    /// ISO 8601 with the fraction that it needs, then "Z" for UTC or the offset for local time.
    std::string ToIsoString() const;

    /// Reads the forms of `ToIsoString` and `ToString()`; the time, or its seconds, may be missing. "Z" gives
    /// the UTC kind, and an offset the same instant as by `ToLocalTime`, except that the earliest reading
    /// stays "never" whatever its offset. An offset is at most 23:59.
    static std::optional<DateTime> TryParse(std::string_view text);
    /// Throws `FormatError`.
    static DateTime Parse(std::string_view text);

    DateTime operator+(TimeSpan span) const;
    DateTime operator-(TimeSpan span) const { return *this + -span; }
    TimeSpan operator-(DateTime other) const { return TimeSpan(_ticks - other._ticks); }
    DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    DateTime& operator-=(TimeSpan span) { return *this = *this - span; }
    bool operator==(const DateTime& other) const { return _ticks == other._ticks; }
    std::strong_ordering operator<=>(const DateTime& other) const { return _ticks <=> other._ticks; }

private:
    std::int64_t _ticks = 0;
    DateTimeKind _kind = DateTimeKind::Unspecified;
};

}  // namespace Base

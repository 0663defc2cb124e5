/*
 * Keeps time spans and dates as counts of ticks, seven decimal places to the second, with dates
 * counted from the start of the year 1. TicksOf and CalendarDay translate between ticks and the
 * calendar, and the C library supplies the zone's offset for an instant. Both TryParse methods
 * read through a Scanner, which remembers a mismatch so that they need to check only at the end.
 * Tick 0 means "never" and stays 0 in every conversion between zones. Constructors throw for ticks
 * outside the years 1 to 9999, while zone conversions stay within them.
 */
#include "base/date_time.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

#include "base/errors.h"
#include "base/text.h"

namespace Base {

namespace {

constexpr int LAST_YEAR = 9999;
// From 1 January of the year 1 to 1 January 1970.
constexpr std::int64_t DAYS_BEFORE_UNIX_EPOCH = 719'162;
constexpr std::int64_t UNIX_EPOCH_TICKS = DAYS_BEFORE_UNIX_EPOCH * TimeSpan::TICKS_PER_DAY;
// The years 1 to 9999 have 3'652'059 days; one tick less is the last moment of 9999.
constexpr std::int64_t MAX_TICKS = 3'652'059 * TimeSpan::TICKS_PER_DAY - 1;
constexpr int FRACTION_DIGITS = 7;
constexpr int MAX_OFFSET_HOURS = 23;

// The packed form of ToBinary: the kind in the two highest bits and the ticks in the 62 below.
constexpr std::uint64_t UTC_BIT = 1ULL << 62;
constexpr std::uint64_t LOCAL_BIT = 1ULL << 63;
constexpr std::int64_t TICKS_MASK = UTC_BIT - 1;

TimeSpan Scaled(double amount, std::int64_t ticksEach) {
    const double ticks = std::round(amount * static_cast<double>(ticksEach));
    // Written as a negation so that NaN, which fails every comparison, is refused too. 2^63 is the
    // first value too large for the cast.
    if (!(std::abs(ticks) < 0x1p63)) {
        throw OverflowError("The time span is too long.");
    }
    return TimeSpan(static_cast<std::int64_t>(ticks));
}

std::chrono::year_month_day CalendarDay(std::int64_t ticks) {
    return std::chrono::sys_days(std::chrono::days(ticks / TimeSpan::TICKS_PER_DAY - DAYS_BEFORE_UNIX_EPOCH));
}

bool IsWithin(int number, int least, int most) {
    return number >= least && number <= most;
}

std::optional<std::int64_t> TicksOf(int year, int month, int day, int hour, int minute, int second) {
    // The ranges are tested on the plain numbers because chrono's month and day do not keep large
    // values faithfully. Its own check then catches days such as 30 February.
    const auto date = std::chrono::year(year) / month / day;
    if (!IsWithin(year, 1, LAST_YEAR) || !IsWithin(month, 1, 12) || !IsWithin(day, 1, 31) || !date.ok() ||
        !IsWithin(hour, 0, 23) || !IsWithin(minute, 0, 59) || !IsWithin(second, 0, 59)) {
        return std::nullopt;
    }
    const std::int64_t days = std::chrono::sys_days(date).time_since_epoch().count() + DAYS_BEFORE_UNIX_EPOCH;
    return days * TimeSpan::TICKS_PER_DAY + TimeSpan(hour, minute, second).Ticks();
}

/// In whole minutes, which is all that the text form holds.
std::int64_t OffsetAtInstant(std::int64_t utcTicks) {
    const std::time_t seconds =
        utcTicks / TimeSpan::TICKS_PER_SECOND - UNIX_EPOCH_TICKS / TimeSpan::TICKS_PER_SECOND;
    std::tm local{};
    localtime_r(&seconds, &local);
    // Cuts off odd seconds, such as those of old local mean times: 1172 seconds count as 19
    // minutes.
    return local.tm_gmtoff / 60 * TimeSpan::TICKS_PER_MINUTE;
}

// The offset depends on the instant, which is not known until the offset is, so a guess is
// corrected twice. Say a zone goes from +1 to +2 at 01:00 UTC and the reading is 01:30. Taken as
// UTC it gives +2, which leads to 23:30 and +1, which leads to 00:30 and again +1, the right
// answer.
std::int64_t OffsetAtReading(std::int64_t localTicks) {
    return OffsetAtInstant(localTicks - OffsetAtInstant(localTicks - OffsetAtInstant(localTicks)));
}

DateTime Clamped(std::int64_t ticks, DateTimeKind kind) {
    return DateTime(std::clamp<std::int64_t>(ticks, 0, MAX_TICKS), kind);
}

/// Past the ends of the calendar no local time stands for the instant, nor does the reading 0, which means
/// "never"; there the instant keeps its UTC reading rather than move.
DateTime LocalTimeAt(std::int64_t utcTicks) {
    const std::int64_t reading = utcTicks + OffsetAtInstant(utcTicks);
    return reading > 0 && reading <= MAX_TICKS ? DateTime(reading, DateTimeKind::Local)
                                               : Clamped(utcTicks, DateTimeKind::Utc);
}

DateTime AfterUnixEpoch(std::int64_t amount, std::int64_t ticksEach) {
    // Keeps the product from overflowing. An amount cut down to the limit still lands outside the
    // calendar when added to 1970, so the constructor throws as it should for any such amount.
    const std::int64_t limit = MAX_TICKS / ticksEach;
    return DateTime::UnixEpoch() + TimeSpan(std::clamp(amount, -limit, limit) * ticksEach);
}

std::string FractionText(std::int64_t ticks) {
    // The remainder has the sign of the ticks: -1.5 seconds leave -5'000'000, which is written as
    // "5000000".
    return NumberText(std::abs(ticks % TimeSpan::TICKS_PER_SECOND), "D7");
}

std::optional<int> NumberForLetter(const DateTime& time, char letter, std::size_t count) {
    switch (letter) {
        case 'y':
            // One or two letters give the year within its century, so 2026 becomes 26; more give
            // all of it.
            return count > 2 ? time.Year() : time.Year() % 100;
        case 'M':
            return time.Month();
        case 'd':
            return time.Day();
        case 'H':
            return time.Hour();
        case 'h':
            // Midnight and noon both become 12, and 13 becomes (13 + 11) % 12 + 1 = 1.
            return (time.Hour() + 11) % 12 + 1;
        case 'm':
            return time.Minute();
        case 's':
            return time.Second();
        default:
            return std::nullopt;
    }
}

// Writes one run of equal letters from a picture. For a number, the length of the run is the least
// number of digits.
std::string TextForRun(const DateTime& time, char letter, std::size_t count) {
    if (const auto number = NumberForLetter(time, letter, count)) {
        return NumberText(*number, std::string(count, '0'));
    }
    if (letter == 'f') {
        return FractionText(time.Ticks()).substr(0, count);
    }
    if (letter == 't') {
        return std::string(time.Hour() < 12 ? "AM" : "PM").substr(0, count);
    }
    // Separators, and the capital T of the ISO form, come out as they are.
    return std::string(count, letter);
}

/// Reads through a date or a time. After a mismatch it yields zeros and never succeeds.
class Scanner {
public:
    // Only views the text, which must outlive the scanner.
    explicit Scanner(std::string_view text) : _rest(text) {}

    // Text left over is a failure too, so callers ask this after their last read.
    bool Succeeded() const { return !_hasFailed && _rest.empty(); }

    // A missing character is no mismatch here, which lets callers probe for optional parts.
    bool Take(char character) {
        const bool isThere = _rest.starts_with(character);
        _rest.remove_prefix(isThere ? 1 : 0);
        return isThere;
    }

    int Number(std::size_t mostDigits) { return TryParse<int>(Digits(mostDigits)).value_or(0); }

    int NumberAfter(char separator, std::size_t mostDigits = 2) {
        _hasFailed |= !Take(separator);
        return Number(mostDigits);
    }

    /// In ticks; 0 when there is none.
    std::int64_t Fraction() {
        std::string digits(Take('.') ? Digits(_rest.size()) : "");
        // Pads or cuts to whole ticks: ".5" becomes 5'000'000 and ".123456789" becomes 1'234'567.
        // A point without digits has already failed.
        digits.resize(FRACTION_DIGITS, '0');
        return Parse<int>(digits);
    }

    /// "+03:00", "-0330" or nothing.
    std::optional<TimeSpan> Offset() {
        const bool isAhead = Take('+');
        if (!isAhead && !Take('-')) {
            return std::nullopt;
        }
        const int hours = Number(2);
        // The colon is optional. In "-0330" the limit of two digits splits the hours from the
        // minutes.
        Take(':');
        const int minutes = Number(2);
        _hasFailed |= hours > MAX_OFFSET_HOURS || minutes > 59;
        const TimeSpan offset(hours, minutes, 0);
        return isAhead ? offset : -offset;
    }

private:
    std::string_view Digits(std::size_t most) {
        // When the rest is all digits, the search finds nothing and returns the largest size, so
        // `most` decides.
        const std::string_view digits =
            _rest.substr(0, std::min(most, _rest.find_first_not_of("0123456789")));
        // Whoever asks for digits needs at least one.
        _hasFailed |= digits.empty();
        _rest.remove_prefix(digits.size());
        return digits;
    }

    std::string_view _rest;
    bool _hasFailed = false;
};

// Takes "2026-01-31" or "01/31/2026", with or without a time. What follows the reading, such as a
// zone, is left to the caller.
std::optional<std::int64_t> ScanReading(Scanner& scanner) {
    int year = scanner.Number(4);
    int month = 0;
    int day = 0;
    // Only the separator shows which form it is: after a slash, the number read as the year was
    // the month.
    if (scanner.Take('/')) {
        month = year;
        day = scanner.Number(2);
        year = scanner.NumberAfter('/', 4);
    } else {
        month = scanner.NumberAfter('-');
        day = scanner.NumberAfter('-');
    }
    if (!scanner.Take('T') && !scanner.Take(' ')) {
        return TicksOf(year, month, day, 0, 0, 0);
    }
    // Hour and minute are read in statements of their own because the order in which a call's
    // arguments are evaluated is not fixed. Only the optional seconds are read within the call.
    const int hour = scanner.Number(2);
    const int minute = scanner.NumberAfter(':');
    const auto ticks = TicksOf(year, month, day, hour, minute, scanner.Take(':') ? scanner.Number(2) : 0);
    return ticks ? std::optional(*ticks + scanner.Fraction()) : std::nullopt;
}

}  // namespace

TimeSpan TimeSpan::FromDays(double days) {
    return Scaled(days, TICKS_PER_DAY);
}

TimeSpan TimeSpan::FromHours(double hours) {
    return Scaled(hours, TICKS_PER_HOUR);
}

TimeSpan TimeSpan::FromMinutes(double minutes) {
    return Scaled(minutes, TICKS_PER_MINUTE);
}

TimeSpan TimeSpan::FromSeconds(double seconds) {
    return Scaled(seconds, TICKS_PER_SECOND);
}

TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    return Scaled(milliseconds, TICKS_PER_MILLISECOND);
}

std::string TimeSpan::ToString() const {
    // The sign is written once in front and the parts without theirs, so -1.5 hours give
    // "-01:30:00".
    return Format("{0}{1}{2:D2}:{3:D2}:{4:D2}{5}", _ticks < 0 ? "-" : "",
                  Days() != 0 ? Format("{0}.", std::abs(Days())) : "", std::abs(Hours()), std::abs(Minutes()),
                  std::abs(Seconds()), _ticks % TICKS_PER_SECOND != 0 ? "." + FractionText(_ticks) : "");
}

std::optional<TimeSpan> TimeSpan::TryParse(std::string_view text) {
    // The most that cannot overflow: 9'999'999 days are about 8.64e18 ticks, and 64 bits hold
    // about 9.22e18.
    constexpr int DAY_DIGITS = 7;
    Scanner scanner(text);
    const bool isNegative = scanner.Take('-');
    int days = 0;
    // Days or hours; a point after the number makes it days. Hours stop at 23, so 30 hours must be
    // written "1.06:00:00".
    int hours = scanner.Number(DAY_DIGITS);
    if (scanner.Take('.')) {
        days = hours;
        hours = scanner.Number(2);
    }
    const int minutes = scanner.NumberAfter(':');
    const int seconds = scanner.NumberAfter(':');
    const std::int64_t fraction = scanner.Fraction();
    if (!scanner.Succeeded() || hours > 23 || minutes > 59 || seconds > 59) {
        return std::nullopt;
    }
    const TimeSpan span = TimeSpan(days * TICKS_PER_DAY + fraction) + TimeSpan(hours, minutes, seconds);
    return isNegative ? -span : span;
}

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : _ticks(ticks), _kind(kind) {
    if (ticks < 0 || ticks > MAX_TICKS) {
        throw ArgumentOutOfRangeError("ticks", "There is no such date and time in the years 1 to 9999.");
    }
}

// Fields that name no real date turn into -1 ticks, which the other constructor refuses.
DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(TicksOf(year, month, day, hour, minute, second).value_or(-1), kind) {}

DateTime DateTime::MaxValue() {
    return DateTime(MAX_TICKS);
}

DateTime DateTime::UnixEpoch() {
    return DateTime(UNIX_EPOCH_TICKS, DateTimeKind::Utc);
}

DateTime DateTime::FromUnixSeconds(std::int64_t seconds) {
    return AfterUnixEpoch(seconds, TimeSpan::TICKS_PER_SECOND);
}

DateTime DateTime::FromUnixMilliseconds(std::int64_t milliseconds) {
    return AfterUnixEpoch(milliseconds, TimeSpan::TICKS_PER_MILLISECOND);
}

int DateTime::Year() const {
    return static_cast<int>(CalendarDay(_ticks).year());
}

int DateTime::Month() const {
    return static_cast<int>(static_cast<unsigned>(CalendarDay(_ticks).month()));
}

int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(CalendarDay(_ticks).day()));
}

// Sunday is 0 and Saturday 6.
int DateTime::DayOfWeek() const {
    return static_cast<int>(std::chrono::weekday(CalendarDay(_ticks)).c_encoding());
}

int DateTime::DayOfYear() const {
    return (*this - DateTime(Year(), 1, 1)).Days() + 1;
}

// The earliest date-time stands for "never", and must stay that in every zone.
DateTime DateTime::ToUniversalTime() const {
    const bool isUnchanged = _kind == DateTimeKind::Utc || _ticks == 0;
    // An unspecified time is taken as local here, whereas ToLocalTime takes it as UTC.
    return Clamped(isUnchanged ? _ticks : _ticks - OffsetAtReading(_ticks), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    return _kind == DateTimeKind::Local || _ticks == 0 ? WithKind(DateTimeKind::Local) : LocalTimeAt(_ticks);
}

std::int64_t DateTime::ToUnixSeconds() const {
    // Both sides are divided before the subtraction, so times before 1970 round down: half a
    // second before it is -1, not 0.
    return ToUniversalTime()._ticks / TimeSpan::TICKS_PER_SECOND -
           UNIX_EPOCH_TICKS / TimeSpan::TICKS_PER_SECOND;
}

std::int64_t DateTime::ToUnixMilliseconds() const {
    // Relies on the seconds being rounded down: half a second before 1970 gives -1000 + 500 =
    // -500.
    return ToUnixSeconds() * 1000 + Millisecond();
}

std::int64_t DateTime::ToBinary() const {
    if (_kind == DateTimeKind::Local) {
        // A local time is packed as its instant, so that it means the same moment when unpacked in
        // another zone. Other kinds keep their reading.
        return static_cast<std::int64_t>(((_ticks - OffsetAtReading(_ticks)) & TICKS_MASK) | LOCAL_BIT);
    }
    return static_cast<std::int64_t>(_ticks | (_kind == DateTimeKind::Utc ? UTC_BIT : 0));
}

DateTime DateTime::FromBinary(std::int64_t packed) {
    const std::int64_t ticks = packed & TICKS_MASK;
    if (!(packed & LOCAL_BIT)) {
        return DateTime(ticks, packed & UTC_BIT ? DateTimeKind::Utc : DateTimeKind::Unspecified);
    }
    // The first local hours of the year 1 can lie before it in UTC, and then wrap around.
    const bool hasWrapped = ticks > TICKS_MASK - TimeSpan::TICKS_PER_DAY;
    // Undoes the mask by taking off 2^62: an instant of -5 was packed as 2^62 - 5 and is -5 again.
    const std::int64_t instant = hasWrapped ? ticks - TICKS_MASK - 1 : ticks;
    // Packed in another zone, the instant may have no local reading here.
    const bool isNever = instant + OffsetAtInstant(instant) == 0;
    return isNever ? DateTime(0, DateTimeKind::Local) : LocalTimeAt(instant);
}

std::string DateTime::ToString() const {
    return ToString("MM/dd/yyyy HH:mm:ss");
}

// Works through the picture one run of equal characters at a time. Text between single quotes is
// copied as it is, and a quote that is never closed reaches to the end.
std::string DateTime::ToString(std::string_view picture) const {
    std::string text;
    while (!picture.empty()) {
        std::size_t count = std::min(picture.find_first_not_of(picture[0]), picture.size());
        if (picture[0] == '\'') {
            const std::size_t closing = std::min(picture.find('\'', 1), picture.size());
            text += picture.substr(1, closing - 1);
            count = std::min(closing + 1, picture.size());
        } else {
            text += TextForRun(*this, picture[0], count);
        }
        picture.remove_prefix(count);
    }
    return text;
}

std::string DateTime::ToIsoString() const {
    // The point shields the seconds from the first trim: "10:20:30.0000000" becomes "10:20:30."
    // and then "10:20:30". Without it the 30 would lose its zero.
    const std::string reading = TrimEnd(TrimEnd(ToString("yyyy-MM-ddTHH:mm:ss.fffffff"), "0"), ".");
    if (_kind != DateTimeKind::Local) {
        return reading + (_kind == DateTimeKind::Utc ? "Z" : "");
    }
    const TimeSpan offset(OffsetAtReading(_ticks));
    return Format("{0}{1}{2:D2}:{3:D2}", reading, offset < TimeSpan() ? '-' : '+', std::abs(offset.Hours()),
                  std::abs(offset.Minutes()));
}

std::optional<DateTime> DateTime::TryParse(std::string_view text) {
    const std::string trimmed = Trim(text);
    Scanner scanner(trimmed);
    const auto ticks = ScanReading(scanner);
    const bool isUtc = scanner.Take('Z');
    // After a Z no offset is read, so "Z+01:00" leaves text over and fails.
    const auto offset = isUtc ? std::nullopt : scanner.Offset();
    if (!ticks || !scanner.Succeeded()) {
        return std::nullopt;
    }
    if (offset) {
        // A local "never" is written with the offset of the year 1 in its zone, and is "never" in every zone.
        return *ticks == 0 ? DateTime(0, DateTimeKind::Local) : LocalTimeAt(*ticks - offset->Ticks());
    }
    // Without a zone the reading stays unspecified; with an offset, the branch above has turned it
    // into this machine's local time.
    return DateTime(*ticks, isUtc ? DateTimeKind::Utc : DateTimeKind::Unspecified);
}

DateTime DateTime::Parse(std::string_view text) {
    if (const auto time = TryParse(text)) {
        return *time;
    }
    throw FormatError(Format("\"{0}\" is not a date and time.", text));
}

// Long negative spans need no limit, as the ticks are never below 0 and the sum cannot overflow
// downwards. The constructor throws for a result outside the calendar.
DateTime DateTime::operator+(TimeSpan span) const {
    // Any longer span is out of range too, and could overflow the sum.
    return DateTime(_ticks + std::min(span.Ticks(), MAX_TICKS + 1), _kind);
}

}  // namespace Base

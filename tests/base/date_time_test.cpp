/*
 * Pins down the date and time types: calendar arithmetic, text forms, the packed 64-bit form and
 * conversion between local time and UTC. Many results depend on the process's time zone, so those
 * tests set one with ScopedTimeZone for as long as a block lasts. The rule that runs through the
 * zone tests is that an instant survives being stored in one zone and read in another, and that
 * the default DateTime, which stands for "never", keeps zero ticks in each form.
 */
#include "base/date_time.h"

#include <gtest/gtest.h>

#include "base/errors.h"
#include "base/text.h"
#include "base/value.h"
#include "time_zone.h"

namespace Base {
namespace {

TEST(DateTime, KnowsTheCalendar) {
    // 23:05:09 on the 28th plus 14 hours is 13:05:09 on the 29th, which the 12-hour format shows
    // as 01 PM. The day of the year is 31 + 29 = 60.
    const DateTime leapDay = DateTime(2024, 2, 28, 23, 5, 9).AddHours(14).AddMilliseconds(40);
    EXPECT_EQ(leapDay.ToString("d.M.yy 'at' hh:mm:ss.fff tt"), "29.2.24 at 01:05:09.040 PM");
    EXPECT_EQ(leapDay.DayOfWeek(), 4);
    EXPECT_EQ(leapDay.DayOfYear(), 60);
    EXPECT_EQ(leapDay.Date(), DateTime(2024, 2, 29));
    EXPECT_EQ(DateTime::MaxValue().ToIsoString(), "9999-12-31T23:59:59.9999999");
    EXPECT_EQ(DateTime::FromUnixMilliseconds(-1).ToUnixMilliseconds(), -1);
    EXPECT_THROW(DateTime(2023, 2, 29), ArgumentOutOfRangeError);
    // The default value is the earliest one, so even a second less is out of range.
    EXPECT_THROW(DateTime().AddSeconds(-1), ArgumentOutOfRangeError);
    EXPECT_THROW(DateTime::FromUnixSeconds(INT64_MAX), ArgumentOutOfRangeError);
}

TEST(DateTime, PacksTicksAndKind) {
    const ScopedTimeZone zone("MSK-3");
    // The kind sits in the top two bits and the ticks in the other 62. A local time is stored as
    // its UTC ticks, here three hours less: 637134336000000000 becomes 637134228000000000. For
    // local zero ticks this goes below zero and wraps around within the 62 bits.
    const struct {
        DateTime time;
        std::int64_t packed;
    } cases[] = {
        {DateTime(), 0},
        {DateTime(2020, 1, 1, 0, 0, 0, DateTimeKind::Utc), 5248820354427387904},
        {DateTime(2020, 1, 1, 0, 0, 0, DateTimeKind::Local), -8586237808854775808},
        {DateTime(0, DateTimeKind::Local), -4611686126427387904},
    };
    for (const auto& [time, packed] : cases) {
        EXPECT_EQ(time.ToBinary(), packed);
        EXPECT_EQ(DateTime::FromBinary(packed), time);
        EXPECT_EQ(DateTime::FromBinary(packed).Kind(), time.Kind());
    }
    // The number fits into the 62 bits, but as ticks it lies beyond the year 9999.
    EXPECT_THROW(DateTime::FromBinary(4000000000000000000), ArgumentError);
}

TEST(DateTime, UsesTheOffsetInForceAtTheTime) {
    // Summer time starts on 29 March 2026 at 01:00 UTC, when clocks go from 02:00 to 03:00. The
    // two cases lie on either side of that moment.
    const ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    const std::pair<const char*, const char*> cases[] = {
        {"2026-03-29T00:59:00Z", "2026-03-29T01:59:00+01:00"},
        {"2026-03-29T01:00:00.25Z", "2026-03-29T03:00:00.25+02:00"},
    };
    for (const auto& [utc, local] : cases) {
        EXPECT_EQ(DateTime::Parse(utc).ToLocalTime().ToIsoString(), local);
        EXPECT_EQ(DateTime::Parse(local).ToUniversalTime().ToIsoString(), utc);
    }
    // Midnight at -05:30 is 05:30 UTC, and the winter offset of one hour makes it 06:30.
    EXPECT_EQ(DateTime::Parse("2026-01-01T00:00:00-05:30").ToString(), "01/01/2026 06:30:00");
    EXPECT_EQ(DateTime().ToUniversalTime().ToLocalTime(), DateTime());
}

TEST(DateTime, ALocalTimeFromAnotherZoneKeepsItsInstant) {
    const char* const newYork = "EST5EDT,M3.2.0,M11.1.0";
    // The first three cases have no valid local reading in the second zone. 20:00 on the last day
    // in JST is 11:00 UTC, which 14 hours more would carry into the year 10000; the next two would
    // fall before the year 1.
    const struct {
        const char* packedIn;
        DateTime reading;
        const char* readIn;
    } cases[] = {
        {"JST-9", DateTime(9999, 12, 31, 20, 0, 0), "LINT-14"},
        {"JST-9", DateTime(1, 1, 1, 12, 0, 0), "EST5"},
        {"UTC0", DateTime(1, 1, 1, 1, 0, 0), newYork},
        {newYork, DateTime(2026, 7, 1, 12, 0, 0), "JST-9"},
    };
    for (const auto& [packedIn, reading, readIn] : cases) {
        SCOPED_TRACE(Format("{0} in {1}, read in {2}", reading.ToIsoString(), packedIn, readIn));
        std::int64_t packed = 0;
        DateTime instant;
        {
            const ScopedTimeZone zone(packedIn);
            packed = reading.WithKind(DateTimeKind::Local).ToBinary();
            // Taken while the packing zone is still in force, as the instant to expect once the
            // other zone is set.
            instant = reading.WithKind(DateTimeKind::Local).ToUniversalTime();
        }
        const ScopedTimeZone zone(readIn);
        const DateTime read = DateTime::FromBinary(packed);
        EXPECT_EQ(read.ToUniversalTime(), instant);
        EXPECT_EQ(DateTime::FromBinary(read.ToBinary()).ToUniversalTime(), instant);
        const std::string text = read.ToIsoString();
        EXPECT_EQ(DateTime::Parse(text).ToUniversalTime(), instant) << text;
    }
}

TEST(DateTime, NeverStaysNeverInEveryStoredFormInEveryZone) {
    const std::vector<std::string> zones = InstalledTimeZones();
    // With few or no zones installed the loop would prove next to nothing.
    ASSERT_GT(zones.size(), 300u) << "the time-zone data is not installed";
    for (const std::string& name : zones) {
        const ScopedTimeZone zone(name.c_str());
        // Converting "never" must not move it either, although an offset would push it away from
        // zero or below it.
        for (const DateTime never : {DateTime(), DateTime().ToLocalTime(), DateTime().ToUniversalTime()}) {
            const std::string iso = never.ToIsoString();
            SCOPED_TRACE(name + ": " + iso);
            EXPECT_EQ(DateTime::Parse(iso).Ticks(), 0);
            EXPECT_EQ(DateTime::Parse(never.ToString()).Ticks(), 0);
            EXPECT_EQ(DateTime::FromBinary(never.ToBinary()).Ticks(), 0);
            EXPECT_EQ(ParseJson(ToJson(Value::Object({{"d", never}})))["d"].AsDateTime().Ticks(), 0);
            EXPECT_EQ(ParseBson(ToBson(Value::Object({{"d", never}})))["d"].AsDateTime().Ticks(), 0);
        }
    }
}

TEST(DateTime, ParsesOnlyRealDates) {
    EXPECT_EQ(DateTime::Parse("12/31/2025 23:59:58"), DateTime(2025, 12, 31, 23, 59, 58));
    EXPECT_EQ(DateTime::Parse("2025-12-31"), DateTime(2025, 12, 31));
    for (const char* text : {"", "2025", "2025-13-01", "0000-01-01", "2025-01-01T24:00", "2025-01-01T10:00x",
                             "2025-01-01T10:00+24:00", "2025-01-01T10:00-05:60"}) {
        EXPECT_FALSE(DateTime::TryParse(text)) << text;
    }
}

TEST(TimeSpan, HasATextForm) {
    const std::pair<TimeSpan, const char*> cases[] = {
        {TimeSpan(), "00:00:00"},
        {TimeSpan::FromMinutes(90), "01:30:00"},
        {-TimeSpan::FromDays(2.5) - TimeSpan::FromMilliseconds(5), "-2.12:00:00.0050000"},
    };
    for (const auto& [span, text] : cases) {
        EXPECT_EQ(span.ToString(), text);
        EXPECT_EQ(TimeSpan::TryParse(text), span);
    }
    EXPECT_THROW(TimeSpan::FromDays(1e300), OverflowError);
}

}  // namespace
}  // namespace Base

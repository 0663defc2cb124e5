/*
 * Checks the document value and its JSON and BSON forms: what is written, what is read back, and
 * how bad input is refused. Most tests start from one sample document or from bytes laid out by
 * hand, so that reader and writer cannot hide each other's mistakes. Dates depend on the local
 * zone, which is why tests that compare them fix it with `ScopedTimeZone` before making any value.
 * Refusals have to be `FormatError`, for JSON with the line and column.
 */
#include "base/value.h"

#include <gmock/gmock.h>

#include <cmath>
#include <cstdio>

#include "base/digests.h"
#include "base/errors.h"
#include "base/streams.h"
#include "base/text.h"
#include "time_zone.h"

namespace Base {
namespace {

using testing::HasSubstr;
using testing::StartsWith;
using testing::ThrowsMessage;

// One member for each kind of value, in an order that the expected texts repeat. The 1.5 ms in
// "when" tell the formats apart: JSON keeps the half, BSON stores whole milliseconds.
Value SampleDocument() {
    return Value::Object({
        {"none", nullptr},
        {"flag", true},
        {"small", -7},
        {"large", std::int64_t{5}},
        {"real", 0.25f},
        {"text", "画\"\n"},
        {"when", DateTime(2020, 1, 1, 3, 0, 0, DateTimeKind::Local).AddMilliseconds(1.5)},
        {"nested", Value::Object({{"list", Value::Array({1, "a", Value::Object()})}})},
    });
}

std::string OutputOf(const std::string& command) {
    std::FILE* pipe = popen(command.c_str(), "r");
    std::string output(4096, '\0');
    // `fread` goes on until the end of the output or a full buffer, so output that arrives in
    // pieces is read whole, up to 4096 bytes.
    output.resize(std::fread(output.data(), 1, output.size(), pipe));
    pclose(pipe);
    return Trim(output);
}

TEST(Json, WritesMembersInOrderAndNumbersShortest) {
    // POSIX rules count hours west of UTC, so "-3" is three hours ahead, written as +03:00. It
    // must be in force before the sample is made.
    const ScopedTimeZone zone("MSK-3");
    EXPECT_EQ(ToJson(SampleDocument()),
              R"({"none":null,"flag":true,"small":-7,"large":5,"real":0.25,"text":"画\"\n",)"
              R"("when":"2020-01-01T03:00:00.0015+03:00","nested":{"list":[1,"a",{}]}})");
    // 2.0 keeps its point, so that it reads back as a floating-point number. NaN has no JSON
    // number and becomes a string; the stray byte FF becomes a replacement character.
    EXPECT_EQ(ToJson(Value::Array({0.1f, 2.0f, 1e20, NAN, "\x01\xFF"})),
              "[0.1,2.0,1E+20,\"NaN\",\"\\u0001\uFFFD\"]");
    EXPECT_EQ(ToJson(ParseJson(R"({"b":[1],"a":[]})"), JsonLayout::Indented),
              "{\n  \"b\": [\n    1\n  ],\n  \"a\": []\n}");
}

TEST(Json, ReadsNumbersByTheirSize) {
    const Value value = ParseJson(
        "\xEF\xBB\xBF"
        R"({"n":0,"s":"\ud83d\ude00","n":[1,3000000000,1.0,1e2]})");
    // The repeated "n" keeps its first place but takes its last value, so two members remain, not
    // three.
    EXPECT_EQ(value.Members()[0].name, "n");
    EXPECT_EQ(value.Size(), 2u);
    EXPECT_EQ(value["s"].AsString(), "😀");
    EXPECT_EQ(value["n"][0].GetKind(), Value::Kind::Int32);
    EXPECT_EQ(value["n"][1].GetKind(), Value::Kind::Int64);
    // The point decides the kind, even for a whole number. `AsInt` still takes such a number where
    // it fits, as 1e2 below gives 100.
    EXPECT_EQ(value["n"][2].GetKind(), Value::Kind::Double);
    EXPECT_EQ(value["n"][3].AsInt(), 100);
    EXPECT_THROW(value["n"][1].AsInt(), OverflowError);
    // A missing member or index reads as null, and so does anything looked up in null, so a chain
    // of lookups needs no checks between.
    EXPECT_TRUE(value["missing"][3]["deeper"].IsNull());
}

TEST(Json, TakesOneByteOrderMarkAndAnyKey) {
    const std::string mark(BYTE_ORDER_MARK);
    EXPECT_EQ(ParseJson(mark + R"({"":0})"), Value::Object({{"", 0}}));
    // One mark is skipped without counting as a column, so the second stands at column 1 and is
    // refused as text.
    EXPECT_THAT([&] { ParseJson(mark + mark + "{}"); },
                ThrowsMessage<FormatError>(StartsWith("line 1, column 1: ")));
    EXPECT_THROW(ParseJson(mark + mark + "{}", JsonComments::Allow), FormatError);
}

TEST(Json, BadTextIsAnErrorWithItsPlace) {
    const char* commented = "{\n  \"画\": 1, // why\n  \"画b\": ?\n}";
    // Columns count code points. 画 takes three bytes but one column, which puts the comment at 11
    // and not at 13.
    EXPECT_THAT([&] { ParseJson(commented); }, ThrowsMessage<FormatError>(StartsWith("line 2, column 11: ")));
    EXPECT_THAT([&] { ParseJson(commented, JsonComments::Allow); },
                ThrowsMessage<FormatError>(StartsWith("line 3, column 9: ")));

    const std::string whole = ToJson(SampleDocument());
    // The document closes with its last byte, so each shorter piece is incomplete, including the
    // empty one and those that cut a character in half.
    for (std::size_t size = 0; size < whole.size(); ++size) {
        EXPECT_THROW(ParseJson(whole.substr(0, size)), FormatError) << size;
    }
    EXPECT_THROW(ParseJson("{} x"), FormatError);
    // A number too large for a double is refused, not read as infinity.
    EXPECT_THROW(ParseJson("1e999"), FormatError);
}

TEST(Json, ANulByteIsRefusedWhereverItStands) {
    using namespace std::string_literals;
    // The `s` suffix keeps the length of the literal; made from a plain pointer, the text would
    // end at its first NUL.
    const struct {
        std::string text, place;
    } cases[] = {
        {"{\"a\":1}\0garbage"s, "line 1, column 8: "},
        {"{\"a\":1}\0"s, "line 1, column 8: "},
        {"[1,\n\0 2]"s, "line 2, column 1: "},
        {"\"a\0b\""s, "line 1, column 3: "},
    };
    for (const auto& [text, place] : cases) {
        EXPECT_THAT([&] { ParseJson(text); }, ThrowsMessage<FormatError>(StartsWith(place))) << text.size();
    }
}

TEST(Documents, DepthAndSizeAreBounded) {
    const auto nested = [](std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    const Value deepest = ParseJson(nested(MAX_DOCUMENT_DEPTH));
    // The deepest document that can be read gets one more level around it. The writers refuse what
    // the readers would not take back.
    EXPECT_THROW(ToJson(Value::Array({deepest, 1})), FormatError);
    EXPECT_THROW(ToBson(Value::Object({{"a", deepest}})), FormatError);
    // A million levels must end in an error, not in an exhausted stack.
    EXPECT_THAT([&] { ParseJson(nested(1'000'000)); }, ThrowsMessage<FormatError>(HasSubstr("deeper")));

    constexpr int LEVELS = 100'000;
    MemoryStream bson;
    BinaryWriter writer(bson);
    for (int level = LEVELS; level > 0; --level) {
        // The length of a whole level. An empty document takes 5 bytes, its length and its end;
        // each level around it adds 8: a length of 4, the type, the name "a" with its NUL, and the
        // end. Level 1 therefore has 13.
        writer.WriteInt32(5 + 8 * level);
        writer.WriteBytes(Bytes{0x03, 'a', 0});
    }
    writer.WriteInt32(5);
    // The end of the innermost document and of the 100,000 around it. With every length correct,
    // depth is the one thing left to refuse.
    writer.WriteBytes(Bytes(LEVELS + 1));
    EXPECT_THAT([&] { ParseBson(bson.Contents()); }, ThrowsMessage<FormatError>(HasSubstr("deeper")));

    const std::string huge(MAX_DOCUMENT_BYTES + 1, ' ');
    EXPECT_THAT([&] { ParseJson(huge); }, ThrowsMessage<FormatError>(HasSubstr("larger")));
    // The same spaces are no BSON at all, so this message shows that size is checked before
    // content.
    EXPECT_THAT([&] { ParseBson(huge); }, ThrowsMessage<FormatError>(HasSubstr("larger")));
}

TEST(Bson, IsReadByAnIndependentDecoder) {
    const ScopedTimeZone zone("MSK-3");
    const Bytes bytes = ToBson(SampleDocument());
    // The bytes travel as hex because an argument cannot hold a NUL. `ascii` keeps the output
    // independent of the terminal's encoding, and the type name shows that 5 was stored in 64
    // bits, which the printed number alone would not.
    const std::string decoded = OutputOf(
        "/usr/bin/python3 -c 'import bson, sys; "
        "document = bson.decode(bytes.fromhex(sys.argv[1])); "
        "print(ascii(document), type(document[\"large\"]).__name__)' " +
        ToHex(bytes));
    // Three o'clock local time is stored as midnight UTC, and 1.5 ms as 1000 microseconds.
    EXPECT_EQ(decoded, R"({'none': None, 'flag': True, 'small': -7, 'large': 5, 'real': 0.25, )"
                       R"('text': '\u753b"\n', 'when': datetime.datetime(2020, 1, 1, 0, 0, 0, 1000), )"
                       R"('nested': {'list': [1, 'a', {}]}} Int64)");

    Value expected = SampleDocument();
    // The half millisecond is lost in BSON. The kind is not given here, so it is checked
    // separately below.
    expected.Set("when", DateTime(2020, 1, 1, 3).AddMilliseconds(1));
    EXPECT_EQ(ParseBson(bytes), expected);
    EXPECT_EQ(ParseBson(bytes)["when"].AsDateTime().Kind(), DateTimeKind::Local);
}

TEST(Bson, DamageIsAnErrorAndNeverLosesMembersQuietly) {
    const Bytes whole = ToBson(SampleDocument());
    for (std::size_t position = 0; position < whole.size(); ++position) {
        EXPECT_THROW(ParseBson(Bytes(whole.begin(), whole.begin() + position)), FormatError) << position;
        // Put in each place in turn, these values break lengths, types, names and ends.
        for (const std::uint8_t byte : {0x00, 0x7F, 0xFF}) {
            Bytes damaged = whole;
            damaged[position] = byte;
            try {
                // Damage may still leave a readable document, with another number or name, but not
                // one with fewer members than the sample. An exception other than `FormatError`
                // fails the test.
                EXPECT_GE(ParseBson(damaged).Size(), SampleDocument().Size()) << position << " " << +byte;
            } catch (const FormatError&) {
            }
        }
    }
}

TEST(Bson, ADateBeyondTheCalendarIsClampedAndNoted) {
    const ScopedTimeZone zone("MSK-3");
    // The last and first milliseconds of the years 9999 and 1, in UTC.
    constexpr std::int64_t LAST_MILLISECOND = 253'402'300'799'999, FIRST_MILLISECOND = -62'135'596'800'000;
    // Ahead of UTC, the last instants have no local time in the calendar, and are read in UTC.
    const DateTime latest = DateTime::MaxValue().WithKind(DateTimeKind::Utc);
    const DateTime earliest = DateTime::MinValue().WithKind(DateTimeKind::Local);
    // The first row and the one an hour after the start lie inside the calendar and must not be
    // noted. That hour reads as 4:00, being 1:00 UTC and three hours ahead.
    const struct {
        std::int64_t milliseconds;
        DateTime read;
        bool isNoted;
    } cases[] = {
        {LAST_MILLISECOND, latest, false},
        {LAST_MILLISECOND + 1, latest, true},
        {INT64_MAX, latest, true},
        {FIRST_MILLISECOND + 3'600'000, DateTime(1, 1, 1, 4, 0, 0, DateTimeKind::Local), false},
        {FIRST_MILLISECOND - 1, earliest, true},
        {INT64_MIN, earliest, true},
    };
    for (const auto& [milliseconds, read, isNoted] : cases) {
        SCOPED_TRACE(milliseconds);
        // A document of one date-time, "d", written out by hand.
        Bytes bytes = {16, 0, 0, 0, 0x09, 'd', 0};
        // BSON stores the lowest byte first. The 8 bytes complete the 16 announced: 4 of length, 1
        // of type, 2 of name, and the end.
        for (int shift = 0; shift < 64; shift += 8) {
            bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(milliseconds) >> shift));
        }
        bytes.push_back(0);
        std::vector<std::string> notes;
        const DateTime when = ParseBson(bytes, &notes)["d"].AsDateTime();
        // The last moment of the calendar has ticks below a millisecond; compare to the millisecond.
        EXPECT_EQ(when.Ticks() / TimeSpan::TICKS_PER_MILLISECOND,
                  read.Ticks() / TimeSpan::TICKS_PER_MILLISECOND);
        EXPECT_EQ(when.Kind(), read.Kind());
        // Stops the test on a wrong count, since the first note is read next.
        ASSERT_EQ(notes.size(), isNoted ? 1u : 0u);
        if (isNoted) {
            EXPECT_THAT(notes[0], HasSubstr(std::to_string(milliseconds)));
        }
    }
}

TEST(Bson, AStoredInstantIsWrittenBackUnmovedInEveryZone) {
    constexpr std::int64_t HOUR = 3'600'000;
    constexpr std::int64_t FIRST = -62'135'596'800'000, LAST = 253'402'300'799'999;
    // One instant in July and one in January, so that zones with daylight saving are tried with
    // both offsets.
    constexpr std::int64_t SUMMER = 1'782'907'200'000, WINTER = 1'767'225'600'000;
    const std::int64_t instants[] = {
        FIRST, FIRST + 1, FIRST + HOUR, FIRST + 14 * HOUR, LAST - 14 * HOUR, LAST + 1 - HOUR, LAST,
        0,     SUMMER,    WINTER};
    // The first four rules carry their own offsets and dates. The named zones come from the
    // installed time-zone data, where offsets before standard time need not be whole hours.
    for (const char* rule : {"UTC0", "JST-9", "EST5EDT,M3.2.0,M11.1.0", "NZST-12NZDT,M9.5.0,M4.1.0/3",
                             "Asia/Tokyo", "America/New_York"}) {
        const ScopedTimeZone zone(rule);
        for (const std::int64_t milliseconds : instants) {
            SCOPED_TRACE(Format("{0} at {1} ms", rule, milliseconds));
            const Bytes stored = ToBson(Value::Object({{"d", DateTime::FromUnixMilliseconds(milliseconds)}}));
            const Value read = ParseBson(stored);
            EXPECT_EQ(read["d"].AsDateTime().ToUnixMilliseconds(), milliseconds);
            // The read value has gone through local time and must still give the same bytes, also
            // within hours of the calendar's ends, where the local time may fall outside it.
            EXPECT_EQ(ToHex(ToBson(read)), ToHex(stored));
        }
    }
}

TEST(Value, LenientReadingsFallBack) {
    const Value value = ParseJson(R"(["12", 3.9, "x", 1e30, "TRUE", {"a":1}])");
    EXPECT_EQ(value[0].IntOr(-1), 12);
    // The fraction is cut off, not rounded. 1e30 below does not fit an `int` and gives the
    // fallback where `AsInt` would throw.
    EXPECT_EQ(value[1].IntOr(-1), 3);
    EXPECT_EQ(value[2].IntOr(-1), -1);
    EXPECT_EQ(value[3].IntOr(-1), -1);
    EXPECT_TRUE(value[4].BoolOr(false));
    // An object has no text of its own and is given as its JSON; the fallback is for null, such as
    // the index past the end below.
    EXPECT_EQ(value[5].TextOr(), R"({"a":1})");
    EXPECT_EQ(value[6].TextOr("none"), "none");
}

}  // namespace
}  // namespace Base

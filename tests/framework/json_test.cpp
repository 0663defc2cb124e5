/*
 * Pins how JSON trees are read, converted, changed and written, in a lenient text format and in a
 * binary one. Four small functions carry strings and bytes through memory streams, so a test can
 * parse a text, work on the tree and compare what is written. Reading is forgiving about quotes,
 * commas and comments, yet malformed or very deep input must end in an exception, with the stream
 * closed. The tests share no state, and the random one has a fixed seed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "framework/json/json_binary_formatter.h"
#include "framework/json/json_containers.h"
#include "framework/json/json_string_formatter.h"
#include "framework/json/json_tokens.h"
#include "framework/json/json_value.h"

namespace {

using namespace Quorin::Json;
using namespace std::string_literals;

// Writes a tree as text, compact unless told otherwise. The contents are taken after the formatter
// has closed the stream.
std::string TextOf(const JsonNodePointer& node, bool minify = true) {
    Base::MemoryStream stream;
    JsonStringFormatter().Serialize(stream, node, minify);
    // Not an ASSERT, which cannot be used in a function that returns a value.
    EXPECT_TRUE(stream.IsClosed());
    return Base::TextOf(stream.Contents());
}

// Goes through bytes and a stream, unlike JsonNode::ParseJsonString, which takes the text directly
// and is tested apart where the two could differ.
JsonNodePointer FromText(const std::string& text) {
    Base::MemoryStream stream(Base::ToBytes(text));
    return JsonStringFormatter().Deserialize(stream);
}

Base::Bytes BytesOf(const JsonNodePointer& node) {
    Base::MemoryStream stream;
    JsonBinaryFormatter().Serialize(stream, node);
    return stream.Contents();
}

// Takes its bytes by value, so that a temporary moves into the stream without a copy.
JsonNodePointer FromBytes(Base::Bytes bytes) {
    Base::MemoryStream stream(std::move(bytes));
    return JsonBinaryFormatter().Deserialize(stream);
}

// A read with a default never throws here: a key that is absent or null, a list, a word, NaN and a
// number out of range all give 7. Halves go to the even neighbour, so 3.5 gives 4 and 2.5 gives 2.
TEST(JsonTree, AKeyedReadConvertsOrFallsBack) {
    const auto root = FromText(
        R"({none: null, list: [], word: abc, text: " 12", up: 3.5, down: 2.5, yes: true, big: 3000000000, nan: NaN})");
    const std::pair<const char*, int> cases[] = {{"absent", 7}, {"none", 7}, {"list", 7}, {"word", 7},
                                                 {"text", 12},  {"up", 4},   {"down", 2}, {"yes", 1},
                                                 {"big", 7},    {"nan", 7}};
    for (const auto& [key, expected] : cases) {
        EXPECT_EQ(root->OptInt32(key, 7), expected) << key;
    }
    EXPECT_EQ(JsonValue(-1).ToUInt32(5), 5u);
    // 2^63 is one more than the largest 64-bit integer, which itself rounds to 2^63 as a double,
    // so a careless comparison would let it through.
    EXPECT_EQ(JsonValue(std::ldexp(1.0, 63)).ToInt64(5), 5);
    // The float is widened as it is; going through its text would give 0.1.
    EXPECT_EQ(JsonValue(0.1f).ToDouble(), 0.10000000149011612);
    EXPECT_TRUE(JsonValue(" TRUE ").ToBoolean());
}

// Tells the three failures apart: text that is no number is a format error, a number that does not
// fit is an overflow, and a missing value or a container is a cast error.
TEST(JsonTree, AReadWithoutDefaultFailsLoudly) {
    EXPECT_THROW(JsonValue("abc").ToInt32(), Base::FormatError);
    EXPECT_THROW(JsonValue("-1").ToUInt32(), Base::OverflowError);
    EXPECT_THROW(JsonValue(3e10).ToInt32(), Base::OverflowError);
    EXPECT_THROW(JsonValue().ToString(), Base::InvalidCastError);
    EXPECT_THROW(JsonValue(JsonString()).ToInt32(), Base::InvalidCastError);
    EXPECT_THROW(JsonObject().ToString(), Base::InvalidCastError);
    EXPECT_THROW(JsonArray().Set("key", 1), Base::InvalidCastError);
}

// Floats show seven significant digits and doubles fifteen. 12345678 has eight, so as a float it
// is rounded and takes an exponent, while small numbers take one from 1E-05 down.
TEST(JsonTree, ScalarsReadAsTextInTheGeneralFormat) {
    const std::pair<JsonScalar, const char*> cases[] = {{-42, "-42"},
                                                        {true, "True"},
                                                        {0.1f, "0.1"},
                                                        {0.1, "0.1"},
                                                        {1 / 3.0f, "0.3333333"},
                                                        {1 / 3.0, "0.333333333333333"},
                                                        {1234567.0f, "1234567"},
                                                        {12345678.0f, "1.234568E+07"},
                                                        {0.0001, "0.0001"},
                                                        {1e-5, "1E-05"},
                                                        {-INFINITY, "-Infinity"}};
    for (const auto& [scalar, text] : cases) {
        EXPECT_EQ(JsonValue(scalar).ToString(), text);
    }
}

// Integers try 32 bits, signed and then unsigned, before 64 bits in the same order: 3000000000 is
// above 2147483647 but fits unsigned. Fractions become floats unless that would lose digits or
// range, as with the nine digits of 123.456789 or with 1e39. What is no plain number stays text.
TEST(JsonTree, AnUnquotedTokenTakesTheNarrowestType) {
    const std::pair<const char*, JsonScalar> cases[] = {
        {"+42", 42},
        {"3000000000", 3000000000u},
        {"-3000000000", std::int64_t(-3000000000)},
        {"10000000000000000000", std::uint64_t(10000000000000000000u)},
        {"1.5", 1.5f},
        {"1e5", 1e5f},
        {"0.1", 0.1f},
        {"0.3333333", 0.3333333f},
        {"123.456789", 123.456789},
        {"1e-50", 1e-50},
        {"-1e-78", -1e-78},
        {"1e39", 1e39},
        {" True ", true},
        {"1.2.3", "1.2.3"},
        {"0x10", "0x10"},
        {"inf", "inf"},
        {"-", "-"}};
    for (const auto& [text, scalar] : cases) {
        // The comparison covers the type held as well as the value, so 1.5 as a double would not
        // pass for 1.5f.
        EXPECT_TRUE(*JsonValue::Parse(text)->Scalar() == scalar) << text;
    }
}

TEST(JsonTree, PathsCreateOnWritingOnlyAndKeysKeepTheirPlace) {
    const auto root = FromText("{a: 7, z: 0}");
    JsonObject& object = root->ToObject();
    // Here "a" holds a number, which has no members, so the read falls back and leaves it alone.
    EXPECT_EQ(object.OptInt32FromPath("a.b", -1), -1);
    EXPECT_EQ(object.OptInt32FromPath("x/y", -1), -1);
    // Writing replaces the 7 by an object, since the path needs one there. Dots and slashes may be
    // mixed.
    object.SetInt32ToPath("a.b/c", 5);
    object.SetStringToPath("a/", "end");
    EXPECT_EQ(object.OptStringFromPath("a/b.c", ""), "5");
    // A key that exists keeps its place and takes the new value, so z stays before n.
    object.AddRange(*FromText("{n: [1], z: 2}"));
    // Adding a list to itself has to stop at the items it had at the start, or it would never end.
    object.Find("n")->AddRange(*object.Find("n"));
    // A literal could turn into a boolean and a plain 0 into a null pointer on the way to the
    // right overload; the text below shows that neither happens.
    object.Set("text", "literal");
    object.Set("zero", 0);
    object.Set("none", nullptr);
    EXPECT_EQ(TextOf(root),
              R"({"a":{"b":{"c":5},"":"end"},"z":2,"n":[1,1],"text":"literal","zero":0,"none":null})");
}

TEST(JsonText, ReadsLeniently) {
    const std::pair<std::string, std::string> cases[] = {
        {" /* only */ // comments", "null"},
        {R"({ a : 1 , /* c */ "b" : [1, 2, ] , // end)", R"({"a":1,"b":[1,2]})"},
        {R"(["null", "Null", NULL, True])", R"([null,"Null",null,true])"},
        {"[1] [2] junk", "[1]"},
        {R"({"": 0, "a": {"": ""}})", R"({"":0,"a":{"":""}})"},
        {"{ключ: 值}", R"({"ключ":"值"})"},
        {R"("\t\n\0\"\u0041\/\\")", R"("\t\n\0\"A/\\")"},
        {R"("\ud83d\ude00 \ud83dx")", "\"\U0001F600 \uFFFDx\""},
        {R"("cut\u12zz off")", R"("cut")"},
        {R"("open)", R"("open")"},
        {R"([a\ b])", R"(["a b"])"}};
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(TextOf(FromText(text)), expected) << text;
    }
    // The s suffix keeps the text whole, as it begins with a zero character.
    EXPECT_EQ(JsonNode::ParseJsonString(R"("\0\b\f\r")")->ToString(), "\0\b\f\r"s);
}

TEST(JsonText, AByteOrderMarkAtTheStartIsNoPartOfTheText) {
    const std::string mark = "\xEF\xBB\xBF";
    EXPECT_EQ(TextOf(FromText(mark + "{a:1}")), R"({"a":1})");
    EXPECT_EQ(TextOf(JsonNode::ParseJsonString(mark + "{a:1}")), R"({"a":1})");
    EXPECT_EQ(TextOf(FromText(mark)), "null");
    // Two of the mark's three bytes are no mark, so they begin an unquoted word.
    EXPECT_EQ(TextOf(FromText("\xEF\xBB[1]")), "\"\xEF\xBB[1\"");
    // Further on, the same bytes are an ordinary character.
    EXPECT_EQ(TextOf(FromText("[" + mark + "]")), "[\"" + mark + "\"]");
}

// The million brackets must hit a limit on depth, not the end of the call stack. Numbers too large
// for any type are refused rather than kept as text.
TEST(JsonText, RefusesWhatIsMalformedOrTooDeep) {
    for (const std::string& text : {"{a:1"s, "{/x:1}"s, "{a 1}"s, "{a:1 b:2}"s, "{a:"s, "[,]"s, "]"s, "[/x]"s,
                                    "100000000000000000000"s, "1e999"s, std::string(1'000'000, '[')}) {
        EXPECT_THROW(FromText(text), Base::FormatError) << text.substr(0, 30);
    }
    // A repeated key has an error of its own kind, so catching FormatError alone does not cover
    // it.
    EXPECT_THROW(FromText("{a:1,a:2}"), Base::ArgumentError);
}

TEST(JsonText, IndentsByFourSpaces) {
    EXPECT_EQ(TextOf(FromText("{a:1,b:[true,x]}"), false),
              "{\n    \"a\": 1,\n    \"b\": [\n        true,\n        \"x\"\n    ]\n}");
    // An empty object still gets the line break after its opening and the one before its end.
    EXPECT_EQ(TextOf(FromText("{}"), false), "{\n\n}");
}

// Without line breaks a // comment would swallow what follows it, so the compact form turns it
// into a block comment.
TEST(JsonText, CommentsSurviveAsTokens) {
    for (const bool minify : {false, true}) {
        JsonStringFormatterStringReader source("[//  a\\n\r1/*b*/]");
        JsonTokenReader reader(source, {});
        Base::MemoryStream written;
        JsonStringFormatterStreamWriter sink(written);
        JsonTokenWriter writer(sink, {.SkipSpaces = minify});
        // The reader marks the end of the text with a token of type Unknown.
        for (JsonToken token = reader.ReadNextToken(); token.type != TokenType::Unknown;
             token = reader.ReadNextToken()) {
            writer.WriteToken(token.type, token.text);
        }
        EXPECT_EQ(Base::TextOf(written.Contents()),
                  minify ? "[/*a\\n*/1/*b*/]" : "[\n    // a\\n\n    1 /*b*/\n\n]");
    }
}

// The bytes are spelled out because a round trip would miss a change that the writer and the
// reader share, though it would make stored data unreadable.
TEST(JsonBinary, HasAFixedLayoutAndKeepsExactTypes) {
    EXPECT_EQ(BytesOf(FromText("{a:1}")), Base::Bytes({0, 1, 0, 0, 0, 1, 0x61, 3, 9, 1, 0, 0, 0}));
    EXPECT_EQ(BytesOf(FromText("[true,null]")),
              Base::Bytes({1, 2, 0, 0, 0, 2, 3, 1, 0, 0xFF, 0xFF, 0xFF, 0xFF}));
    // The last text has 201 characters in 203 bytes, so a length counted in characters would cut
    // it.
    const JsonScalar scalars[] = {
        false, 3000000000u, std::int64_t(-1), UINT64_MAX, 0.1f, 0.1, "", "值" + std::string(200, 'x')};
    for (const JsonScalar& scalar : scalars) {
        EXPECT_TRUE(*FromBytes(BytesOf(std::make_shared<JsonValue>(scalar)))->Scalar() == scalar)
            << scalar.index();
    }
    // A null inside a list can be written, as above, but not one that stands alone.
    EXPECT_THROW(BytesOf(std::make_shared<JsonValue>()), Base::FormatError);
}

TEST(JsonBinary, RefusesWhatIsMalformedCutShortOrTooDeep) {
    EXPECT_THROW(FromBytes({5}), Base::FormatError);
    EXPECT_THROW(FromBytes({3, 4, 0}), Base::FormatError);
    // This input and the next announce more than they hold; the reader must run out of bytes
    // rather than believe them.
    EXPECT_THROW(FromBytes({1, 0xFF, 0xFF, 0xFF, 0x7F}), Base::EndOfStreamError);
    EXPECT_THROW(FromBytes({4, 18, 0xFF, 0xFF, 0xFF, 0xFF, 0x07}), Base::EndOfStreamError);
    Base::Bytes deep;
    // Each round opens one more level, 100,000 in all, which must end at a limit as in the text
    // format.
    for (int i = 0; i < 100'000; ++i) {
        deep.insert(deep.end(), {1, 1, 0, 0, 0});
    }
    EXPECT_THROW(FromBytes(deep), Base::FormatError);
}

TEST(JsonFormats, ATreeThatContainsItselfIsNotWritten) {
    const auto array = std::make_shared<JsonArray>();
    array->Add(array);
    EXPECT_THROW(TextOf(array), Base::FormatError);
    EXPECT_THROW(BytesOf(array), Base::FormatError);
    // The list owns itself through a shared pointer and would never be freed if this link were not
    // cut.
    array->Clear();
}

TEST(JsonFormats, AFailedReadClosesTheStream) {
    JsonStringFormatter text;
    JsonBinaryFormatter binary;
    for (IJsonFormatter* formatter : std::initializer_list<IJsonFormatter*>{&text, &binary}) {
        // A lone bracket is malformed in both formats, so one input serves the two.
        Base::MemoryStream stream(Base::ToBytes("]"));
        EXPECT_THROW(formatter->Deserialize(stream), Base::FormatError);
        EXPECT_TRUE(stream.IsClosed());
    }
}

TEST(JsonFormats, DamagedInputIsReadOrRefusedButNeverCrashes) {
    const std::string text = R"({"a":[1,2.5,{"b":"x\u00e9\ud83d\ude00"}],/*c*/ d:null,e:true})";
    std::mt19937 random(1);
    // Damages good input 2000 times and counts the refusals. An exception that is not a
    // Base::Error escapes and fails the test.
    const auto refusalsOf = [&](const Base::Bytes& good, auto read) {
        int refusals = 0;
        for (int i = 0; i < 2000; ++i) {
            // In about half of the rounds the end is cut off, by at most size - 1 bytes, so one
            // byte is left and the next remainder never divides by zero.
            Base::Bytes damaged(good.begin(), good.end() - random() % 2 * (random() % good.size()));
            damaged[random() % damaged.size()] = static_cast<std::uint8_t>(random());
            try {
                read(damaged);
            } catch (const Base::Error&) {
                ++refusals;
            }
        }
        return refusals;
    };
    // A count of zero would mean that the damage never reached the reader's checks.
    EXPECT_GT(
        refusalsOf(Base::ToBytes(text), [](const Base::Bytes& bytes) { FromText(Base::TextOf(bytes)); }), 0);
    EXPECT_GT(refusalsOf(BytesOf(FromText(text)), FromBytes), 0);
}

}  // namespace

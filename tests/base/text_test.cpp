/*
 * Pins down the exact results of the text helpers with tables of inputs and expected values:
 * formatting, number text, parsing, UTF-8, splitting, digests, Base64, versions and GUIDs. The
 * tests share no state and can run in any order. Where a helper has an inverse, both directions
 * are checked. Malformed input has to end in `FormatError`, or in an empty result from the `Try`
 * forms.
 */
#include "base/text.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>

#include "base/digests.h"
#include "base/errors.h"
#include "base/guid.h"
#include "base/version.h"

namespace Base {
namespace {

using testing::ElementsAre;

TEST(Format, FillsPlaceholders) {
    // Arguments are chosen by index, not by order. Doubled braces stand for one, so `{{{2}}}` is a
    // brace, the third argument and a brace.
    EXPECT_EQ(Format("{1}{0:D2}.{1} {{{2}}} {3}", 7, "x", true, 0.1f), "x07.x {True} 0.1");
    // Width counts code points, not bytes: "éa" takes 3 bytes but gets two spaces to fill 4. A
    // negative width pads on the right.
    EXPECT_EQ(Format("[{0,4}][{0,-4}][{1:X4}]", "éa", 0xAB), "[  éa][éa  ][00AB]");
    // With a single argument, `{1}` is well formed but out of range. The huge width is refused,
    // not padded out.
    for (const char* broken : {"{1}", "{", "}", "{0", "{}", "{a}", "{-1}", "{0,999999999}", "{0:Q}"}) {
        EXPECT_THROW(Format(broken, 1), FormatError) << broken;
    }
}

TEST(NumberText, FollowsItsFormat) {
    // Some rows hide a rule. 2.5 under "F0" gives 3, not the even 2; a negative number that rounds
    // to zero loses its sign; "F17" shows the digits of the float 0.1f itself, while the default
    // form gives the shortest text.
    const struct {
        std::string actual, expected;
    } cases[] = {
        {NumberText(0.1f), "0.1"},
        {NumberText(1500.0f), "1500"},
        {NumberText(0.0), "0"},
        {NumberText(-0.0001), "-0.0001"},
        {NumberText(1e-5), "1E-05"},
        {NumberText(1.5e20), "1.5E+20"},
        {NumberText(16777216.0f), "16777216"},
        {NumberText(0.1, "G17"), "0.10000000000000001"},
        {NumberText(1e16, "G17"), "10000000000000000"},
        {NumberText(1e17, "G17"), "1E+17"},
        {NumberText(2.5, "F0"), "3"},
        {NumberText(99.996, "F2"), "100.00"},
        {NumberText(0.005, "F2"), "0.01"},
        {NumberText(-0.0004, "F2"), "0.00"},
        {NumberText(0.1f, "F17"), "0.10000000149011612"},
        {NumberText(1234567.891, "N1"), "1,234,567.9"},
        {NumberText(0.5f, "#0.##"), "0.5"},
        {NumberText(11.999f, "#0.##"), "12"},
        {NumberText(7, "00"), "07"},
        {NumberText(-7, "D3"), "-007"},
        {NumberText(-1, "x"), "ffffffff"},
        {NumberText(std::numeric_limits<std::int64_t>::min(), "D"), "-9223372036854775808"},
        {NumberText(-HUGE_VAL), "-Infinity"},
    };
    for (const auto& [actual, expected] : cases) {
        EXPECT_EQ(actual, expected);
    }
}

TEST(Parse, TakesWholeTextsOnly) {
    EXPECT_EQ(TryParse<int>(" +12\n"), 12);
    // Floating-point numbers may have group commas and an exponent, -1234.5 times 10 here; for
    // `int`, "1,000" is refused below.
    EXPECT_EQ(TryParse<double>("-1,234.5e1"), -12345.0);
    EXPECT_EQ(TryParse<float>("Infinity"), HUGE_VALF);
    for (const char* text : {"", " ", "1.5", "12a", "+-1", "1,000", "0x10", "2147483648"}) {
        EXPECT_FALSE(TryParse<int>(text)) << text;
    }
    // Well-formed text that is out of range, 256 for at most 255, is told apart from malformed
    // text by the type of the error.
    EXPECT_THROW(Parse<std::uint8_t>("256"), OverflowError);
    EXPECT_THROW(Parse<double>("1.2.3"), FormatError);
}

TEST(Utf8, CountsAndMapsCodePoints) {
    EXPECT_EQ(DecodeUtf8("aé画😀"), U"aé画😀");
    EXPECT_EQ(EncodeUtf8(U"aé画😀"), "aé画😀");
    // Each code point maps to one code point, so ß, which would need two, stays. Both forms of
    // small sigma give Σ, and Σ gives back σ.
    EXPECT_EQ(ToUpper("straße ÿ ёж łς 画"), "STRAßE Ÿ ЁЖ ŁΣ 画");
    EXPECT_EQ(ToLower("AÉ×ЁЖΣ"), "aé×ёжσ");
    EXPECT_TRUE(IsBlank(" \t\u3000"));
    // The replacement character is itself valid text, so finding one after decoding does not prove
    // that the bytes were malformed.
    EXPECT_TRUE(IsValidUtf8("\uFFFD"));
    // In order: a stray continuation byte, an overlong "/", a sequence cut short, a surrogate, and
    // a value above U+10FFFF.
    for (const char* malformed : {"\x80", "\xC0\xAF", "\xE7\x94", "\xED\xA0\x80", "\xF4\x90\x80\x80"}) {
        EXPECT_FALSE(IsValidUtf8(malformed));
    }
    // A broken sequence becomes one replacement character and does not swallow the "z" after it.
    EXPECT_EQ(DecodeUtf8("\xE7z"), U"\uFFFDz");
}

TEST(Pieces, SplitTrimAndReplace) {
    EXPECT_THAT(Split(",a,,b", ','), ElementsAre("", "a", "", "b"));
    EXPECT_THAT(SplitAny("/a./b", "/.", EmptyPieces::Drop), ElementsAre("a", "b"));
    EXPECT_EQ(Trim(" \t "), "");
    EXPECT_EQ(TrimEnd("/a//", "/"), "/a");
    // Matches are taken from the left without overlap, and replaced text is not searched again:
    // "aaa" becomes "aa", not "a".
    EXPECT_EQ(Replace("aaa.aa", "aa", "a"), "aa.a");
    EXPECT_EQ(Replace("abc", "", "x"), "abc");
}

TEST(Digests, MatchThePublishedVectors) {
    EXPECT_EQ(ToHex(Md5("abc")), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(ToHex(Sha1("abc")), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(ToHex(HmacSha256("Jefe", "what do ya want for nothing?")),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    EXPECT_EQ(ToHex(HmacSha256(Bytes(), Bytes())),
              "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad");
}

TEST(Base64, RoundTripsAndRefusesFlaws) {
    // One, two and six bytes cover two, one and no padding signs. The bytes FB FF split into 62,
    // 63 and 60, which brings in both "+" and "/".
    const std::pair<std::string, std::string> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foobar", "Zm9vYmFy"}, {"\xFB\xFF", "+/8="}};
    for (const auto& [plain, coded] : cases) {
        EXPECT_EQ(ToBase64(plain), coded);
        EXPECT_EQ(TextOf(FromBase64(coded + "\n")), plain);
    }
    // Missing padding, too much of it, data after it, and a sign outside the alphabet.
    for (const char* flawed : {"Zg", "Z===", "Zg==Zg==", "Zm9*"}) {
        EXPECT_THROW(FromBase64(flawed), FormatError) << flawed;
    }
}

TEST(Version, OrdersByNumber) {
    EXPECT_LT(Version::Parse("1.9.5"), Version::Parse("1.10"));
    // A part that is left out sorts below a zero, so the two are not equal.
    EXPECT_LT(Version::Parse("1.2"), Version::Parse("1.2.0"));
    EXPECT_EQ(Version::Parse("1.2.0").ToString(), "1.2.0");
    for (const char* text : {"", "1", "1.", "1.-2", "1.2.3.4.5", "1.2b"}) {
        EXPECT_FALSE(Version::TryParse(text)) << text;
    }
}

TEST(Guid, ReadsItsTextForms) {
    const std::string text = "00112233-4455-6677-8899-aabbccddeeff";
    EXPECT_EQ(Guid::Parse("{" + ToUpper(text) + "}").ToString(), text);
    EXPECT_EQ(Guid::Parse(Replace(text, "-", "")).bytes[10], 0xAA);
    EXPECT_FALSE(Guid::TryParse(Replace(text, "f", "g")));
    // The text keeps its length and digits, but the first hyphen moves one place to the right.
    EXPECT_FALSE(Guid::TryParse(Replace(text, "3-4", "34-")));
    EXPECT_NE(Guid::New(), Guid::New());
}

}  // namespace
}  // namespace Base

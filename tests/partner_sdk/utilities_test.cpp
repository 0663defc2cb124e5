/*
 * Pins down how the partner's text helpers split, quote, join and count, and how lists are read
 * from JSON, mostly with tables of input and expected result.
 */
#include <gmock/gmock.h>

#include "base/errors.h"
#include "partner_sdk/utilities/vantor_string_utils.h"
#include "partner_sdk/utilities/vn_util.h"

namespace VantorStringUtils {
namespace {

TEST(PartnerStrings, SplitOutsideQuotes) {
    // Each character of the second argument separates on its own. Without any, the text comes back
    // whole and untrimmed. Split keeps an empty last piece unless told to drop empty ones, while
    // the quote-aware variant drops the last one and keeps those between.
    const std::pair<Texts, Texts> cases[] = {
        {Split("a,,b,", ",", false, false), {"a", "", "b", ""}},
        {Split(" a ; ,b、c", ",;、", true, true), {"a", "b", "c"}},
        {Split("f(a,b),c", ",", false, false, "()"), {"f(a,b)", "c"}},
        {Split(" a,b", "", true, true), {" a,b"}},
        {Split(std::nullopt, ",", false, false), {}},
        {CommaDelimitedListToStringList("\"a,b\",c"), {"\"a,b\"", "c"}},
        {QuoteDelimitedListToStringList("x, 'y,z' ,,w,", '\'', ',', true), {"x", "'y,z'", "", "w"}},
    };
    for (const auto& [actual, expected] : cases) {
        EXPECT_EQ(actual, expected);
    }
    // Brackets are given as a pair, so a single one is refused.
    EXPECT_THROW(Split("a", ",", false, false, "("), Base::Error);
}

TEST(PartnerStrings, QuoteAndJoin) {
    const std::vector<int> numbers = {1, 2};
    EXPECT_EQ(UnQuote(R"(  "a""b\tc"  )"), "a\"b\tc");
    // The doubled backslash becomes one, and the n after it is not read again as an escape. An
    // unknown escape and a backslash at the end stay as they are.
    EXPECT_EQ(ConvertEscapedCharacters(R"(\\n\q\)"), R"(\n\q\)");
    EXPECT_EQ(StripFirstAndLastCharacter("「画」"), "画");
    EXPECT_EQ(Surround('|', 1.5), "|1.5|");
    EXPECT_EQ(ArrayToCommaDelimitedString(&numbers), "1,2");
    EXPECT_EQ(ArrayToCommaDelimitedString<int>(nullptr), "null");
    EXPECT_EQ(ToUniString(true) + ToUniString(0.1f), "true0.1");
}

TEST(PartnerStrings, CountsTravelBehindAnEqualsSign) {
    const struct {
        const char* combined;
        bool isRead;
        int count;
    } cases[] = {{"k", true, 1}, {"k=3=9", true, 3}, {"k=x", false, 0}};
    for (const auto& [combined, isRead, expected] : cases) {
        Text value;
        // Starts at a value that no case expects, to show that a failed read sets the count to 0.
        int count = -1;
        EXPECT_EQ(TryParsingCombinedStringWithCount(combined, value, count), isRead) << combined;
        EXPECT_EQ(value, "k");
        EXPECT_EQ(count, expected);
    }
    EXPECT_EQ(CombineStringWithCount("k", 1) + CombineStringWithCount("k", 3), "kk=3");
    // A text with the sign in it could not be told from its count when read back.
    EXPECT_THROW(CombineStringWithCount("k=", 2), Base::Error);
}

TEST(PartnerJson, SingleValuesCountAsLists) {
    const Base::Value node = VNUtil::Parse(R"({"one": 1, "many": ["a", true]})");
    EXPECT_EQ(VantorNodeJsonUtils::CreateList(node["one"]), Texts{"1"});
    EXPECT_EQ(VantorNodeJsonUtils::CreateList(node["many"]), (Texts{"a", "true"}));
    EXPECT_EQ(VantorNodeJsonUtils::CreateHashSet(node["none"]), std::nullopt);
}

}  // namespace
}  // namespace VantorStringUtils

#include <gmock/gmock.h>

#include <set>

#include "base/text.h"
#include "framework/helpers/assertion_exception.h"
#include "services/extensions/color_extensions.h"
#include "services/extensions/numeric_extension.h"
#include "services/extensions/text_extensions.h"
#include "services/extensions/vector_extension.h"
#include "services/utilities/callback_cache.h"
#include "services/utilities/csv_reader.h"
#include "services/utilities/curves.h"
#include "services/utilities/path_utils.h"
#include "services/utilities/stack_randomizer.h"

namespace {

using Engine::Color;
using Engine::Color32;
using Engine::Vector3;
using ::testing::ElementsAre;
using ::testing::FloatNear;
using ::testing::IsNan;
using ::testing::Pointwise;
using ::testing::UnorderedElementsAre;

void ExpectTexts(std::initializer_list<std::pair<std::string, const char*>> cases) {
    for (const auto& [actual, expected] : cases) {
        EXPECT_EQ(actual, expected);
    }
}

TEST(TextHelpers, LongRunsOfDigitsAreShortened) {
    EXPECT_EQ(StringExtension::GetShortNumberForm(
                  "999 1000 1050 -1234 10500 123456 1000000 12345678 1234567890 0001234"),
              "999 1k 1k -1.2k 10.5k 123k 1M 12.3M 1234M 0M");
}

TEST(TextHelpers, WorkOnCodePoints) {
    using namespace StringExtension;
    ExpectTexts({{PascalToSnakeCase("UIElémentÉ"), "u_i_elément_é"},
                 {RemoveCharsControl("a\t\r\né "), "a\né "},
                 {RemoveCharsWhiteSpace("a b\tc"), "ab\tc"},
                 {ReplaceLastOccurrence("a.b.c", ".", "::"), "a.b::c"}});
    const auto isDash = [](char32_t character) { return character == '-'; };
    EXPECT_EQ(IndexOf("é-é-é", isDash), 1);
    EXPECT_EQ(LastIndexOf("é-é-é", isDash), 3);
    EXPECT_EQ(LastIndexOf("é", isDash), -1);
    EXPECT_EQ(ParseUShort("70000", 9), 9);
}

TEST(TextHelpers, TheLastOccurrenceIsFoundPastCharactersThatCarryNoWeight) {
    using StringExtension::ReplaceLastOccurrence;
    // U+00AD is a soft hyphen and U+200B a zero-width space: neither counts when texts are compared.
    ExpectTexts({{ReplaceLastOccurrence("ab a\u00ADb", "ab", "X"), "ab X"},
                 {ReplaceLastOccurrence("ab ab", "a\u200Bb", "X"), "ab X"},
                 {ReplaceLastOccurrence("a\u00ADb\u00AD", "b", "X"), "a\u00ADX\u00AD"},
                 {ReplaceLastOccurrence("Ab", "ab", "X"), "Ab"},
                 {ReplaceLastOccurrence("abc", "d", "X"), "abc"},
                 {ReplaceLastOccurrence("abc", "\u200B", "X"), "abc"}});
}

TEST(TextHelpers, TimerTextsDropOrCountInTheLargerUnits) {
    using namespace TimeSpanExtension;
    const Base::TimeSpan span(25, 3, 4);
    ExpectTexts({{ToHHMMSS(span), "01:03:04"},
                 {ToHHMM(span), "01:03"},
                 {ToMMSS(span), "03:04"},
                 {ToMMSS(-span), "00:00"},
                 {ToTimerString(span), "63:04"},
                 {ToTimerString(-span), "-63:-04"},
                 {ToShortTimeString(span), "25:03:04"}});
}

TEST(NumberHelpers, ClampNotANumberToTheMinimumAndCutTowardsZero) {
    using namespace NumericExtension;
    EXPECT_EQ(Clamp(NAN, 0.25f, 1), 0.25f);
    EXPECT_EQ(Clamp(7, 0, 5), 5);
    EXPECT_FLOAT_EQ(Cut(-1.239f, 2), -1.23f);
    EXPECT_TRUE(IsOdd(-3));
}

TEST(CollectionHelpers, ShuffleAndPickByTheGivenGenerator) {
    using namespace ArrayExtension;
    std::vector list{1, 2, 3, 4};
    Shuffle(list, [](int min, int) { return min; });
    EXPECT_THAT(list, ElementsAre(2, 3, 4, 1));
    EXPECT_EQ(RandomObject(list, [](int, int max) { return max - 1; }), 1);
    EXPECT_EQ(RandomObject(std::vector<int>()), 0);
    EXPECT_EQ(RandomObjects(list, 0).size(), 1u);
    EXPECT_THAT(RandomObjects(list, 10), UnorderedElementsAre(1, 2, 3, 4));
    EXPECT_TRUE(RandomObjects(std::vector<int>(), 2).empty());
}

TEST(CollectionHelpers, TolerateIndicesOutOfRange) {
    using namespace ArrayExtension;
    std::vector list{1, 2};
    InsertExclusive(list, 99, 3);
    InsertExclusive(list, -5, 0);
    EXPECT_FALSE(AddExclusive(list, 2));
    EXPECT_THAT(RemoveAt(RemoveAt(list, 4), 1), ElementsAre(0, 2, 3));
    EXPECT_THAT(Diff(list, {9, 1, 2, 9}), ElementsAre(0, 3, 9, 9));
    EXPECT_THAT(EnsureLength(list, 3, true), ElementsAre(0, 1, 2, 3));
    EXPECT_THAT(EnsureLength(list, 3, false), ElementsAre(0, 0, 0));
    EXPECT_EQ(HashSetExtensions::ItemAtIndexLinear(std::set{5}, -1), 0);
    list.clear();
    EXPECT_THROW(ListExtensions::Dequeue(list), Base::IndexOutOfRangeError);
}

TEST(CollectionHelpers, FillFromAValueOrAFactory) {
    using namespace ArrayExtension;
    std::vector<int> list;
    EXPECT_THAT(InitWith(list, 7, 2), ElementsAre(7, 7));
    EXPECT_THAT(FillWith(list, [](int index) { return index + 1; }), ElementsAre(1, 2));
    Array2D<int> grid(3, 2);
    FillWith(grid, [next = 0]() mutable { return next++; });
    EXPECT_EQ(grid(1, 1), 4);
}

TEST(CallbackCache, AnswersEachWaiterOnceAndThenForgetsTheKey) {
    CallbackCache<int> cache;
    int sum = 0;
    const CallbackCache<int>::Callback add = [&](int value) { sum += value; };
    cache.AddCallback("key", add);
    cache.AddCallback("key", add);
    EXPECT_TRUE(cache.Call("key", 5));
    EXPECT_FALSE(cache.Call("key", 5));

    cache.AddCallback("key", [&](int) { cache.RemoveAll("key"); });
    cache.AddCallback("key", add);
    cache.Call("key", 5);
    EXPECT_EQ(sum, 5);
}

TEST(VectorHelpers, ReadTextAndCompareWithATolerance) {
    const std::pair<const char*, Vector2i> cases[] = {
        {" 3   -4 ", {3, -4}}, {"3", {}}, {"3 4 5", {}}, {"a 4", {0, 4}}};
    for (const auto& [text, vector] : cases) {
        EXPECT_EQ(Vector2i::FromText(text), vector) << text;
    }
    EXPECT_EQ(Vector2i::left.ToString(), "-1  0");
    EXPECT_TRUE(VectorExtension::CompareTo(Vector3::One(), Vector3::One()));
    EXPECT_FALSE(VectorExtension::CompareTo(Vector3::One(), Vector3{1, 1, 1.001f}));
    EXPECT_EQ(VectorExtension::Clamp(Vector3{2, -2, 0.5f}, 0, 1), (Vector3{1, 0, 0.5f}));
}

TEST(ColorHelpers, MeasureHueSaturationAndBrightness) {
    const struct {
        Color color;
        float hue, saturation, brightness;
    } cases[] = {{{1, 0, 0}, 0, 1, 0.5f},
                 {{0, 0.5f, 0}, 120, 1, 0.25f},
                 {{0.625f, 0.625f, 0.875f}, 240, 0.5f, 0.75f},
                 {{1, 0, 1}, 300, 1, 0.5f},
                 {{0.25f, 0.25f, 0.25f}, 0, 0, 0.25f}};
    for (const auto& [color, hue, saturation, brightness] : cases) {
        EXPECT_FLOAT_EQ(ColorExtension::GetHue(color), hue);
        EXPECT_FLOAT_EQ(ColorExtension::GetSaturation(color), saturation) << hue;
        EXPECT_FLOAT_EQ(ColorExtension::GetBrightness(color), brightness) << hue;
    }
}

TEST(ColorHelpers, PackWithAlphaFirstAndPrintWithAlphaLast) {
    using namespace Color32Extension;
    const Color32 color{0x11, 0x22, 0xFA, 0xC4};
    EXPECT_EQ(ToUInt(color), 0xC41122FA);
    EXPECT_EQ(ToColor32(ToInt(color)), color);
    EXPECT_EQ(ToHex(Shift(color, 10)), "#1B2CFFC4");
}

TEST(Csv, CellsSurviveItsOwnQuoting) {
    const std::string json = R"({"a":1,"b":2})";
    EXPECT_THAT(CSVReader::SplitCsvLine("key," + CSVReader::GetJsonStringWithCsvFormat(json) + ",z"),
                ElementsAre("key", json, "z"));
    EXPECT_THAT(CSVReader::SplitCsvLine(",a,"), ElementsAre("", "a", ""));
    EXPECT_THAT(CSVReader::SplitCsvLine("\","), ElementsAre("\","));
}

TEST(Csv, AGridDropsCommentsAndHasASpareRowAndColumn) {
    const auto grid = CSVReader::SplitCsvGrid("a,b\r\nx [@comment],y\nc,d,e");
    EXPECT_EQ(std::pair(grid.Width(), grid.Height()), std::pair(4, 3));
    EXPECT_EQ(grid(1, 0), "b\r");
    EXPECT_EQ(grid(2, 0), std::nullopt);
    EXPECT_EQ(grid(2, 1), "e");
    EXPECT_EQ(CSVReader::SplitCsvGrid("")(0, 0), std::nullopt);
    EXPECT_THROW(CSVReader::SplitCsvGrid(std::string(50000, ',') + std::string(50000, '\n')),
                 Base::FormatError);
}

TEST(Paths, LoseEverythingWhenThereIsNothingToRemove) {
    using namespace PathUtils;
    ExpectTexts({{RemovePathExtension("Icons/star.png"), "Icons/star"},
                 {RemovePathExtension("Icons/star"), ""},
                 {RemovePathExtension(".png"), ""},
                 {RemovePathExtension("a.b/c"), "a"},
                 {RemoveLastPathComponent("/a/b/"), "/a"},
                 {AppendWwwJarPrefix(AppendWwwFilePrefix("/x")), "jar:file:///x"},
                 {AppendWwwJarPrefix(AppendWwwFilePrefix("jar:file:///x")), "jar:file:///x"},
                 {ValidatePathSeparators("/a\\b//c/"), "a/b/c"}});
}

TEST(Bezier, BendsToTheRightAndLeavesOutItsStart) {
    using namespace Modules::Bezier;
    EXPECT_THAT(GetQuadraticCurve({}, {2, 0, 0}, 1.0f, 2),
                ElementsAre(Vector3{1, -0.5f, 0}, Vector3{2, 0, 0}));
    EXPECT_THAT(GetQuadraticCurve({}, {0, 0, 2}, 1.0f, 2), ElementsAre(Vector3{0, 0, 1}, Vector3{0, 0, 2}));
    EXPECT_EQ(GetCubicCurve({}, {8, 0, 0}, {0, 8, 0}, {8, 8, 0}, 2).front(), (Vector3{4, 6, 0}));
    EXPECT_EQ(GetCubicCurve({}, {8, 0, 0}, {0, 8, 0}, {0, 8, 0}, 2).front(), (Vector3{2, 4, 0}));
    EXPECT_THROW(GetLinearCurve({}, {}, -1), Base::ArgumentError);
}

TEST(Polynomials, HaveTheRootsTheyWereMultipliedFrom) {
    const std::pair<std::vector<float>, std::vector<float>> cases[] = {
        {CubicFunction::Solutions(2, -12, 22, -12), {1, 3, 2}},
        {CubicFunction::Solutions(1, -2, 1, -2), {2}},
        {CubicFunction::Solutions(1, 0, -3, -2), {2, -1}},
        {QuadraticFunction::Solutions(1, 0, -5, 0, 4), {2, -2, 1, -1}},
        {QuadraticFunction::Solutions(1, -10, 35, -50, 24), {4, 1, 3, 2}},
    };
    for (const auto& [found, roots] : cases) {
        EXPECT_THAT(found, Pointwise(FloatNear(1e-3f), roots));
    }
    EXPECT_THAT(QuadraticFunction::Solutions(1, -11, 41, -61, 30),
                testing::UnorderedPointwise(FloatNear(1e-2f), {1, 2, 3, 5}));
    EXPECT_THAT(QuadraticFunction::Solutions(1, 0, 0, 0, -1), ElementsAre(1, -1, IsNan(), IsNan()));
}

TEST(StackRandomizer, NeverRepeatsARecentPick) {
    for (const auto& [count, stackSize] : {std::pair(5, 2), std::pair(3, 7)}) {
        StackRandomizer randomizer(10, count, stackSize);
        std::vector picks{-1, -1};
        for (int draw = 0; draw < 200; ++draw) {
            const int pick = randomizer.GetRandomIndex();
            ASSERT_TRUE(pick >= 10 && pick < 10 + count && pick != picks[draw] && pick != picks[draw + 1]);
            picks.push_back(pick);
        }
    }
    EXPECT_THROW(StackRandomizer(0, 1).GetRandomIndex(), Base::IndexOutOfRangeError);
}

[[gnu::noipa]] void FailAssertion(bool isHidden) {
    std::optional<Base::HiddenFrame> hidden;
    if (isHidden) {
        hidden.emplace(__builtin_return_address(0));
    }
    throw Assertions::AssertionException("failed");
}

TEST(Assertions, AHiddenFunctionIsMissingFromTheTrace) {
    std::string traces[2];
    for (const bool isHidden : {false, true}) {
        try {
            FailAssertion(isHidden);
        } catch (const Assertions::AssertionException& error) {
            traces[isHidden] = error.StackTrace();
        }
    }
    ASSERT_FALSE(traces[1].empty());
    EXPECT_EQ(std::ranges::count(traces[1], '\n'), std::ranges::count(traces[0], '\n') - 1);
    EXPECT_FALSE(Base::Contains(traces[1], traces[0].substr(0, traces[0].find('\n'))));
}

}  // namespace

/*
 * Turns a text mesh's source text into the text that is drawn. `FormattedText` localises it,
 * resolves colour tags, shortens and groups numbers, fits the result to the length and height
 * limits, and caches it. Fitting either edits the text, by line breaks or dots, or sets
 * `lineBreakScale` on the data. It relies on `GetMeshDimensionsForString`, which the building of
 * the mesh uses as well, so both agree on the size.
 */
#include <algorithm>

#include "base/errors.h"
#include "base/text.h"
#include "engine/scene/describe.h"
#include "presentation/legacy/localisation_manager.h"
#include "presentation/toolkit/vq_system.h"
#include "presentation/toolkit/vq_text_geometry.h"
#include "services/extensions/text_extensions.h"

using Engine::Vector2;
using Engine::Vector3;
using vqTextGeomGen::GetMeshDimensionsForString;

namespace {

/// Stands for the space between groups of digits until the lines are broken.
constexpr std::u32string_view GROUP_MARK = U"\x11";
constexpr std::size_t GROUP_DIGITS = 3;
constexpr std::u32string_view DOTS = U"...";
// As a count it also means "up to the end of the text", which `FindBreak` uses.
constexpr std::size_t NOWHERE = std::u32string::npos;

/// Hands over the start and length of each run of digits, the last run first.
template <class Edit>
void EditDigitRuns(const vqColoredText& text, Edit edit) {
    constexpr std::u32string_view DIGITS = U"0123456789";
    // "ab12c345" hands over start 5, length 3, then start 2, length 2. Going backwards lets `edit`
    // change the length of a run without moving the runs still to come. Any other character ends a
    // run, so "1.5" counts as two.
    for (std::size_t last = text.Text().find_last_of(DIGITS); last != NOWHERE;) {
        const std::size_t before = text.Text().find_last_not_of(DIGITS, last);
        const std::size_t start = before == NOWHERE ? 0 : before + 1;
        edit(start, last + 1 - start);
        last = before == NOWHERE ? NOWHERE : text.Text().find_last_of(DIGITS, before);
    }
}

void ShortenNumbers(vqColoredText& text) {
    EditDigitRuns(text, [&](std::size_t start, std::size_t length) {
        const std::string digits = Base::EncodeUtf8(text.Text().substr(start, length));
        const std::string shortened = StringExtension::GetShortNumberForm(digits);
        if (shortened != digits) {
            text.Replace(start, length, Base::DecodeUtf8(shortened));
        }
    });
}

void GroupDigits(vqColoredText& text) {
    EditDigitRuns(text, [&](std::size_t start, std::size_t length) {
        // Marks go in from the right, so `start` stays valid: "1234567" gets one after its fourth
        // digit, then one after its first. Three digits or fewer stay as they are.
        while (length > GROUP_DIGITS) {
            length -= GROUP_DIGITS;
            // The mark is not a space, so `FindBreak` cannot split a number at it.
            text.Replace(start + length, 0, GROUP_MARK);
        }
    });
}

/// The space at which the line from `start` ends; `NOWHERE` when the rest fits, or cannot be broken.
std::size_t FindBreak(const vqTextMeshData& data, const std::u32string& text, std::size_t start) {
    // Say 100 is the limit and "aaa bbb ccc" measures 40 up to and with its first space, 80 with
    // its second and 110 in full: the second space, at index 7, is returned.
    std::size_t lastFitting = NOWHERE;
    for (std::size_t space = text.find(U' ', start);; space = text.find(U' ', space + 1)) {
        // The space itself is measured along with the words before it.
        const std::size_t count = space == NOWHERE ? NOWHERE : space + 1 - start;
        if (GetMeshDimensionsForString(data, text, start, count).x > data.maxTextLength) {
            // If even the first word is too wide, the line ends right after it, and the word
            // sticks out. With no space left this is `NOWHERE` and the line stays too long.
            return lastFitting != NOWHERE ? lastFitting : space;
        }
        if (space == NOWHERE) {
            return NOWHERE;
        }
        lastFitting = space;
    }
}

void BreakLines(const vqTextMeshData& data, vqColoredText& text) {
    for (std::size_t space = FindBreak(data, text.Text(), 0); space != NOWHERE;
         space = FindBreak(data, text.Text(), space + 1)) {
        // One character replaces one, so `space + 1` is still the start of the next line.
        text.Replace(space, 1, U"\n");
    }
}

void CutWithDots(const vqTextMeshData& data, vqColoredText& text) {
    std::size_t kept = text.Text().size();
    // The dots are added first so that they count in the width. `kept` marks where they begin, and
    // the character before them goes in each round: "Hello..." becomes "Hell...". If the dots
    // alone are too wide, they remain.
    text.Replace(kept, 0, DOTS);
    while (kept > 0 && GetMeshDimensionsForString(data, text.Text()).x > data.maxTextLength) {
        text.Replace(--kept, 1, {});
    }
}

/// Both of these return the scale that the text is left at.
float FitWidth(const vqTextMeshData& data, vqColoredText& text, float width) {
    // A limit of zero or less means no limit.
    if (data.maxTextLength <= 0 || width <= data.maxTextLength) {
        return 1;
    }
    if (data.breakMode == LineBreakMode::LineBreak) {
        BreakLines(data, text);
    } else if (data.breakMode == LineBreakMode::ThreeDots) {
        CutWithDots(data, text);
    }
    // Only `ScaleDown` shrinks the text: a width of 200 with a limit of 100 gives 0.5.
    return data.breakMode == LineBreakMode::ScaleDown ? data.maxTextLength / width : 1;
}

float FitHeight(const vqTextMeshData& data, const vqColoredText& text) {
    // The measured y is negative, because lines run downwards.
    const float height = std::abs(GetMeshDimensionsForString(data, text.Text()).y);
    const bool isTooHigh = data.maxTextHeight > 0 && height > data.maxTextHeight;
    return isTooHigh ? std::min(data.lineBreakScale.x, data.maxTextHeight / height) : data.lineBreakScale.x;
}

void FitToLimits(vqTextMeshData& data, vqColoredText& text) {
    // Reset first, so that the scale of an earlier fit does not enter the measurement.
    data.lineBreakScale = Vector3::One();
    const Vector2 natural = GetMeshDimensionsForString(data, text.Text());
    // Width comes before height, since breaking lines makes the text higher.
    data.lineBreakScale = Vector3::One() * FitWidth(data, text, natural.x);
    data.lineBreakScale = Vector3::One() * FitHeight(data, text);
    // This replaces the scale found above and can also enlarge: 50 by 20 in a cell of 100 by 60
    // gives 2, the smaller of 2 and 3. The test for zero avoids a division by zero, as with an
    // empty text.
    if (data.shouldScaleInCellSize && natural.x != 0 && natural.y != 0) {
        data.lineBreakScale = Vector3::One() * std::min(data.maxTextLength / natural.x,
                                                        data.maxTextHeight / std::abs(natural.y));
    }
}

}  // namespace

// `lineBreakScale` and `formattedTextCache` are not described, since `FormattedText` works them
// out.
void vqTextMeshData::Describe(Base::TypeBuilder<vqTextMeshData>& type) {
    using Data = vqTextMeshData;
    type.Field("font", &Data::font)
        .Field("text", &Data::text)
        .Field("scale", &Data::scale)
        .Field("spacing", &Data::spacing)
        .Field("maxTextLength", &Data::maxTextLength)
        .Field("maxTextHeight", &Data::maxTextHeight)
        .Field("breakMode", &Data::breakMode)
        .Field("lineSpacing", &Data::lineSpacing)
        .Field("disableNumberGrouping", &Data::disableNumberGrouping)
        .Field("useShortNumbers", &Data::useShortNumbers)
        .Field("color", &Data::color)
        .Field("color2", &Data::color2)
        .Field("colorS", &Data::colorS)
        .Field("useGradient", &Data::useGradient)
        .Field("textureGradient", &Data::textureGradient)
        .Field("anchor", &Data::anchor)
        .Field("renderLayer", &Data::renderLayer)
        .Field("kerning", &Data::kerning)
        .Field("prewarmedCharactersCount", &Data::prewarmedCharactersCount)
        .Field("shouldScaleInCellSize", &Data::shouldScaleInCellSize);
}

const vqColoredText& vqTextMeshData::FormattedText() {
    // While the cache is filled, changes to the text, the limits or the options have no effect
    // here. It must be reset after such a change.
    if (formattedTextCache) {
        return *formattedTextCache;
    }
    vqColoredText formatted(
        vqColoredText::ReplaceColorTags(LocalisationManager::LocalizedStringOrSource(text), color));
    // Shortening has to precede grouping: afterwards the marks would split each number into runs
    // of three digits at most.
    if (useShortNumbers) {
        ShortenNumbers(formatted);
    }
    if (!disableNumberGrouping) {
        GroupDigits(formatted);
    }
    FitToLimits(*this, formatted);
    // Lines are broken by now, so the marks can become plain spaces. Each round removes one, which
    // ends the loop.
    for (std::size_t mark; (mark = formatted.Text().find(GROUP_MARK)) != NOWHERE;) {
        formatted.Replace(mark, 1, U" ");
    }
    // The reference points into the cache and is good only until that is reset.
    return formattedTextCache.emplace(std::move(formatted));
}

const vqFontData& vqTextMeshData::Font() const {
    if (!font) {
        throw Base::InvalidOperationError("A text mesh needs a font to lay out its text.");
    }
    return *font;
}

float vqTextMeshData::EffectiveSpacing() const {
    return vqSystem::IsRetina() ? spacing * 2 : spacing;
}

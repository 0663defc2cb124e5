/*
 * Fills format patterns, converts between UTF-8 and code points, changes case, and splits, joins
 * and trims text. `NextCodePoint` is the one decoder: counting, validation, case mapping and the
 * blank test walk a text by calling it with a position that it moves on. It never fails, but gives
 * `REPLACEMENT_CHARACTER` for a malformed byte and steps over that byte alone. Formatting goes
 * through `FillAll`, and splitting through `SplitWhere`. The functions share no changing state.
 */
#include "base/text.h"

#include <algorithm>
#include <span>

#include "base/errors.h"

namespace Base {

namespace {

constexpr std::size_t NOWHERE = std::string_view::npos;
constexpr int MAX_PADDED_WIDTH = 10'000;
constexpr char32_t LAST_CODE_POINT = 0x10FFFF;

/// Every `step`th code point from `first` to `last` is a capital, whose small letter is `toLower` further on.
struct CaseRange {
    char32_t first;
    char32_t last;
    int toLower;
    unsigned step;

    // The range is checked before the subtraction, so that cannot wrap. With a step of 2 from
    // 0x100, 0x102 is a capital and 0x101 is not.
    bool HasCapital(char32_t letter) const {
        return letter >= first && letter <= last && (letter - first) % step == 0;
    }
};

// The first match wins, so order matters for 0x3A3, which is listed twice. `ToLower` gives 0x3C3
// by the entry with 32, while the one with 31 only lets `ToUpper` turn the final sigma 0x3C2 into
// 0x3A3 too. Letters outside the table stay as they are.
constexpr CaseRange CASE_RANGES[] = {
    {U'A', U'Z', 32, 1},    {0xC0, 0xD6, 32, 1},   {0xD8, 0xDE, 32, 1},   {0x100, 0x12E, 1, 2},
    {0x132, 0x136, 1, 2},   {0x139, 0x147, 1, 2},  {0x14A, 0x176, 1, 2},  {0x178, 0x178, -121, 1},
    {0x179, 0x17D, 1, 2},   {0x386, 0x386, 38, 1}, {0x388, 0x38A, 37, 1}, {0x38C, 0x38C, 64, 1},
    {0x38E, 0x38F, 63, 1},  {0x391, 0x3A1, 32, 1}, {0x3A3, 0x3AB, 32, 1}, {0x3A3, 0x3A3, 31, 1},
    {0x400, 0x40F, 80, 1},  {0x410, 0x42F, 32, 1}, {0x460, 0x480, 1, 2},  {0x48A, 0x4BE, 1, 2},
    {0x1EA0, 0x1EFE, 1, 2},
};

bool IsScalarValue(char32_t codePoint) {
    const bool isSurrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    return codePoint <= LAST_CODE_POINT && !isSurrogate;
}

// Each malformed byte comes out as an encoded `REPLACEMENT_CHARACTER`, so the result can be longer
// than the text.
std::string MapCodePoints(std::string_view text, char32_t (*map)(char32_t)) {
    std::string mapped;
    for (std::size_t position = 0; position < text.size();) {
        AppendUtf8(mapped, map(NextCodePoint(text, position)));
    }
    return mapped;
}

[[noreturn]] void RefusePattern(std::string_view pattern) {
    throw FormatError("The format \"" + std::string(pattern) + "\" does not fit its arguments.");
}

/// `placeholder` is "index[,width][:format]".
std::optional<std::string> Fill(std::string_view placeholder, std::span<const FormatArgument> arguments) {
    const std::size_t colon = placeholder.find(':');
    const std::string_view head = placeholder.substr(0, colon);
    // Searched only before the colon, so that a comma in the format belongs to the format.
    const std::size_t comma = head.find(',');
    const auto index = TryParse<unsigned>(head.substr(0, comma));
    // Without a comma this is an optional that holds 0, so `!width` means only that the text after
    // a comma is not a number.
    const auto width = comma == NOWHERE ? 0 : TryParse<int>(head.substr(comma + 1));
    // The width is limited before `std::abs` sees it, which would overflow for the lowest `int`.
    // The limit also bounds the padding that a pattern can ask for.
    if (!index || *index >= arguments.size() || !width || *width < -MAX_PADDED_WIDTH ||
        *width > MAX_PADDED_WIDTH) {
        return std::nullopt;
    }
    const std::string text =
        arguments[*index].ToString(colon == NOWHERE ? "" : placeholder.substr(colon + 1));
    // Counts code points, not bytes. For "abc", a width of 6 puts three spaces in front and -6
    // puts them behind; a longer text is never cut.
    const std::string padding(std::max(0, std::abs(*width) - static_cast<int>(CountCodePoints(text))), ' ');
    return *width < 0 ? text + padding : padding + text;
}

std::string FillAll(std::string_view pattern, std::span<const FormatArgument> arguments) {
    std::string text;
    for (std::size_t position = 0; position < pattern.size(); ++position) {
        const char character = pattern[position];
        if (character != '{' && character != '}') {
            text += character;
        } else if (pattern.substr(position + 1).starts_with(character)) {
            // A doubled brace gives one: this steps over the first and the loop over the second.
            // Pairs are taken from the left, so "{{0}" gives "{0" and is then refused for its
            // single closing brace.
            text += pattern[position++];
        } else {
            const std::size_t end = pattern.find('}', position);
            // A single closing brace finds itself, hence `end == position`.
            if (end == NOWHERE || end == position) {
                RefusePattern(pattern);
            }
            const auto filled = Fill(pattern.substr(position + 1, end - position - 1), arguments);
            if (!filled) {
                RefusePattern(pattern);
            }
            text += *filled;
            position = end;
        }
    }
    return text;
}

// `find` gives where the next separator starts in the rest, or `NOWHERE`, which makes the rest the
// last piece. Keeping empty pieces, "a,,b" gives "a", "" and "b", and an empty text gives one
// empty piece.
template <class FindSeparator>
std::vector<std::string> SplitWhere(std::string_view text, std::size_t separatorSize, EmptyPieces empty,
                                    FindSeparator find) {
    std::vector<std::string> pieces;
    while (true) {
        const std::size_t end = find(text);
        const std::string_view piece = text.substr(0, end);
        if (!piece.empty() || empty == EmptyPieces::Keep) {
            pieces.emplace_back(piece);
        }
        if (end == NOWHERE) {
            return pieces;
        }
        text.remove_prefix(end + separatorSize);
    }
}

}  // namespace

std::string FormatList(std::string_view pattern, const std::vector<FormatArgument>& arguments) {
    return FillAll(pattern, arguments);
}

std::string Detail::FormatEach(std::string_view pattern, std::initializer_list<FormatArgument> arguments) {
    return FillAll(pattern, {arguments.begin(), arguments.size()});
}

// `position` must be below the size of the text. It moves past the whole sequence only when that
// is valid; otherwise it moves by one byte, so that decoding picks up again at the next.
char32_t NextCodePoint(std::string_view text, std::size_t& position) {
    static constexpr char32_t LEAST_FOR_FOLLOWERS[] = {0, 0x80, 0x800, 0x10000};
    const auto lead = static_cast<unsigned char>(text[position++]);
    if (lead < 0x80) {
        return lead;
    }
    const std::size_t followers = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    // Refuses a continuation byte without a lead, a lead that UTF-8 does not have, and a sequence
    // cut off by the end of the text.
    if (lead < 0xC0 || lead >= 0xF8 || position + followers > text.size()) {
        return REPLACEMENT_CHARACTER;
    }
    // Keeps the payload bits of the lead: five, four or three for one, two or three followers. The
    // bytes E2 82 AC give 2, then 0x82, then 0x20AC.
    char32_t codePoint = lead & (0x3F >> followers);
    for (const char follower : text.substr(position, followers)) {
        if ((follower & 0xC0) != 0x80) {
            return REPLACEMENT_CHARACTER;
        }
        codePoint = codePoint << 6 | (follower & 0x3F);
    }
    // Refuses a code point written with more bytes than it needs, such as C0 80 for 0, as well as
    // surrogates and values above `LAST_CODE_POINT`.
    if (codePoint < LEAST_FOR_FOLLOWERS[followers] || !IsScalarValue(codePoint)) {
        return REPLACEMENT_CHARACTER;
    }
    position += followers;
    return codePoint;
}

void AppendUtf8(std::string& text, char32_t codePoint) {
    static constexpr unsigned LEAD_FOR_FOLLOWERS[] = {0x00, 0xC0, 0xE0, 0xF0};
    if (!IsScalarValue(codePoint)) {
        codePoint = REPLACEMENT_CHARACTER;
    }
    int followers = codePoint < 0x80 ? 0 : codePoint < 0x800 ? 1 : codePoint < 0x10000 ? 2 : 3;
    // The shift leaves the bits that belong in the lead, and the loop adds six more per byte.
    // 0x20AC has two followers and gives E2, then 82, then AC.
    text += static_cast<char>(LEAD_FOR_FOLLOWERS[followers] | codePoint >> 6 * followers);
    while (followers-- > 0) {
        text += static_cast<char>(0x80 | (codePoint >> 6 * followers & 0x3F));
    }
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string codePoints;
    for (std::size_t position = 0; position < text.size();) {
        codePoints += NextCodePoint(text, position);
    }
    return codePoints;
}

std::string EncodeUtf8(std::u32string_view codePoints) {
    std::string text;
    for (const char32_t codePoint : codePoints) {
        AppendUtf8(text, codePoint);
    }
    return text;
}

// Each malformed byte counts as one, in step with what `DecodeUtf8` gives.
std::size_t CountCodePoints(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t position = 0; position < text.size(); ++count) {
        NextCodePoint(text, position);
    }
    return count;
}

bool IsValidUtf8(std::string_view text) {
    for (std::size_t position = 0; position < text.size();) {
        const std::size_t start = position;
        // The character alone proves nothing, as the text may contain it properly encoded. That
        // moves the position by more than one byte, while an error moves it by exactly one.
        if (NextCodePoint(text, position) == REPLACEMENT_CHARACTER && position == start + 1) {
            return false;
        }
    }
    return true;
}

// Takes off one mark at most. The result points into `text` and must not outlive its bytes.
std::string_view WithoutByteOrderMark(std::string_view text) {
    return text.starts_with(BYTE_ORDER_MARK) ? text.substr(BYTE_ORDER_MARK.size()) : text;
}

bool IsWhiteSpace(char32_t codePoint) {
    constexpr std::u32string_view OTHERS = U" \t\n\v\f\r\x85\xA0\x1680\x2028\x2029\x202F\x205F\x3000";
    return (codePoint >= 0x2000 && codePoint <= 0x200A) || OTHERS.find(codePoint) != NOWHERE;
}

// An empty text is blank.
bool IsBlank(std::string_view text) {
    for (std::size_t position = 0; position < text.size();) {
        if (!IsWhiteSpace(NextCodePoint(text, position))) {
            return false;
        }
    }
    return true;
}

char32_t ToUpper(char32_t codePoint) {
    for (const CaseRange& range : CASE_RANGES) {
        // For a small code point the subtraction wraps to a huge value, which lies in no range.
        // For 0x61, subtracting 32 gives 0x41, a capital of the first range.
        if (range.HasCapital(codePoint - range.toLower)) {
            return codePoint - range.toLower;
        }
    }
    return codePoint;
}

char32_t ToLower(char32_t codePoint) {
    for (const CaseRange& range : CASE_RANGES) {
        if (range.HasCapital(codePoint)) {
            return codePoint + range.toLower;
        }
    }
    return codePoint;
}

std::string ToUpper(std::string_view text) {
    return MapCodePoints(text, ToUpper);
}

std::string ToLower(std::string_view text) {
    return MapCodePoints(text, ToLower);
}

bool EqualsIgnoringCase(std::string_view first, std::string_view second) {
    // Both letters of every pair in `CASE_RANGES` take equally many bytes in UTF-8, so valid texts
    // of different sizes cannot be equal and need no mapping.
    return first.size() == second.size() && ToUpper(first) == ToUpper(second);
}

std::vector<std::string> Split(std::string_view text, std::string_view separator, EmptyPieces empty) {
    return SplitWhere(text, separator.size(), empty, [&](std::string_view rest) {
        // An empty separator would be found at 0 each time and remove nothing, and the loop would
        // never end. The text stays whole instead.
        return separator.empty() ? NOWHERE : rest.find(separator);
    });
}

std::vector<std::string> Split(std::string_view text, char separator, EmptyPieces empty) {
    return Split(text, std::string_view(&separator, 1), empty);
}

// Every byte of `separators` separates on its own, so they have to be ASCII: a longer character
// would split others that share one of its bytes.
std::vector<std::string> SplitAny(std::string_view text, std::string_view separators, EmptyPieces empty) {
    return SplitWhere(text, 1, empty, [&](std::string_view rest) { return rest.find_first_of(separators); });
}

std::string Join(const std::vector<std::string>& pieces, std::string_view separator) {
    std::string text;
    for (const std::string& piece : pieces) {
        // Tells the first piece by its address and not by whether `text` is empty, since an empty
        // first piece must still be followed by a separator.
        if (&piece != pieces.data()) {
            text += separator;
        }
        text += piece;
    }
    return text;
}

std::string Trim(std::string_view text, std::string_view characters) {
    return TrimStart(TrimEnd(text, characters), characters);
}

std::string TrimStart(std::string_view text, std::string_view characters) {
    // When nothing but `characters` is found, the position is `npos`, and `std::min` turns it into
    // the size, which gives an empty text.
    return std::string(text.substr(std::min(text.find_first_not_of(characters), text.size())));
}

std::string TrimEnd(std::string_view text, std::string_view characters) {
    // When nothing is left to keep, `npos + 1` wraps to 0 and the result is empty.
    return std::string(text.substr(0, text.find_last_not_of(characters) + 1));
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    // Needs `Split` to keep empty pieces by default: replacing "a" with "x" in "aab" joins "", ""
    // and "b" into "xxb". What was put in is not searched again, and an empty `from` changes
    // nothing.
    return Join(Split(text, from), to);
}

}  // namespace Base

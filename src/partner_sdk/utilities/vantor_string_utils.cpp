#include "partner_sdk/utilities/vantor_string_utils.h"

#include "partner_sdk/utilities/vn_util.h"

namespace VantorStringUtils {

namespace {

/// Unlike `Base::Trim`, also of the white space beyond ASCII.
std::string Trimmed(std::string_view text) {
    const std::u32string all = Base::DecodeUtf8(text);
    std::u32string_view kept = all;
    while (!kept.empty() && Base::IsWhiteSpace(kept.front())) {
        kept.remove_prefix(1);
    }
    while (!kept.empty() && Base::IsWhiteSpace(kept.back())) {
        kept.remove_suffix(1);
    }
    return Base::EncodeUtf8(kept);
}

/// Zero for a character that opens nothing.
char32_t CloserOf(char32_t opener, std::u32string_view quotePairs) {
    for (std::size_t index = 0; index < quotePairs.size(); index += 2) {
        if (quotePairs[index] == opener) {
            return quotePairs[index + 1];
        }
    }
    return 0;
}

/// Always at least one piece.
Texts CutOutsideQuotes(std::string_view text, std::u32string_view delimiters,
                       std::u32string_view quotePairs) {
    Texts pieces(1);
    char32_t closer = 0;
    for (const char32_t character : Base::DecodeUtf8(text)) {
        if (!closer && delimiters.find(character) != std::u32string_view::npos) {
            pieces.emplace_back();
            continue;
        }
        if (!closer) {
            closer = CloserOf(character, quotePairs);
        } else if (character == closer) {
            closer = 0;
        }
        Base::AppendUtf8(pieces.back(), character);
    }
    return pieces;
}

Texts Tidied(const Texts& pieces, bool trim, bool dropEmpty) {
    Texts tokens;
    for (const std::string& piece : pieces) {
        std::string token = trim ? Trimmed(piece) : piece;
        if (!dropEmpty || !token.empty()) {
            tokens.push_back(std::move(token));
        }
    }
    return tokens;
}

}  // namespace

bool HasLength(const Text& text) {
    return text && !text->empty();
}

bool HasText(const Text& text) {
    return text && !Base::IsBlank(*text);
}

bool IsNullOrEmpty(const Text& text) {
    return !HasText(text);
}

Text GetTextOrNull(const Text& value) {
    return HasText(value) ? value : std::nullopt;
}

Texts Split(const Text& s, const Text& delimiters, bool trimTokens, bool ignoreEmptyTokens,
            const Text& quoteChars) {
    if (!s) {
        return {};
    }
    if (!HasLength(delimiters)) {
        return {*s};
    }
    const std::u32string quotePairs = Base::DecodeUtf8(quoteChars.value_or(""));
    Vantor::Assert::IsTrue(quotePairs.size() % 2 == 0, "the number of quote characters must be even");
    return Tidied(CutOutsideQuotes(*s, Base::DecodeUtf8(*delimiters), quotePairs), trimTokens,
                  ignoreEmptyTokens || s->empty());
}

Texts CommaDelimitedListToStringList(const Text& s) {
    return Split(s, ",", false, false, "\"\"");
}

Texts DelimitedListToStringList(const Text& input, const Text& delimiter) {
    return Split(input, delimiter, false, false);
}

Texts QuoteDelimitedListToStringList(const Text& s, char32_t quoteChar, char32_t delimiter, bool trim) {
    Texts pieces =
        CutOutsideQuotes(s.value_or(""), std::u32string(1, delimiter), std::u32string(2, quoteChar));
    if (pieces.back().empty()) {
        pieces.pop_back();
    }
    return Tidied(pieces, trim, false);
}

std::string StripFirstAndLastCharacter(std::string_view text) {
    const std::u32string characters = Base::DecodeUtf8(text);
    return characters.size() > 2 ? Base::EncodeUtf8(characters.substr(1, characters.size() - 2)) : "";
}

std::string Surround(Base::FormatArgument fix, Base::FormatArgument target) {
    return Surround(fix, target, fix);
}

std::string Surround(Base::FormatArgument prefix, Base::FormatArgument target, Base::FormatArgument suffix) {
    return prefix.ToString() + target.ToString() + suffix.ToString();
}

Text ConvertEscapedCharacters(const Text& input) {
    constexpr std::string_view ESCAPES = "trn\\";
    constexpr std::string_view MEANINGS = "\t\r\n\\";
    if (!input) {
        return std::nullopt;
    }
    std::string converted;
    for (std::size_t index = 0; index < input->size(); ++index) {
        const std::size_t escape = (*input)[index] == '\\' ? ESCAPES.find((*input)[index + 1]) : ESCAPES.npos;
        if (escape == ESCAPES.npos) {
            converted += (*input)[index];
        } else {
            converted += MEANINGS[escape];
            ++index;
        }
    }
    return converted;
}

std::string UnQuote(const Text& value) {
    std::string text = Trimmed(value.value_or(""));
    if (text.starts_with('"') && text.ends_with('"')) {
        text = StripFirstAndLastCharacter(text);
    }
    return Trimmed(*ConvertEscapedCharacters(Base::Replace(text, "\"\"", "\"")));
}

std::string CombineStringWithCount(const std::string& value, int count) {
    Vantor::Assert::IsTrue(count >= 1, "count must be >= 1");
    Vantor::Assert::IsTrue(!Base::Contains(value, "="), "value must not contain '='");
    return count == 1 ? value : Base::Format("{0}={1}", value, count);
}

bool TryParsingCombinedStringWithCount(const Text& combined, Text& value, int& count) {
    if (!HasLength(combined)) {
        value = combined;
        count = 0;
        return false;
    }
    const Texts pieces = Base::Split(*combined, '=');
    const std::optional<int> parsed = pieces.size() == 1 ? 1 : Base::TryParse<int>(pieces[1]);
    value = pieces[0];
    count = parsed.value_or(0);
    return parsed.has_value();
}

}  // namespace VantorStringUtils

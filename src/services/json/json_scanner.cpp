/*
 * Walks JSON text from front to back, with one byte offset as its changing state. NextToken skips
 * white space and names what comes next, leaving a string or a number in place for NextString or
 * NextWord to take. Characters pass through NextChar, which decodes one code point and throws at
 * the end of the text. The scanner holds a view and not a copy, so the text must outlive it.
 */
#include "services/json/json_scanner.h"

#include <charconv>

#include "base/errors.h"
#include "base/text.h"
#include "base/utf16.h"
#include "services/json/json_escapes.h"

namespace PlainJson {

namespace {

// NextToken handles these seven characters in its switch, so the NextWord call at its end has at
// least one character to consume.
constexpr std::u32string_view WORD_BREAK = U"{}[],:\"";

bool IsWordBreak(char32_t character) {
    return Base::IsWhiteSpace(character) || WORD_BREAK.find(character) != std::u32string_view::npos;
}

[[noreturn]] void ThrowCutOff() {
    throw Base::FormatError("The JSON text ends too early.");
}

}  // namespace

JSONScanner::Token JSONScanner::NextToken() {
    // Peeking throws when nothing is left, so the check inside the loop is what turns trailing
    // white space into None.
    while (Base::IsWhiteSpace(PeekChar())) {
        NextChar();
        if (IsAtEnd()) {
            return Token::None;
        }
    }
    const char32_t next = PeekChar();
    switch (next) {
        case '{':
            return Token::CurlyOpen;
        case '[':
            return Token::SquaredOpen;
        case ':':
            return Token::Colon;
        case '"':
            return Token::String;
        case '}':
            NextChar();
            return Token::CurlyClose;
        case ']':
            NextChar();
            return Token::SquaredClose;
        case ',':
            NextChar();
            return Token::Comma;
    }
    // The digits are not consumed: for -12.5, followed by a comma, NextWord then returns -12.5 and
    // stops at the comma.
    if (next == '-' || (next >= '0' && next <= '9')) {
        return Token::Number;
    }
    const std::string_view word = NextWord();
    if (word == "true" || word == "false") {
        return word == "true" ? Token::True : Token::False;
    }
    return word == "null" ? Token::Null : Token::None;
}

char32_t JSONScanner::NextChar() {
    if (IsAtEnd()) {
        ThrowCutOff();
    }
    return Base::NextCodePoint(_json, _position);
}

std::string_view JSONScanner::NextWord() {
    const std::size_t start = _position;
    while (!IsAtEnd() && !IsWordBreak(PeekChar())) {
        NextChar();
    }
    return _json.substr(start, _position - start);
}

std::string JSONScanner::NextString() {
    NextChar();
    std::string text;
    while (!IsAtEnd()) {
        const char32_t character = NextChar();
        if (character == '"') {
            break;
        }
        // A backslash that is the very last character is dropped, since AppendEscape needs one
        // more to read.
        if (character != '\\') {
            Base::AppendUtf8(text, character);
        } else if (!IsAtEnd()) {
            AppendEscape(text);
        }
    }
    return text;
}

char32_t JSONScanner::PeekChar() const {
    // The copy's offset moves and this scanner's does not. Copying is cheap, as there is just a
    // view and an offset.
    return JSONScanner(*this).NextChar();
}

void JSONScanner::AppendEscape(std::string& text) {
    const char32_t letter = NextChar();
    if (letter == 'u') {
        Base::AppendUtf8(text, NextEscapedCodePoint());
    } else if (letter == '/') {
        text += '/';
    } else if (const std::size_t index = Escapes::LETTERS.find(letter); index != std::u32string_view::npos) {
        // LETTERS and CHARACTERS run in parallel, so the index of a letter finds its character. A
        // letter outside the table adds nothing.
        Base::AppendUtf8(text, Escapes::CHARACTERS[index]);
    }
}

char32_t JSONScanner::NextUtf16Unit() {
    constexpr std::size_t DIGIT_COUNT = 4;
    const std::string_view digits = _json.substr(_position, DIGIT_COUNT);
    if (digits.size() < DIGIT_COUNT) {
        ThrowCutOff();
    }
    unsigned unit = 0;
    // Parsing has to reach the end of the four characters: 00g1 stops at the g and throws.
    if (std::from_chars(digits.begin(), digits.end(), unit, 16).ptr != digits.end()) {
        throw Base::FormatError("\"\\u\" must be followed by four hexadecimal digits.");
    }
    _position += DIGIT_COUNT;
    return unit;
}

char32_t JSONScanner::NextEscapedCodePoint() {
    using namespace Base::Utf16;
    const char32_t unit = NextUtf16Unit();
    if (!IsHighSurrogate(unit) && !IsLowSurrogate(unit)) {
        return unit;
    }
    if (IsHighSurrogate(unit) && _json.substr(_position).starts_with("\\u")) {
        const std::size_t before = _position;
        _position += 2;
        if (const char32_t low = NextUtf16Unit(); IsLowSurrogate(low)) {
            return JoinSurrogates(unit, low);
        }
        _position = before;
    }
    return Base::REPLACEMENT_CHARACTER;
}

}  // namespace PlainJson

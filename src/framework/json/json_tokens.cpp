#include "framework/json/json_tokens.h"

#include <algorithm>
#include <charconv>

#include "base/errors.h"
#include "base/text.h"

namespace Quorin::Json {

namespace {

using namespace std::string_view_literals;

constexpr std::string_view BLANKS = "\0\t\n\r "sv;
constexpr std::string_view SIMPLE_TOKEN_ENDS = " \t\n\r:,]}/";
constexpr int INDENT_WIDTH = 4;

/// Position by position: a character, and what stands for it after a backslash.
constexpr std::string_view ESCAPED = "\0\b\t\n\f\r\"\\"sv;
constexpr std::string_view ESCAPE_LETTERS = "0btnfr\"\\";

constexpr std::pair<std::string_view, TokenType> PUNCTUATION[] = {
    {",", TokenType::Separator}, {":", TokenType::ObjectBinder}, {"[", TokenType::ArrayBegin},
    {"]", TokenType::ArrayEnd},  {"{", TokenType::ObjectBegin},  {"}", TokenType::ObjectEnd}};

constexpr char32_t HIGH_SURROGATES = 0xD800;
constexpr char32_t LOW_SURROGATES = 0xDC00;
constexpr char32_t SURROGATE_COUNT = 0x400;
constexpr char32_t FIRST_PAIRED_CODE_POINT = 0x10000;

bool IsAmong(char32_t unit, char32_t surrogates) {
    return unit >= surrogates && unit < surrogates + SURROGATE_COUNT;
}

bool IsComment(TokenType type) {
    return type == TokenType::InlineComment || type == TokenType::BlockComment;
}

}  // namespace

JsonToken JsonTokenReader::ReadNextToken() {
    JsonToken token = ReadTokenOrComment();
    while (_flags.SkipComments && IsComment(token.type)) {
        token = ReadTokenOrComment();
    }
    return token;
}

JsonToken JsonTokenReader::ReadTokenOrComment() {
    Skip(BLANKS);
    if (_position == _text.size()) {
        return {};
    }
    for (const auto& [mark, type] : PUNCTUATION) {
        if (Accept(mark)) {
            return {type};
        }
    }
    if (Accept("\"")) {
        JsonToken token{TokenType::QuotedToken, ReadEscapedUpTo("\"")};
        Accept("\"");
        return token;
    }
    if (Accept("/*")) {
        return {TokenType::BlockComment, TakeUpTo(_text.find("*/", _position), 2)};
    }
    if (Accept("//")) {
        Skip(" \t");
        return {TokenType::InlineComment, TakeUpTo(_text.find_first_of("\r\n", _position), 1)};
    }
    return {TokenType::SimpleToken, ReadEscapedUpTo(SIMPLE_TOKEN_ENDS)};
}

bool JsonTokenReader::Accept(std::string_view expected) {
    const bool isNext = _text.substr(_position).starts_with(expected);
    if (isNext) {
        _position += expected.size();
    }
    return isNext;
}

void JsonTokenReader::Skip(std::string_view characters) {
    _position = std::min(_text.find_first_not_of(characters, _position), _text.size());
}

std::string JsonTokenReader::TakeUpTo(std::size_t end, std::size_t terminatorSize) {
    end = std::min(end, _text.size());
    const std::string_view taken = _text.substr(_position, end - _position);
    _position = std::min(end + terminatorSize, _text.size());
    return std::string(taken);
}

std::string JsonTokenReader::ReadEscapedUpTo(std::string_view terminators) {
    std::string token;
    while (_position < _text.size() && terminators.find(_text[_position]) == std::string_view::npos) {
        const char next = _text[_position++];
        if (next != '\\' || _flags.DoNotUnescape) {
            token += next;
        } else if (!ReadEscape(token)) {
            break;
        }
    }
    return token;
}

bool JsonTokenReader::ReadEscape(std::string& token) {
    if (_position == _text.size()) {
        return false;
    }
    const char letter = _text[_position++];
    if (letter != 'u') {
        const std::size_t known = ESCAPE_LETTERS.find(letter);
        token += known == std::string_view::npos ? letter : ESCAPED[known];
        return true;
    }
    const std::optional<char32_t> unit = ReadCodeUnit();
    if (unit) {
        Base::AppendUtf8(token, JoinSurrogates(*unit));
    }
    return unit.has_value();
}

std::optional<char32_t> JsonTokenReader::ReadCodeUnit() {
    constexpr int DIGIT_COUNT = 4;
    const std::size_t start = _position;
    for (int i = 0; i < DIGIT_COUNT; ++i) {
        if (_position == _text.size()) {
            return std::nullopt;
        }
        Base::NextCodePoint(_text, _position);
    }
    const std::string digits = Base::Trim(_text.substr(start, _position - start));
    const char* end = digits.data() + digits.size();
    unsigned unit = 0;
    const auto [stop, error] = std::from_chars(digits.data(), end, unit, 16);
    return error == std::errc() && stop == end ? std::optional<char32_t>(unit) : std::nullopt;
}

char32_t JsonTokenReader::JoinSurrogates(char32_t first) {
    if (!IsAmong(first, HIGH_SURROGATES)) {
        return IsAmong(first, LOW_SURROGATES) ? Base::REPLACEMENT_CHARACTER : first;
    }
    const std::size_t start = _position;
    const std::optional<char32_t> second = Accept("\\u") ? ReadCodeUnit() : std::nullopt;
    if (!second || !IsAmong(*second, LOW_SURROGATES)) {
        _position = start;
        return Base::REPLACEMENT_CHARACTER;
    }
    return FIRST_PAIRED_CODE_POINT + (first - HIGH_SURROGATES) * SURROGATE_COUNT + (*second - LOW_SURROGATES);
}

void JsonTokenWriter::WriteToken(TokenType type, std::string_view text) {
    switch (type) {
        case TokenType::Separator:
            _text += ',';
            return BreakLine();
        case TokenType::ArrayBegin:
            return Open('[');
        case TokenType::ArrayEnd:
            return Close(']');
        case TokenType::ObjectBegin:
            return Open('{');
        case TokenType::ObjectEnd:
            return Close('}');
        case TokenType::ObjectBinder:
            _text += _flags.SkipSpaces ? ":" : ": ";
            return;
        case TokenType::SimpleToken:
            Indent();
            return WriteEscaped(text);
        case TokenType::QuotedToken:
            Indent();
            _text += '"';
            WriteEscaped(text);
            _text += '"';
            return;
        case TokenType::InlineComment:
        case TokenType::BlockComment:
            return WriteComment(type, text);
        case TokenType::Unknown:
            break;
    }
    throw Base::FormatError("Unknown type of JSON token.");
}

void JsonTokenWriter::Open(char bracket) {
    Indent();
    _text += bracket;
    ++_indentLevel;
    BreakLine();
}

void JsonTokenWriter::Close(char bracket) {
    --_indentLevel;
    BreakLine();
    Indent();
    _text += bracket;
}

void JsonTokenWriter::WriteComment(TokenType type, std::string_view text) {
    if (_flags.SkipComments) {
        return;
    }
    // Minified text has no line break to end an inline comment.
    const bool isInline = type == TokenType::InlineComment && !_flags.SkipSpaces;
    if (!isInline && !_flags.SkipSpaces && !_newLine) {
        _text += ' ';
    }
    Indent();
    _text.append(isInline ? "// " : "/*").append(text).append(isInline ? "" : "*/");
    BreakLine();
}

void JsonTokenWriter::WriteEscaped(std::string_view text) {
    for (const char character : text) {
        const std::size_t known = ESCAPED.find(character);
        if (known == std::string_view::npos || _flags.DoNotEscape) {
            _text += character;
        } else {
            _text += {'\\', ESCAPE_LETTERS[known]};
        }
    }
}

void JsonTokenWriter::Indent() {
    if (!_flags.SkipSpaces && _newLine) {
        _text.append(std::max(_indentLevel, 0) * INDENT_WIDTH, ' ');
        _newLine = false;
    }
}

void JsonTokenWriter::BreakLine() {
    if (!_flags.SkipSpaces) {
        _text += '\n';
        _newLine = true;
    }
}

}  // namespace Quorin::Json

#include "framework/json/json_tokens.h"

#include <algorithm>
#include <charconv>

#include "base/errors.h"
#include "base/text.h"
#include "base/utf16.h"

namespace Quorin::Json {

namespace {

using namespace std::string_view_literals;

constexpr std::string_view BLANKS = "\0\t\n\r "sv;
constexpr std::string_view SIMPLE_TOKEN_ENDS = " \t\n\r:,]}/";
constexpr int INDENT_WIDTH = 4;
constexpr int ESCAPE_DIGIT_COUNT = 4;

/// Position by position: a character, and what stands for it after a backslash.
constexpr std::string_view ESCAPED = "\0\b\t\n\f\r\"\\"sv;
constexpr std::string_view ESCAPE_LETTERS = "0btnfr\"\\";

constexpr std::pair<char, TokenType> PUNCTUATION[] = {
    {',', TokenType::Separator}, {':', TokenType::ObjectBinder}, {'[', TokenType::ArrayBegin},
    {']', TokenType::ArrayEnd},  {'{', TokenType::ObjectBegin},  {'}', TokenType::ObjectEnd}};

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
    // NUL is a blank, so here it means the end.
    const char first = _source.PeekChar();
    if (first == '\0') {
        return {};
    }
    for (const auto& [mark, type] : PUNCTUATION) {
        if (first == mark) {
            _source.MovePositionBy(1);
            return {type};
        }
    }
    if (Accept("\"")) {
        JsonToken token{TokenType::QuotedToken, ReadEscapedUpTo("\"")};
        Accept("\"");
        return token;
    }
    if (Accept("/*")) {
        return {TokenType::BlockComment, ReadBlockComment()};
    }
    if (Accept("//")) {
        return {TokenType::InlineComment, ReadInlineComment()};
    }
    return {TokenType::SimpleToken, ReadEscapedUpTo(SIMPLE_TOKEN_ENDS)};
}

bool JsonTokenReader::Accept(std::string_view expected) {
    const std::int64_t start = _source.Position();
    for (const char wanted : expected) {
        if (char next; !_source.ReadChar(next) || next != wanted) {
            _source.SetPosition(start);
            return false;
        }
    }
    return true;
}

void JsonTokenReader::Skip(std::string_view characters) {
    for (char next; _source.ReadChar(next);) {
        if (characters.find(next) == std::string_view::npos) {
            return _source.MovePositionBy(-1);
        }
    }
}

bool JsonTokenReader::ReadUnlessAmong(std::string_view terminators, char& character) {
    return terminators.find(_source.PeekChar()) == std::string_view::npos && _source.ReadChar(character);
}

std::string JsonTokenReader::ReadBlockComment() {
    std::string comment;
    for (char next; !Accept("*/") && _source.ReadChar(next);) {
        comment += next;
    }
    return comment;
}

std::string JsonTokenReader::ReadInlineComment() {
    Skip(" \t");
    std::string comment;
    for (char next; ReadUnlessAmong("\r\n", next);) {
        comment += next;
    }
    return comment;
}

std::string JsonTokenReader::ReadEscapedUpTo(std::string_view terminators) {
    std::string token;
    for (char next; ReadUnlessAmong(terminators, next);) {
        if (next != '\\' || _flags.DoNotUnescape) {
            token += next;
        } else if (!ReadEscape(token)) {
            break;
        }
    }
    return token;
}

bool JsonTokenReader::ReadEscape(std::string& token) {
    char letter = '\0';
    if (!_source.ReadChar(letter)) {
        return false;
    }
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
    std::string digits(ESCAPE_DIGIT_COUNT, ' ');
    for (char& digit : digits) {
        if (!_source.ReadChar(digit)) {
            return std::nullopt;
        }
    }
    digits = Base::Trim(digits);
    const char* end = digits.data() + digits.size();
    unsigned unit = 0;
    const auto [stop, error] = std::from_chars(digits.data(), end, unit, 16);
    return error == std::errc() && stop == end ? std::optional<char32_t>(unit) : std::nullopt;
}

char32_t JsonTokenReader::JoinSurrogates(char32_t first) {
    if (!Base::Utf16::IsHighSurrogate(first)) {
        return Base::Utf16::IsLowSurrogate(first) ? Base::REPLACEMENT_CHARACTER : first;
    }
    const std::int64_t start = _source.Position();
    const std::optional<char32_t> second = Accept("\\u") ? ReadCodeUnit() : std::nullopt;
    if (!second || !Base::Utf16::IsLowSurrogate(*second)) {
        _source.SetPosition(start);
        return Base::REPLACEMENT_CHARACTER;
    }
    return Base::Utf16::JoinSurrogates(first, *second);
}

void JsonTokenWriter::WriteToken(TokenType type, std::string_view text) {
    switch (type) {
        case TokenType::Separator:
            _sink.Write(",");
            return BreakLine();
        case TokenType::ArrayBegin:
            return Open("[");
        case TokenType::ArrayEnd:
            return Close("]");
        case TokenType::ObjectBegin:
            return Open("{");
        case TokenType::ObjectEnd:
            return Close("}");
        case TokenType::ObjectBinder:
            _sink.Write(_flags.SkipSpaces ? ":" : ": ");
            return;
        case TokenType::SimpleToken:
            Indent();
            return WriteEscaped(text);
        case TokenType::QuotedToken:
            Indent();
            _sink.Write("\"");
            WriteEscaped(text);
            _sink.Write("\"");
            return;
        case TokenType::InlineComment:
        case TokenType::BlockComment:
            return WriteComment(type, text);
        case TokenType::Unknown:
            break;
    }
    throw Base::FormatError("Unknown type of JSON token.");
}

void JsonTokenWriter::Open(std::string_view bracket) {
    Indent();
    _sink.Write(bracket);
    ++_indentLevel;
    BreakLine();
}

void JsonTokenWriter::Close(std::string_view bracket) {
    --_indentLevel;
    BreakLine();
    Indent();
    _sink.Write(bracket);
}

void JsonTokenWriter::WriteComment(TokenType type, std::string_view text) {
    if (_flags.SkipComments) {
        return;
    }
    // Minified text has no line break to end an inline comment.
    const bool isInline = type == TokenType::InlineComment && !_flags.SkipSpaces;
    if (!isInline && !_flags.SkipSpaces && !_newLine) {
        _sink.Write(" ");
    }
    Indent();
    _sink.Write(isInline ? "// " + std::string(text) : "/*" + std::string(text) + "*/");
    BreakLine();
}

void JsonTokenWriter::WriteEscaped(std::string_view text) {
    for (const char character : text) {
        const std::size_t known = ESCAPED.find(character);
        if (known == std::string_view::npos || _flags.DoNotEscape) {
            _sink.Write({&character, 1});
        } else {
            _sink.Write(std::string{'\\', ESCAPE_LETTERS[known]});
        }
    }
}

void JsonTokenWriter::Indent() {
    if (!_flags.SkipSpaces && _newLine) {
        _sink.Write(std::string(std::max(_indentLevel, 0) * INDENT_WIDTH, ' '));
        _newLine = false;
    }
}

void JsonTokenWriter::BreakLine() {
    if (!_flags.SkipSpaces) {
        _sink.Write("\n");
        _newLine = true;
    }
}

}  // namespace Quorin::Json

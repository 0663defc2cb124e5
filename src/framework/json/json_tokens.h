#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "framework/json/json_text_io.h"

namespace Quorin::Json {

enum class TokenType {
    Unknown,
    Separator,
    ArrayBegin,
    ArrayEnd,
    ObjectBegin,
    ObjectBinder,
    ObjectEnd,
    SimpleToken,
    QuotedToken,
    InlineComment,
    BlockComment
};

struct JsonToken {
    /// `Unknown` at the end of the text.
    TokenType type = TokenType::Unknown;
    std::string text;
};

struct JsonReaderFlags {
    /// Drops comments instead of answering them as tokens.
    bool SkipComments = false;
    /// Takes backslashes literally.
    bool DoNotUnescape = false;
};

struct JsonWriterFlags {
    /// No indentation, line breaks or spaces.
    bool SkipSpaces = false;
    bool SkipComments = false;
    bool DoNotEscape = false;
};

/// Cuts UTF-8 text into tokens. Nothing is an error here: an unfinished token ends with the text, or at a
/// broken "\u" escape.
class JsonTokenReader {
public:
    JsonTokenReader(IJsonStringFormatterReader& source, JsonReaderFlags flags)
        : _source(source), _flags(flags) {}

    JsonToken ReadNextToken();

private:
    JsonToken ReadTokenOrComment();
    bool Accept(std::string_view expected);
    void Skip(std::string_view characters);
    bool ReadUnlessAmong(std::string_view terminators, char& character);
    std::string ReadBlockComment();
    std::string ReadInlineComment();
    std::string ReadEscapedUpTo(std::string_view terminators);
    bool ReadEscape(std::string& token);
    std::optional<char32_t> ReadCodeUnit();
    char32_t JoinSurrogates(char32_t first);

    IJsonStringFormatterReader& _source;
    JsonReaderFlags _flags;
};

/// Lays tokens out as text, minified or indented by four spaces a level.
class JsonTokenWriter {
public:
    JsonTokenWriter(IJsonStringFormatterWriter& sink, JsonWriterFlags flags) : _sink(sink), _flags(flags) {}

    /// An `Unknown` token is a `FormatError`.
    void WriteToken(TokenType type, std::string_view text = {});

private:
    void Open(std::string_view bracket);
    void Close(std::string_view bracket);
    void WriteComment(TokenType type, std::string_view text);
    void WriteEscaped(std::string_view text);
    void Indent();
    void BreakLine();

    IJsonStringFormatterWriter& _sink;
    JsonWriterFlags _flags;
    int _indentLevel = 0;
    bool _newLine = true;
};

}  // namespace Quorin::Json

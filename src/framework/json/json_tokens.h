#pragma once

#include <optional>
#include <string>
#include <string_view>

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
    /// The text must outlive the reader.
    JsonTokenReader(std::string_view text, JsonReaderFlags flags) : _text(text), _flags(flags) {}

    JsonToken ReadNextToken();

private:
    JsonToken ReadTokenOrComment();
    bool Accept(std::string_view expected);
    void Skip(std::string_view characters);
    std::string TakeUpTo(std::size_t end, std::size_t terminatorSize);
    std::string ReadEscapedUpTo(std::string_view terminators);
    bool ReadEscape(std::string& token);
    std::optional<char32_t> ReadCodeUnit();
    char32_t JoinSurrogates(char32_t first);

    std::string_view _text;
    JsonReaderFlags _flags;
    std::size_t _position = 0;
};

/// Lays tokens out as text, minified or indented by four spaces a level.
class JsonTokenWriter {
public:
    explicit JsonTokenWriter(JsonWriterFlags flags) : _flags(flags) {}

    /// An `Unknown` token is a `FormatError`.
    void WriteToken(TokenType type, std::string_view text = {});
    const std::string& Text() const { return _text; }

private:
    void Open(char bracket);
    void Close(char bracket);
    void WriteComment(TokenType type, std::string_view text);
    void WriteEscaped(std::string_view text);
    void Indent();
    void BreakLine();

    JsonWriterFlags _flags;
    std::string _text;
    int _indentLevel = 0;
    bool _newLine = true;
};

}  // namespace Quorin::Json

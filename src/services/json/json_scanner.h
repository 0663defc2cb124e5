#pragma once

#include <string>
#include <string_view>

namespace PlainJson {

/// Cuts JSON text into tokens. Reading when nothing at all is left throws `Base::FormatError`.
class JSONScanner {
public:
    /// The closing brackets, the comma and the three words are consumed by `NextToken`; the rest are not.
    enum class Token {
        None,
        CurlyOpen,
        CurlyClose,
        SquaredOpen,
        SquaredClose,
        Colon,
        Comma,
        String,
        Number,
        True,
        False,
        Null
    };

    explicit JSONScanner(std::string_view json) : _json(json) {}

    /// `None` for an unknown word, and when only white space is left.
    Token NextToken();
    char32_t NextChar();
    /// Up to white space or punctuation.
    std::string_view NextWord();
    /// From the opening quote to the closing one, or to the end of the text.
    std::string NextString();

private:
    bool IsAtEnd() const { return _position >= _json.size(); }
    char32_t PeekChar() const;
    void AppendEscape(std::string& text);
    char32_t NextUtf16Unit();
    char32_t NextEscapedCodePoint();

    std::string_view _json;
    std::size_t _position = 0;
};

}  // namespace PlainJson

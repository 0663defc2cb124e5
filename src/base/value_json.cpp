/*
 * Parses JSON text with the event parser of nlohmann::json and writes the tree back with a writer
 * of its own. ParseJson first refuses what the parser would pass over, then hands the text to a
 * TreeBuilder, which keeps the open containers on a stack and moves each into its parent as it
 * closes. ToJson runs a JsonWriter, which recurses through the tree and appends to one string.
 * Both hold the nesting to the same depth check.
 */
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <utility>

#include "base/document_limits.h"
#include "base/value.h"

namespace Base {

namespace {

constexpr std::size_t INDENT_WIDTH = 2;
// The parser's reason can quote the input that it stopped at, which may be long.
constexpr std::size_t MAX_REASON_SIZE = 200;

/// "line 2, column 5" for the byte at `offset`; columns count code points.
std::string PlaceIn(std::string_view text, std::size_t offset) {
    const std::string_view read = text.substr(0, offset);
    return Format("line {0}, column {1}", std::count(read.begin(), read.end(), '\n') + 1,
                  CountCodePoints(read.substr(read.rfind('\n') + 1)) + 1);
}

/// Builds the tree from the parser's events, without recursion.
class TreeBuilder final : public nlohmann::json::json_sax_t {
public:
    explicit TreeBuilder(std::string_view text) : _text(text) {}

    Value TakeRoot() { return std::move(_root); }

    // True from a handler tells the parser to go on.
    bool null() override { return Put(nullptr); }
    bool boolean(bool value) override { return Put(value); }
    bool number_integer(std::int64_t value) override { return PutWhole(value); }
    // The parser reports whole numbers without a minus sign here and negative ones above; those
    // too large for 64 bits come as `number_float`.
    bool number_unsigned(std::uint64_t value) override { return PutWhole(value); }
    bool number_float(double value, const std::string&) override { return Put(value); }
    bool string(std::string& text) override { return Put(std::move(text)); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return Open(Value::Object()); }
    bool start_array(std::size_t) override { return Open(Value::Array()); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    bool key(std::string& name) override {
        Level& level = _open.back();
        // The index spares a linear search for each member. In {"a": 1, "b": 2, "a": 3} the second
        // "a" finds index 0, so "a" stays first and ends as 3. The map copies the name, which
        // leaves it free to be moved below.
        const auto [entry, isNew] = level.indexByName.try_emplace(name, level.container.Size());
        if (isNew) {
            // Null holds the place until the event for the value comes.
            level.container.Members().push_back({std::move(name), nullptr});
        }
        level.member = entry->second;
        return true;
    }

    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::json::exception& error) override {
        // The position counts the byte that the parser stopped at, so the offset is one less; a
        // position of 0 is raised first, as it would wrap.
        throw FormatError(PlaceIn(_text, std::max<std::size_t>(position, 1) - 1) + ": " +
                          std::string(ReasonIn(error.what())));
    }

private:
    struct Level {
        Value container;
        std::unordered_map<std::string, std::size_t> indexByName;
        std::size_t member = 0;
    };

    /// Drops the parser's own error number and place.
    static std::string_view ReasonIn(std::string_view message) {
        // The reason follows the first " - " where there is one, or else the bracketed error name.
        for (const std::string_view prefixEnd : {" - ", "] "}) {
            if (const std::size_t found = message.find(prefixEnd); found != std::string_view::npos) {
                return message.substr(found + prefixEnd.size(), MAX_REASON_SIZE);
            }
        }
        return message;
    }

    // 2147483647 is put as an int, 2147483648 as a 64-bit integer, and 9223372036854775808 as a
    // double, which may round larger numbers.
    template <class Integer>
    bool PutWhole(Integer value) {
        if (std::in_range<int>(value)) {
            return Put(static_cast<int>(value));
        }
        return std::in_range<std::int64_t>(value) ? Put(static_cast<std::int64_t>(value))
                                                  : Put(static_cast<double>(value));
    }

    // The top of the stack tells where a value belongs: with nothing open it is the root, in an
    // array the next item, and in an object the member that `key` chose last.
    bool Put(Value value) {
        if (_open.empty()) {
            _root = std::move(value);
        } else if (Level& level = _open.back(); level.container.IsArray()) {
            level.container.Add(std::move(value));
        } else {
            level.container.Members()[level.member].value = std::move(value);
        }
        return true;
    }

    bool Open(Value container) {
        _open.push_back({std::move(container)});
        // Checked after the push, so the root container counts as 1.
        Detail::CheckDocumentDepth(_open.size());
        return true;
    }

    bool Close() {
        // Taken off the stack before it is put, so that Put sees the parent on top.
        Value container = std::move(_open.back().container);
        _open.pop_back();
        return Put(std::move(container));
    }

    std::string_view _text;
    std::vector<Level> _open;
    Value _root;
};

class JsonWriter {
public:
    explicit JsonWriter(JsonLayout layout) : _isIndented(layout == JsonLayout::Indented) {}

    std::string TakeText() { return std::move(_text); }

    void Write(const Value& value) {
        if (value.IsArray() || value.IsObject()) {
            WriteContainer(value);
        } else if (value.IsString() || value.IsDateTime()) {
            WriteString(value.TextOr());
        } else if (value.IsInteger()) {
            _text += NumberText(value.AsInt64());
        } else if (value.IsNumber()) {
            // Integers are numbers too and were taken above, so only Float and Double get here.
            WriteReal(value);
        } else {
            // JSON has nothing for a foreign value.
            _text += value.IsNull() || value.IsForeign() ? "null" : value.AsBool() ? "true" : "false";
        }
    }

private:
    void WriteReal(const Value& value) {
        // A Float is written from its own type: widened first, 0.1f would show the digits of the
        // nearest double.
        const std::string number = value.GetKind() == Value::Kind::Float ? NumberText(value.AsFloat())
                                                                         : NumberText(value.AsDouble());
        if (std::isfinite(value.AsDouble())) {
            // A whole 3 becomes "3.0", so that it is read back as a Double and not as an Int32.
            _text += number.find_first_of(".E") == std::string::npos ? number + ".0" : number;
        } else {
            WriteString(number);
        }
    }

    void WriteString(const std::string& text) {
        // The two strings pair up by position: the line break at index 4 is written with the "n"
        // at index 4.
        constexpr std::string_view SPECIAL = "\"\\\b\f\n\r\t";
        constexpr std::string_view ESCAPES = "\"\\bfnrt";
        _text += '"';
        for (const char character : Detail::ValidText(text)) {
            if (const std::size_t special = SPECIAL.find(character); special != std::string_view::npos) {
                _text += {'\\', ESCAPES[special]};
            } else if (static_cast<unsigned char>(character) < ' ') {
                _text += "\\u" + NumberText(character, "x4");
            } else {
                _text += character;
            }
        }
        _text += '"';
    }

    void WriteContainer(const Value& container) {
        // Raised before the items, which are indented one level deeper than their container.
        Detail::CheckDocumentDepth(++_depth);
        _text += container.IsArray() ? '[' : '{';
        for (std::size_t index = 0; index < container.Size(); ++index) {
            _text += index > 0 ? "," : "";
            BreakLine();
            if (container.IsArray()) {
                Write(container[index]);
            } else {
                WriteMember(container.Members()[index]);
            }
        }
        // Lowered before the closing bracket, which then lines up with the line that opened it. An
        // empty container gets no line break and stays "[]" or "{}".
        --_depth;
        if (container.Size() > 0) {
            BreakLine();
        }
        _text += container.IsArray() ? ']' : '}';
    }

    void WriteMember(const Value::Member& member) {
        WriteString(member.name);
        _text += _isIndented ? ": " : ":";
        Write(member.value);
    }

    void BreakLine() {
        if (_isIndented) {
            _text.append("\n").append(_depth * INDENT_WIDTH, ' ');
        }
    }

    bool _isIndented;
    std::size_t _depth = 0;
    std::string _text;
};

}  // namespace

Value ParseJson(std::string_view text, JsonComments comments) {
    Detail::CheckDocumentSize(text.size());
    text = WithoutByteOrderMark(text);
    // The parser would skip another one.
    if (text.starts_with(BYTE_ORDER_MARK)) {
        throw FormatError(PlaceIn(text, 0) + ": a second byte-order mark is not allowed");
    }
    // The parser takes a NUL for the end of the text and would leave whatever follows it unread. No JSON
    // text holds a raw NUL, not even within a string.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        throw FormatError(PlaceIn(text, nul) + ": a NUL character is not allowed in JSON text");
    }
    // The builder gets the same text as the parser, without the mark, so that the parser's
    // positions fit it.
    TreeBuilder builder(text);
    // The result needs no look: errors are thrown from `parse_error`. Being strict refuses
    // anything but white space, or allowed comments, after the value.
    nlohmann::json::sax_parse(text, &builder, nlohmann::json::input_format_t::json, /*strict=*/true,
                              comments == JsonComments::Allow);
    return builder.TakeRoot();
}

std::string ToJson(const Value& value, JsonLayout layout) {
    JsonWriter writer(layout);
    writer.Write(value);
    return writer.TakeText();
}

}  // namespace Base

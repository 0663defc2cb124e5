#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/bytes.h"
#include "base/date_time.h"

namespace Base {

/// A plain document tree, as JSON text and BSON hold it. Copies are deep, and an object keeps its members
/// in the order they were added. Asking a value for what it is not is an `InvalidCastError`.
///
///     auto event = Value::Object({{"name", "win"}, {"stars", Value::Array({1, 2})}});
///     int level = event["level"].IntOr(0);
class Value {
public:
    /// `Foreign` is an element of a BSON document of a type that this program does not read, such as a
    /// later version may write: it is kept whole, as its bytes, so that writing the document puts it back.
    enum class Kind { Null, Bool, Int32, Int64, Float, Double, String, DateTime, Array, Object, Foreign };
    struct Member;

    Value();
    Value(std::nullptr_t) : Value() {}
    Value(bool value);
    Value(int value);
    Value(std::int64_t value);
    Value(float value);
    Value(double value);
    Value(std::string text);
    Value(std::string_view text) : Value(std::string(text)) {}
    Value(const char* text) : Value(std::string(text)) {}
    Value(DateTime value);
    /// Other pointers would pass for a bool.
    Value(const void*) = delete;

    static Value Array();
    static Value Array(std::vector<Value> items);
    static Value Object();
    static Value Object(std::vector<Member> members);
    /// Of the bytes that `ForeignBytes` gives back.
    static Value Foreign(std::string bytes);

    Value(const Value&);
    Value(Value&&) noexcept;
    /// The source may be a part of this value.
    Value& operator=(Value other) noexcept;
    ~Value();

    Kind GetKind() const { return _kind; }
    /// For messages: "null", "a number", "an array" and so on.
    std::string_view KindName() const;
    bool IsNull() const { return _kind == Kind::Null; }
    bool IsBool() const { return _kind == Kind::Bool; }
    bool IsInteger() const { return _kind == Kind::Int32 || _kind == Kind::Int64; }
    bool IsNumber() const { return IsInteger() || _kind == Kind::Float || _kind == Kind::Double; }
    bool IsString() const { return _kind == Kind::String; }
    bool IsDateTime() const { return _kind == Kind::DateTime; }
    bool IsArray() const { return _kind == Kind::Array; }
    bool IsObject() const { return _kind == Kind::Object; }
    bool IsForeign() const { return _kind == Kind::Foreign; }

    bool AsBool() const;
    /// Of any whole number; one out of range is an `OverflowError`.
    int AsInt() const;
    std::int64_t AsInt64() const;
    /// Of any number.
    float AsFloat() const;
    double AsDouble() const;
    const std::string& AsString() const;
    /// Also of its text, which is how JSON holds it.
    DateTime AsDateTime() const;
    /// Of a foreign value: its element as the format that read it stores it.
    const std::string& ForeignBytes() const;

    /// Lenient readings for outside input: numbers and bools are also read from their text, a fraction is
    /// cut off, and whatever does not convert gives the fallback.
    bool BoolOr(bool fallback) const;
    int IntOr(int fallback) const;
    double DoubleOr(double fallback) const;
    /// A string as it is, null as the fallback, and anything else as its JSON text.
    std::string TextOr(std::string_view fallback = {}) const;

    /// The number of items or members; 0 for anything else.
    std::size_t Size() const;

    const std::vector<Value>& Items() const;
    std::vector<Value>& Items();
    /// Null when this is no array or has no such item.
    const Value& operator[](std::size_t index) const;
    /// Turns null into an array first. Gives the new item.
    Value& Add(Value item);

    const std::vector<Member>& Members() const;
    std::vector<Member>& Members();
    /// Null when this is no object or has no such member. Takes linear time.
    const Value& operator[](std::string_view name) const;
    const Value* Find(std::string_view name) const;
    Value* Find(std::string_view name);
    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    /// Replaces the member in its place, or adds it at the end. Turns null into an object first.
    Value& Set(std::string_view name, Value value);
    bool Remove(std::string_view name);

    /// Numbers compare by value, whatever their kinds; members must be in the same order.
    bool operator==(const Value& other) const;

private:
    void Require(bool isMet, std::string_view expected) const;

    Kind _kind = Kind::Null;
    DateTimeKind _dateKind = DateTimeKind::Unspecified;
    std::int64_t _integer = 0;
    double _real = 0;
    std::string _text;
    std::vector<Value> _items;
    std::vector<Member> _members;
};

struct Value::Member {
    std::string name;
    Value value;

    bool operator==(const Member&) const = default;
};

/// No document that is read or written nests deeper.
constexpr int MAX_DOCUMENT_DEPTH = 100;
/// No larger document is read.
constexpr std::size_t MAX_DOCUMENT_BYTES = 64 << 20;

enum class JsonComments { Refuse, Allow };
enum class JsonLayout { Compact, Indented };

/// Accepts a byte-order mark. Whole numbers become `Int32` or `Int64` where they fit, all others `Double`;
/// of two members with one name the later value holds. Throws a `FormatError` that begins with the place:
/// "line 3, column 14: ...".
Value ParseJson(std::string_view text, JsonComments comments = JsonComments::Refuse);

/// Fractional numbers take their shortest text, with ".0" when whole; those that JSON lacks become the
/// strings "NaN", "Infinity" and "-Infinity". Date-times become ISO 8601 strings.
std::string ToJson(const Value& value, JsonLayout layout = JsonLayout::Compact);

/// Reads one document into an object; date-times come back in local time, or in UTC near the ends of the
/// calendar (see `DateTime::ToLocalTime`). Throws `FormatError`. A date-time
/// outside the years 1 to 9999 is no damage: it is clamped to the nearer end, and a line that says so is
/// added to `clamped` when given. Nor is an element of a type that has no kind here: it becomes a foreign
/// value, which `ToBson` writes back as it was, and JSON as null.
Value ParseBson(ByteView bytes, std::vector<std::string>* clamped = nullptr);

/// The value must be an object. Floats become doubles, and date-times whole UTC milliseconds.
Bytes ToBson(const Value& value);

}  // namespace Base

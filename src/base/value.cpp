#include "base/value.h"

#include <cmath>
#include <utility>

#include "base/errors.h"
#include "base/text.h"

namespace Base {

namespace {

const Value& Null() {
    static const Value null;
    return null;
}

}  // namespace

Value::Value() = default;
Value::Value(bool value) : _kind(Kind::Bool), _integer(value) {}
Value::Value(int value) : _kind(Kind::Int32), _integer(value) {}
Value::Value(std::int64_t value) : _kind(Kind::Int64), _integer(value) {}
Value::Value(float value) : _kind(Kind::Float), _real(value) {}
Value::Value(double value) : _kind(Kind::Double), _real(value) {}
Value::Value(std::string text) : _kind(Kind::String), _text(std::move(text)) {}
Value::Value(DateTime value) : _kind(Kind::DateTime), _dateKind(value.Kind()), _integer(value.Ticks()) {}
Value::Value(const Value&) = default;
Value::Value(Value&&) noexcept = default;
Value::~Value() = default;

Value& Value::operator=(Value other) noexcept {
    _kind = other._kind;
    _dateKind = other._dateKind;
    _integer = other._integer;
    _real = other._real;
    _text.swap(other._text);
    _items.swap(other._items);
    _members.swap(other._members);
    return *this;
}

Value Value::Array() {
    return Array({});
}

Value Value::Array(std::vector<Value> items) {
    Value array;
    array._kind = Kind::Array;
    array._items = std::move(items);
    return array;
}

Value Value::Foreign(std::string bytes) {
    Value foreign;
    foreign._kind = Kind::Foreign;
    foreign._text = std::move(bytes);
    return foreign;
}

const std::string& Value::ForeignBytes() const {
    Require(IsForeign(), "a value of an unknown type");
    return _text;
}

Value Value::Object() {
    return Object({});
}

Value Value::Object(std::vector<Member> members) {
    Value object;
    object._kind = Kind::Object;
    object._members = std::move(members);
    return object;
}

std::string_view Value::KindName() const {
    static constexpr std::string_view NAMES[] = {"null",
                                                 "a bool",
                                                 "a number",
                                                 "a number",
                                                 "a number",
                                                 "a number",
                                                 "a string",
                                                 "a date-time",
                                                 "an array",
                                                 "an object",
                                                 "a value of an unknown type"};
    return NAMES[static_cast<int>(_kind)];
}

void Value::Require(bool isMet, std::string_view expected) const {
    if (!isMet) {
        throw InvalidCastError(
            Format("expected {0}, found {1}", expected, IsNumber() ? ToJson(*this) : KindName()));
    }
}

bool Value::AsBool() const {
    Require(IsBool(), "true or false");
    return _integer != 0;
}

int Value::AsInt() const {
    const std::int64_t number = AsInt64();
    if (!std::in_range<int>(number)) {
        throw OverflowError(Format("{0} is out of range", number));
    }
    return static_cast<int>(number);
}

std::int64_t Value::AsInt64() const {
    if (IsInteger()) {
        return _integer;
    }
    Require(IsNumber() && _real == std::trunc(_real), "a whole number");
    if (std::abs(_real) >= 0x1p63) {
        throw OverflowError(Format("{0} is out of range", _real));
    }
    return static_cast<std::int64_t>(_real);
}

float Value::AsFloat() const {
    return static_cast<float>(AsDouble());
}

double Value::AsDouble() const {
    Require(IsNumber(), "a number");
    return IsInteger() ? static_cast<double>(_integer) : _real;
}

const std::string& Value::AsString() const {
    Require(IsString(), "a string");
    return _text;
}

DateTime Value::AsDateTime() const {
    Require(IsDateTime() || IsString(), "a date-time");
    return IsString() ? DateTime::Parse(_text) : DateTime(_integer, _dateKind);
}

bool Value::BoolOr(bool fallback) const {
    return IsBool() ? AsBool() : TryParseBool(_text).value_or(fallback);
}

int Value::IntOr(int fallback) const {
    const double whole = std::trunc(DoubleOr(fallback));
    return whole >= -0x1p31 && whole < 0x1p31 ? static_cast<int>(whole) : fallback;
}

double Value::DoubleOr(double fallback) const {
    return IsNumber() ? AsDouble() : TryParse<double>(_text).value_or(fallback);
}

std::string Value::TextOr(std::string_view fallback) const {
    if (IsNull()) {
        return std::string(fallback);
    }
    return IsString() ? _text : IsDateTime() ? AsDateTime().ToIsoString() : ToJson(*this);
}

std::size_t Value::Size() const {
    return _items.size() + _members.size();
}

const std::vector<Value>& Value::Items() const {
    Require(IsArray(), "an array");
    return _items;
}

std::vector<Value>& Value::Items() {
    Require(IsArray(), "an array");
    return _items;
}

const Value& Value::operator[](std::size_t index) const {
    return index < _items.size() ? _items[index] : Null();
}

Value& Value::Add(Value item) {
    if (IsNull()) {
        _kind = Kind::Array;
    }
    return Items().emplace_back(std::move(item));
}

const std::vector<Value::Member>& Value::Members() const {
    Require(IsObject(), "an object");
    return _members;
}

std::vector<Value::Member>& Value::Members() {
    Require(IsObject(), "an object");
    return _members;
}

const Value& Value::operator[](std::string_view name) const {
    const Value* member = Find(name);
    return member ? *member : Null();
}

const Value* Value::Find(std::string_view name) const {
    for (const Member& member : _members) {
        if (member.name == name) {
            return &member.value;
        }
    }
    return nullptr;
}

Value* Value::Find(std::string_view name) {
    return const_cast<Value*>(std::as_const(*this).Find(name));
}

Value& Value::Set(std::string_view name, Value value) {
    if (IsNull()) {
        _kind = Kind::Object;
    }
    if (Value* existing = Find(name)) {
        return *existing = std::move(value);
    }
    Members().push_back({std::string(name), std::move(value)});
    return _members.back().value;
}

bool Value::Remove(std::string_view name) {
    // A copy, since the name may be a member's own.
    return std::erase_if(_members, [gone = std::string(name)](const Member& member) {
               return member.name == gone;
           }) > 0;
}

bool Value::operator==(const Value& other) const {
    if (IsNumber() && other.IsNumber()) {
        return IsInteger() && other.IsInteger() ? _integer == other._integer : AsDouble() == other.AsDouble();
    }
    return _kind == other._kind && _integer == other._integer && _text == other._text &&
           _items == other._items && _members == other._members;
}

}  // namespace Base

/*
 * Reads JSON text into a value whose type is known only at run time. Parser goes through the
 * tokens by recursive descent, with the target type steering each step, and builds a tree of
 * Values in which null stands for what does not fit. Store then follows that tree and the type
 * together, and writes through the type's description, a converter or the base serializer. An
 * unknown enum name or too deep nesting throws while parsing, before anything is stored.
 */
#include <unordered_map>

#include "base/guid.h"
#include "base/serializer.h"
#include "base/text.h"
#include "services/json/json_converters.h"
#include "services/json/json_scanner.h"
#include "services/json/plain_json.h"

// Reading takes two steps, so that a value that turns out broken leaves its target untouched: the parser
// makes a draft that fits the target's type, or null, and `Store` copies the draft in.

namespace PlainJson {

namespace {

using Base::Type;
using Base::TypeKind;
using Base::Value;
using Token = JSONScanner::Token;

// Value as the target type means no type: numbers, text, lists and objects are each accepted in
// their own form.
const Type& AnyType() {
    return Base::TypeOf<Value>();
}

bool IsNullable(const Type& type) {
    return type.Kind() == TypeKind::Optional || type.Kind() == TypeKind::Pointer;
}

const Base::Field* FindDataMember(const Type& type, std::string_view name) {
    const Base::Field* field = type.FindField(name);
    return field && !field->IsProperty() ? field : nullptr;
}

template <class Number>
Value IntegerOrZero(std::string_view word) {
    // A word outside the range of Number gives 0 and is not cut down to fit: 300 for an unsigned
    // byte is 0, not 44.
    return static_cast<std::int64_t>(Base::TryParse<Number>(word).value_or(0));
}

/// Null for characters and 16-bit integers, which are never read.
Value TypedInteger(std::string_view word, const Type& type) {
    switch (type.Is<char>() ? 0 : type.ByteSize()) {
        case 1:
            return type.IsSigned() ? IntegerOrZero<std::int8_t>(word) : IntegerOrZero<std::uint8_t>(word);
        case 4:
            return type.IsSigned() ? IntegerOrZero<std::int32_t>(word) : IntegerOrZero<std::uint32_t>(word);
        case 8:
            return type.IsSigned() ? IntegerOrZero<std::int64_t>(word) : IntegerOrZero<std::uint64_t>(word);
        default:
            return {};
    }
}

/// Without a type to read into, a whole number stays an integer, of 64 bits past 32. Anything else, and a
/// whole number past 64 bits, is a double: a float would lose digits, and magnitudes beyond its range or
/// below its precision, and reading any of them as 0 would lose the number. Only a word that is no number
/// at all, or one beyond even a double, gives 0.
Value UntypedNumber(std::string_view word) {
    // A point or an exponent makes the word real even when its value is whole, so 1e3 becomes a
    // double. 5000000000 does not fit an int and is held as a 64-bit integer.
    if (word.find_first_of(".eE") == std::string_view::npos) {
        if (const auto small = Base::TryParse<int>(word)) {
            return *small;
        }
        if (const auto large = Base::TryParse<std::int64_t>(word)) {
            return *large;
        }
    }
    if (const auto real = Base::TryParse<double>(word)) {
        return *real;
    }
    return 0;
}

Value NumberDraft(std::string_view word, const Type& type) {
    switch (type.Kind()) {
        case TypeKind::Enum:
            return IntegerOrZero<std::int32_t>(word);
        case TypeKind::Integer:
            return TypedInteger(word, type);
        case TypeKind::Float:
            return Base::TryParse<float>(word).value_or(0);
        case TypeKind::Double:
            return Base::TryParse<double>(word).value_or(0);
        default:
            return type == AnyType() ? UntypedNumber(word) : Value();
    }
}

Value StringDraft(std::string text, const Type& type) {
    if (type.Kind() == TypeKind::Enum) {
        const Base::EnumMember* member = type.FindEnumMember(text);
        if (!member) {
            throw Base::FormatError(type.FullName() + " has no member \"" + text + "\".");
        }
        return member->value;
    }
    const bool takesText = type.Kind() == TypeKind::String || type.Is<Base::Guid>() || type == AnyType();
    return takesText ? Value(std::move(text)) : Value();
}

/// From a list of [key, value] pairs; of two equal keys the later value holds.
Value UntypedObject(Value entries) {
    Value object = Value::Object();
    std::unordered_map<std::string, std::size_t> places;
    for (Value& entry : entries.Items()) {
        const std::string name = entry.Items().front().TextOr();
        // The count before insertion is the index of the next member. For the keys a, b, a the
        // third finds index 0, so its value replaces the first and the order stays a, b.
        const auto [place, isNew] = places.emplace(name, places.size());
        if (isNew) {
            object.Members().push_back({name, {}});
        }
        object.Members()[place->second].value = std::move(entry.Items().back());
    }
    return object;
}

/// Of the converted types, only a date-time can be held untyped.
Value WithDateRestored(Value object) {
    const JSONCustomConverter& converter = *Json::FindConverter(Base::TypeOf<Base::DateTime>());
    if (!converter.IsCanBeDeserialized(object[JSONCustomConverter::TYPE_MEMBER].TextOr())) {
        return object;
    }
    Base::DateTime time;
    converter.Deserialize(object, &time);
    return time;
}

// One parser reads one text. Its methods call each other for nested values and share the scanner's
// position, so a value that will be dropped still has to be read to its end.
class Parser {
public:
    explicit Parser(std::string_view json) : _scanner(json) {}

    Value ParseValue(const Type& type) { return ParseByToken(_scanner.NextToken(), type); }

private:
    Value ParseByToken(Token token, const Type& type) {
        // An optional or a pointer is drafted as its element, and Store creates the wrapper around
        // it.
        if (IsNullable(type)) {
            return ParseByToken(token, type.ElementType());
        }
        switch (token) {
            case Token::CurlyOpen:
            case Token::SquaredOpen:
                return ParseNested(token, type);
            case Token::String:
                return StringDraft(_scanner.NextString(), type);
            case Token::Number:
                return NumberDraft(_scanner.NextWord(), type);
            case Token::True:
            case Token::False:
                return type.Is<bool>() || type == AnyType() ? Value(token == Token::True) : Value();
            default:
                return {};
        }
    }

    Value ParseNested(Token opening, const Type& type) {
        // Bounds the recursion, and with it the use of the stack. The count falls again on
        // leaving, so values side by side do not add up.
        if (++_depth > Base::MAX_DOCUMENT_DEPTH) {
            throw Base::FormatError("The JSON text is nested too deeply.");
        }
        _scanner.NextChar();
        Value draft = opening == Token::CurlyOpen ? ParseObject(type) : ParseArray(type);
        --_depth;
        return draft;
    }

    Value ParseObject(const Type& type) {
        if (type.Kind() == TypeKind::Map) {
            return ParseDictionary(type.ElementType());
        }
        const JSONCustomConverter* converter = Json::FindConverter(type);
        if (!converter && type != AnyType()) {
            // ParseClass also runs for types that cannot hold an object, such as a number or a
            // Guid, to bring the scanner past the closing brace; its draft is then dropped.
            Value members = ParseClass(type);
            return type.Kind() == TypeKind::Class && !type.Is<Base::Guid>() ? std::move(members) : Value();
        }
        Value entries = ParseDictionary(AnyType());
        if (entries.IsNull()) {
            return {};
        }
        Value object = UntypedObject(std::move(entries));
        if (!converter) {
            return WithDateRestored(std::move(object));
        }
        const std::string tag = object[JSONCustomConverter::TYPE_MEMBER].TextOr();
        // A tagged type is taken only when the tag names it, so an object meant for a curve but
        // without its tag gives null. Untagged types, such as vectors, are taken without this
        // test.
        return !converter->IsTagged() || converter->IsCanBeDeserialized(tag) ? std::move(object) : Value();
    }

    /// Gives a list of [key, value] pairs, as keys need not be text.
    Value ParseDictionary(const Type& valueType) {
        Value entries = Value::Array();
        for (Token token = NextEntry(); token != Token::CurlyClose; token = NextEntry()) {
            Value key = ParseByToken(token, AnyType());
            // At the end of the text the token yields a null key, so this test also ends the loop
            // for an object that is not closed.
            if (key.IsNull() || !SkipColon()) {
                return {};
            }
            Value& entry = entries.Add(Value::Array());
            entry.Add(std::move(key));
            entry.Add(ParseValue(valueType));
        }
        return entries;
    }

    Value ParseClass(const Type& type) {
        Value members = Value::Object();
        for (Token token = NextEntry(); token != Token::CurlyClose; token = NextEntry()) {
            if (token == Token::CurlyOpen) {
                _scanner.NextChar();
                continue;
            }
            if (token != Token::String) {
                return {};
            }
            const std::string name = _scanner.NextString();
            if (!SkipColon()) {
                return {};
            }
            const Base::Field* field = type.Kind() == TypeKind::Class ? FindDataMember(type, name) : nullptr;
            // The value of an unknown name is read untyped to get past it, and then dropped. A
            // null is left out as well, so the field gets its default in StoreClass.
            Value value = ParseValue(field ? field->ValueType() : AnyType());
            if (field && !value.IsNull()) {
                members.Set(name, std::move(value));
            }
        }
        return members;
    }

    Value ParseArray(const Type& type) {
        const bool isList = type.Kind() == TypeKind::List;
        Value items = Value::Array();
        for (Token token = NextEntry(); token != Token::SquaredClose; token = NextEntry()) {
            // Past the end of the text, or at a colon, the scanner would not move on, so
            // continuing would loop without end.
            if (token == Token::None || token == Token::Colon) {
                return {};
            }
            items.Add(ParseByToken(token, isList ? type.ElementType() : AnyType()));
        }
        return isList || type == AnyType() ? std::move(items) : Value();
    }

    /// Commas are optional, and any number of them is fine.
    Token NextEntry() {
        Token token = _scanner.NextToken();
        while (token == Token::Comma) {
            token = _scanner.NextToken();
        }
        return token;
    }

    // The order matters: NextToken finds the colon but leaves it in place, as it does an opening
    // bracket, and NextChar then takes it.
    bool SkipColon() { return _scanner.NextToken() == Token::Colon && _scanner.NextChar() == ':'; }

    JSONScanner _scanner;
    int _depth = 0;
};

void Store(const Value& draft, const Type& type, void* target);

void StoreList(const Value& draft, const Type& type, void* list) {
    type.Reset(list, draft.Size());
    for (std::size_t index = 0; index < draft.Size(); ++index) {
        Store(draft[index], type.ElementType(), type.Item(list, index));
    }
}

void StoreMap(const Value& draft, const Type& type, void* map) {
    type.Reset(map);
    // Backwards, as the last of equal keys holds even when its value is null.
    for (auto entry = draft.Items().rbegin(); entry != draft.Items().rend(); ++entry) {
        // Keys were drafted without a type, so the serializer turns each into the map's key type
        // here.
        const std::shared_ptr<void> key = type.KeyType().Create();
        Base::Serializer().Read(entry->Items().front(), type.KeyType(), key.get());
        const std::size_t countBefore = type.Count(map);
        void* value = type.Entry(map, key.get());
        // Entry adds a missing key, so a grown count marks one not met yet. With a: 1 and then a:
        // null, the null comes first and leaves the default, and the 1 finds the key present and
        // is skipped.
        if (type.Count(map) > countBefore) {
            Store(entry->Items().back(), type.ElementType(), value);
        }
    }
}

void StoreClass(const Value& draft, const Type& type, void* target) {
    // Filling a new instance first means that a throw partway leaves the target as it was. All
    // data fields are then copied, so a field absent from the draft is reset to its default and
    // does not keep the target's old value.
    const std::shared_ptr<void> fresh = type.Create();
    for (const auto& [name, value] : draft.Members()) {
        const Base::Field& field = *FindDataMember(type, name);
        Store(value, field.ValueType(), field.Address(fresh.get()));
    }
    for (const Base::Field& field : type.Fields()) {
        if (!field.IsProperty()) {
            field.Copy(fresh.get(), target);
        }
    }
}

void Store(const Value& draft, const Type& type, void* target) {
    // Null leaves the place as it is, so list items, map entries and fields of a new instance keep
    // their defaults.
    if (draft.IsNull()) {
        return;
    }
    switch (type.Kind()) {
        case TypeKind::Integer:
        case TypeKind::Enum:
            return type.SetInteger(target, draft.AsInt64());
        case TypeKind::List:
            return StoreList(draft, type, target);
        case TypeKind::Map:
            return StoreMap(draft, type, target);
        case TypeKind::Optional:
            type.Reset(target, 1);
            return Store(draft, type.ElementType(), type.Item(target, 0));
        case TypeKind::Pointer:
            return Store(draft, type.ElementType(), type.CreatePointee(target, type.ElementType()));
        default:
            break;
    }
    // Converters come before the class branch, as their types are drafted as objects too but have
    // no described fields to look up.
    if (const JSONCustomConverter* converter = Json::FindConverter(type)) {
        converter->Deserialize(draft, target);
    } else if (draft.IsObject() && type != AnyType()) {
        StoreClass(draft, type, target);
    } else {
        Base::Serializer().Read(draft, type, target);
    }
}

}  // namespace

bool JSONParser::Parse(std::string_view jsonString, const Type& type, void* target) {
    const Value draft = Parser(Base::WithoutByteOrderMark(jsonString)).ParseValue(type);
    Store(draft, type, target);
    // False covers a JSON null as well as a text that did not fit; the target is unchanged in both
    // cases.
    return !draft.IsNull();
}

std::shared_ptr<void> JsonConvert::DeserializeObject(std::string_view serialize, const Type& type) {
    const std::shared_ptr<void> instance = type.Create();
    return JSONParser::Parse(serialize, type, instance.get()) ? instance : nullptr;
}

}  // namespace PlainJson

/*
 * Turns a described value into compact JSON by walking its type descriptor. Serialize makes one
 * Writer per call, and SerializeValue is the step that the walk returns to for items, map entries,
 * members and pointees, counting the depth as it goes. SerializeByKind picks the form from the
 * kind of type; a class is tried as a converted type, an untyped value and an identifier before
 * its fields are written. Whether enumerations go by name comes from a shared flag that each
 * Serialize clears as it starts, so it has to be set again for the next call.
 */
#include <utility>

#include "base/errors.h"
#include "base/guid.h"
#include "base/statics.h"
#include "base/text.h"
#include "base/utf16.h"
#include "engine/scene/describe.h"
#include "services/json/json_converters.h"
#include "services/json/json_escapes.h"
#include "services/json/plain_json.h"

namespace PlainJson {

namespace {

using Base::Type;
using Base::TypeKind;
using Base::Value;

constexpr std::string_view NULL_TEXT = "null";

Base::Static<bool> serializeEnumAsString;

std::string UnitEscape(char32_t unit) {
    return "\\u" + Base::NumberText(static_cast<int>(unit), "x4");
}

std::string SerializeString(std::string_view text) {
    using namespace Escapes;
    std::string json = "\"";
    for (const char32_t character : Base::DecodeUtf8(text)) {
        // The table of short escapes comes first, since a character in it may also lie in the
        // printable range below and would then be written bare.
        if (const std::size_t index = CHARACTERS.find(character); index != std::u32string_view::npos) {
            json += {'\\', static_cast<char>(LETTERS[index])};
        } else if (character >= ' ' && character <= '~') {
            json += static_cast<char>(character);
        } else if (character < Base::Utf16::FIRST_PAIRED) {
            json += UnitEscape(character);
        } else {
            const auto [high, low] = Base::Utf16::SurrogatesOf(character);
            json += UnitEscape(high) + UnitEscape(low);
        }
    }
    return json + '"';
}

std::string Enclosed(char opening, const std::vector<std::string>& entries, char closing) {
    return opening + Base::Join(entries, ",") + closing;
}

std::string SerializeInteger(const Type& type, const void* instance) {
    if (type.Is<char>()) {
        // A char is written as text and not as a number. The length of 1 is given because no
        // terminator follows the byte.
        return SerializeString({static_cast<const char*>(instance), 1});
    }
    // GetInteger returns signed bits for unsigned types too. The largest 64-bit unsigned number
    // arrives as -1, and the cast back makes it 18446744073709551615.
    const std::int64_t bits = type.GetInteger(instance);
    return type.IsSigned() ? Base::NumberText(bits) : Base::NumberText(static_cast<std::uint64_t>(bits));
}

/// A handle is written as the path of its target's object.
std::string SerializeHandle(const Type& type, const void* instance) {
    // An opaque type without handle operations is written as null, as is a target that is neither
    // a component nor a scene object.
    const auto* operations = type.Operations<Engine::RefOperations>();
    const Base::Object* target = operations ? operations->Get(instance) : nullptr;
    if (const auto* component = dynamic_cast<const Engine::Component*>(target)) {
        target = &component->Owner();
    }
    const auto* object = dynamic_cast<const Engine::SceneObject*>(target);
    return object ? SerializeString(object->Path()) : std::string(NULL_TEXT);
}

// Carries the state of one Serialize call. An exception leaves the depth raised, so a Writer must
// not be used again after one.
class Writer {
public:
    explicit Writer(bool isEnumByName) : _isEnumByName(isEnumByName) {}

    // Each value passes through here once per step. A std::optional<std::vector<int>> takes three
    // steps down to a number (the optional, the list, the int) for two levels of text, which is
    // why the limit is twice the document depth. The count also ends the walk of an object that
    // points back to itself.
    std::string SerializeValue(const Type& type, const void* instance) {
        // A pointer or an optional may take a step at each level of the text.
        if (++_depth > 2 * Base::MAX_DOCUMENT_DEPTH) {
            throw Base::InvalidOperationError(type.FullName() + " is nested too deeply, or contains itself.");
        }
        std::string json = SerializeByKind(type, instance);
        --_depth;
        return json;
    }

private:
    // For values whose type is known at compile time, such as those taken out of a Base::Value.
    template <class T>
    std::string SerializeValue(const T& value) {
        return SerializeValue(Base::TypeOf<T>(), &value);
    }

    std::string SerializeByKind(const Type& type, const void* instance) {
        switch (type.Kind()) {
            case TypeKind::Bool:
                return *static_cast<const bool*>(instance) ? "true" : "false";
            case TypeKind::Integer:
                return SerializeInteger(type, instance);
            case TypeKind::Float:
                return Base::NumberText(*static_cast<const float*>(instance));
            case TypeKind::Double:
                return Base::NumberText(*static_cast<const double*>(instance));
            case TypeKind::String:
                return SerializeString(*static_cast<const std::string*>(instance));
            case TypeKind::Enum:
                return SerializeEnum(type, instance);
            case TypeKind::List:
                return SerializeArray(type, instance);
            case TypeKind::Map:
                return SerializeDictionary(type, instance);
            case TypeKind::Optional:
                // An empty optional has a count of 0, so Item is not called and the null address
                // stands for it.
                return SerializeOrNull(
                    {&type.ElementType(), type.Count(instance) ? type.Item(instance, 0) : nullptr});
            case TypeKind::Pointer:
                return SerializeOrNull(type.Pointee(instance));
            case TypeKind::Opaque:
                return SerializeHandle(type, instance);
            case TypeKind::Class:
                break;
        }
        return SerializeOther(type, instance);
    }

    // The type is used only when there is an address, so a null pointer needs no valid type. Going
    // back through SerializeValue makes the pointer or optional count as a step of its own.
    std::string SerializeOrNull(Base::Instance held) {
        return held.address ? SerializeValue(*held.type, held.address) : std::string(NULL_TEXT);
    }

    // By name, a number that matches no member is written as a quoted number, such as "7". By
    // number, the enumeration must be four bytes wide, or this throws; the width does not matter
    // for names.
    std::string SerializeEnum(const Type& type, const void* instance) const {
        const std::int64_t number = type.GetInteger(instance);
        if (_isEnumByName) {
            const Base::EnumMember* member = type.FindEnumMember(number);
            return SerializeString(member ? member->name : Base::NumberText(number));
        }
        if (type.ByteSize() != sizeof(std::int32_t)) {
            throw Base::InvalidCastError(type.FullName() + " is not based on a 32-bit integer.");
        }
        return Base::NumberText(number);
    }

    std::string SerializeArray(const Type& type, const void* list) {
        std::vector<std::string> items;
        for (std::size_t index = 0; index < type.Count(list); ++index) {
            items.push_back(SerializeValue(type.ElementType(), type.Item(list, index)));
        }
        return Enclosed('[', items, ']');
    }

    // Keys take the same path as values, so the key type decides how they look. An entry with a
    // null value is kept, unlike a null member of a class.
    std::string SerializeDictionary(const Type& type, const void* map) {
        std::vector<std::string> entries;
        type.ForEachEntry(map, [&](const void* key, void* value) {
            entries.push_back(SerializeValue(type.KeyType(), key) + ':' +
                              SerializeValue(type.ElementType(), value));
        });
        return Enclosed('{', entries, '}');
    }

    std::string SerializeOther(const Type& type, const void* instance) {
        // A converter is looked up before the built-in cases, so it can replace how a class is
        // written. Lists, maps, enumerations and the other kinds never get here. The converter
        // returns a Base::Value, which is then written as untyped data.
        if (const JSONCustomConverter* converter = Json::FindConverter(type)) {
            return SerializeUntyped(converter->Serialize(instance));
        }
        if (type.Is<Value>()) {
            return SerializeUntyped(*static_cast<const Value*>(instance));
        }
        if (type.Is<Base::Guid>()) {
            return SerializeString(static_cast<const Base::Guid*>(instance)->ToString());
        }
        return SerializeClass(type, instance);
    }

    std::string SerializeClass(const Type& type, const void* instance) {
        std::vector<std::string> members;
        for (const Base::Field& field : type.Fields()) {
            if (field.IsProperty()) {
                continue;
            }
            // Address takes a non-const pointer, hence the cast; the field is just read.
            const std::string value =
                SerializeValue(field.ValueType(), field.Address(const_cast<void*>(instance)));
            // Comparing the finished text covers empty optionals, null pointers and handles
            // without a target alike. A string that holds the word null is not caught, because its
            // text includes the quotes.
            if (value != NULL_TEXT) {
                members.push_back(SerializeString(field.Name()) + ':' + value);
            }
        }
        return Enclosed('{', members, '}');
    }

    // Writes a value by the kind it holds at run time. Nested items and members go back through
    // SerializeValue, so untyped data is held to the same depth limit.
    std::string SerializeUntyped(const Value& value) {
        std::vector<std::string> entries;
        switch (value.GetKind()) {
            case Value::Kind::Float:
                return SerializeValue(value.AsFloat());
            case Value::Kind::Double:
                return SerializeValue(value.AsDouble());
            case Value::Kind::String:
                return SerializeString(value.AsString());
            case Value::Kind::DateTime:
                return SerializeValue(value.AsDateTime());
            case Value::Kind::Array:
                return SerializeValue(value.Items());
            case Value::Kind::Object:
                // No member is left out here, not even a null one.
                for (const auto& [name, member] : value.Members()) {
                    entries.push_back(SerializeString(name) + ':' + SerializeValue(member));
                }
                return Enclosed('{', entries, '}');
            default:
                return Base::ToJson(value);
        }
    }

    bool _isEnumByName;
    int _depth = 0;
};

}  // namespace

bool JSONSerializer::SerializeEnumAsString() {
    return *serializeEnumAsString;
}

void JSONSerializer::SetSerializeEnumAsString(bool isByName) {
    *serializeEnumAsString = isByName;
}

std::string JSONSerializer::Serialize(const Type& type, const void* instance) {
    // The flag is read and cleared before any writing, so it does not stay set when the writing
    // throws, and a Serialize call made by a converter starts from false.
    return Writer(std::exchange(*serializeEnumAsString, false)).SerializeValue(type, instance);
}

}  // namespace PlainJson

/*
 * Stores values whose type is chosen at run time, and compares and copies fields by way of JSON
 * text. SerializedValue has one field per supported type and uses parameterType to select among
 * them. JSONSerializedValue keeps a live object beside its text, and a flag says which of the two
 * is newer, so that text is parsed at first use and written again when it is asked for.
 * SerializeUtility finds data members through type descriptors and a process-wide list of marks;
 * DiffFields turns differences into SerializedField records, which ApplyValue can write into
 * another object.
 */
#include "services/json/serialized_values.h"

#include <algorithm>
#include <map>

#include "base/errors.h"
#include "engine/scene/describe.h"
#include "services/custom_debug.h"
#include "services/json/plain_json.h"

namespace Serialization {

namespace {

/// Shows the visitor the field that the value's type selects, if there is one.
template <class Holder, class Visit>
void VisitSelected(Holder& holder, Visit visit) {
    // The visitor gets a reference to the field itself, so Value can read and Assign can write
    // through the same switch. The types from Vector4 on, and a parameterType that was never set,
    // call no visitor.
    switch (holder.parameterType) {
        case SerializedType::Boolean:
            return visit(holder.boolValue);
        case SerializedType::Integer:
            return visit(holder.intValue);
        case SerializedType::Float:
            return visit(holder.floatValue);
        case SerializedType::String:
            return visit(holder.stringValue);
        case SerializedType::ObjectReference:
            return visit(holder.objectValue);
        case SerializedType::Vector2:
            return visit(holder.vector2Value);
        case SerializedType::Vector3:
            return visit(holder.vector3Value);
        default:
            return;
    }
}

struct FieldMark {
    const Base::Type* type;
    std::string name;
    std::type_index attribute;
};

/// Like the type descriptors, these last for the whole process.
std::vector<FieldMark>& Marks() {
    static std::vector<FieldMark> marks;
    return marks;
}

// A mark counts for the type it was made on and for types derived from it. The attribute and the
// name have to match exactly.
bool IsMarked(const Base::Type& type, std::string_view name, std::type_index attribute) {
    return std::any_of(Marks().begin(), Marks().end(), [&](const FieldMark& mark) {
        return mark.attribute == attribute && mark.name == name && type.IsA(*mark.type);
    });
}

std::string JsonOf(const Base::Instance& value) {
    return PlainJson::JSONSerializer::Serialize(*value.type, value.address);
}

}  // namespace

// The value fields are described whether selected or not, so parameterType has to be stored with
// them to tell which one counts.
void SerializedValue::Describe(Base::TypeBuilder<SerializedValue>& type) {
    type.Field("boolValue", &SerializedValue::boolValue)
        .Field("intValue", &SerializedValue::intValue)
        .Field("floatValue", &SerializedValue::floatValue)
        .Field("stringValue", &SerializedValue::stringValue)
        .Field("objectValue", &SerializedValue::objectValue)
        .Field("vector2Value", &SerializedValue::vector2Value)
        .Field("vector3Value", &SerializedValue::vector3Value)
        .Field("parameterType", &SerializedValue::parameterType)
        .Field("parameterName", &SerializedValue::parameterName);
}

SerializedValue::SerializedValue(const Base::Type& pType, std::string name) : parameterName(std::move(name)) {
    SetParameterType(pType);
}

// Selects a field without touching the contents of any. An unsupported type throws before
// parameterType changes, so the earlier choice stays.
void SerializedValue::SetParameterType(const Base::Type& pType) {
    static const std::map<std::type_index, SerializedType> typeDict = {
        {typeid(bool), SerializedType::Boolean},
        {typeid(int), SerializedType::Integer},
        {typeid(float), SerializedType::Float},
        {typeid(std::string), SerializedType::String},
        {typeid(objectValue), SerializedType::ObjectReference},
        {typeid(Engine::Vector2), SerializedType::Vector2},
        {typeid(Engine::Vector3), SerializedType::Vector3},
    };
    // Enumerations share the int entry, matching SetValue, which casts them to int. Value
    // therefore gives back an int for them.
    const auto found = typeDict.find(pType.Kind() == Base::TypeKind::Enum ? typeid(int) : pType.Index());
    if (found == typeDict.end()) {
        throw Base::KeyNotFoundError("A SerializedValue cannot hold a " + pType.FullName() + ".");
    }
    parameterType = found->second;
}

std::any SerializedValue::Value() const {
    std::any value;
    VisitSelected(*this, [&](const auto& field) { value = field; });
    return value;
}

// The type must match exactly, with no conversion: an int given to a Float value throws. When no
// field is selected, nothing is stored and nothing is thrown.
void SerializedValue::Assign(const std::any& value) {
    VisitSelected(*this, [&]<class T>(T& field) {
        if (value.type() != typeid(T)) {
            throw Base::InvalidCastError("\"" + parameterName + "\" holds a value of another type.");
        }
        field = std::any_cast<T>(value);
    });
}

void JSONSerializedValue::Describe(Base::TypeBuilder<JSONSerializedValue>& type) {
    using Self = JSONSerializedValue;
    // Writes the text anew before returning it, because a caller may have changed the object
    // through the pointer that Value returns.
    const auto getJson = [](Self& self) {
        self.OnBeforeSerialize();
        return self._json;
    };
    // Parsing waits for the first use, since "type" may be filled in after "json" and decides how
    // the text is read.
    const auto setJson = [](Self& self, std::string json) {
        self._json = std::move(json);
        self._isUnread = true;
    };
    type.Field("type", &Self::_type).Property("json", getJson, setJson);
}

void JSONSerializedValue::Hold(const Base::Type& type, std::shared_ptr<void> value) {
    _valueType = &type;
    _value = std::move(value);
    _type = type.FullName();
    // The flag has to be cleared before the call below, which would otherwise skip the writing and
    // leave the old text.
    _isUnread = false;
    OnBeforeSerialize();
}

void JSONSerializedValue::OnBeforeSerialize() {
    // While new text is unread, the object is older than the text and must not overwrite it.
    if (_value && !_isUnread) {
        _json = JsonOf({_valueType, _value.get()});
    }
}

void JSONSerializedValue::OnAfterDeserialize() {
    // The flag is cleared before parsing, so a text that makes the reader throw is tried once and
    // not at each call.
    if (!std::exchange(_isUnread, false) || _json.empty()) {
        return;
    }
    const Base::Type* named = Base::Type::Find(_type);
    const Base::Type& type = named ? *named : Base::TypeOf<Base::Value>();
    _value = PlainJson::JsonConvert::DeserializeObject(_json, type);
    if (_value) {
        // Sets the type that goes with the new object and rewrites the text from it, so the stored
        // JSON takes the writer's compact form.
        Hold(type, _value);
    }
}

void SerializedField::Describe(Base::TypeBuilder<SerializedField>& type) {
    type.Field("field", &SerializedField::field).Field("jsonValue", &SerializedField::jsonValue);
}

void SerializedField::ApplyValue(Base::Object* obj) const {
    if (!obj) {
        return;
    }
    const Base::Instance instance = Base::InstanceOf(*obj);
    // The lookup uses the object's own descriptor and finds data members but no properties. Parse
    // writes straight into the field's memory inside the object.
    if (const Base::Field* found = SerializeUtility::GetDeepField(*instance.type, field)) {
        PlainJson::JSONParser::Parse(jsonValue, found->ValueType(), found->Address(instance.address));
    }
}

namespace SerializeUtility {

void MarkField(const Base::Type& type, std::string name, std::type_index attribute) {
    // A mark inherited from a base class counts as well, so marking the same field again through a
    // derived class adds nothing.
    if (!IsMarked(type, name, attribute)) {
        Marks().push_back({&type, std::move(name), attribute});
    }
}

// The search starts with the class's own fields, so one that shares its name with a base's field
// is the one found.
const Base::Field* GetDeepField(const Base::Type& type, std::string_view name) {
    for (const Base::Field* field : GetDeepFields(type)) {
        if (field->Name() == name) {
            return field;
        }
    }
    return nullptr;
}

std::vector<const Base::Field*> GetDeepFields(const Base::Type& type) {
    const auto countDataMembers = [](const Base::Type* level) -> std::size_t {
        return level ? std::ranges::count(level->Fields(), false, &Base::Field::IsProperty) : 0;
    };
    // The descriptor lists data members first, from the root class down.
    std::vector<const Base::Field*> fields;
    // Each level owns the stretch of the list between its parent's count and its own. With two
    // data members in the base and three more in the class, the class adds indexes 2 to 4 and the
    // base then adds 0 and 1. A root has no parent, which counts as 0.
    for (const Base::Type* level = &type; level; level = level->Parent()) {
        for (std::size_t index = countDataMembers(level->Parent()); index < countDataMembers(level);
             ++index) {
            fields.push_back(&type.Fields()[index]);
        }
    }
    return fields;
}

// The addresses found point into the object, so they must not be used after it is gone.
NamedFields FindFields(const Base::Object& engineObject, std::type_index attribute) {
    const Base::Instance instance = Base::InstanceOf(engineObject);
    NamedFields found;
    for (const Base::Field* field : GetDeepFields(*instance.type)) {
        if (IsMarked(*instance.type, field->Name(), attribute)) {
            found.push_back({field->Name(), {&field->ValueType(), field->Address(instance.address)}});
        }
    }
    return found;
}

std::vector<SerializedField> DiffFields(const Base::Object& original, const Base::Object& instance,
                                        std::type_index attribute) {
    const NamedFields originals = FindFields(original, attribute);
    std::vector<SerializedField> differences;
    for (const auto& [name, value] : FindFields(instance, attribute)) {
        const auto before = std::ranges::find(originals, name, &NamedFields::value_type::first);
        // Values are compared as JSON text, so any described type can be compared, and handles are
        // equal when their paths are. A field that the original does not have is skipped.
        if (const std::string json = JsonOf(value);
            before != originals.end() && json != JsonOf(before->second)) {
            CustomDebug::Log(name + " : " + json);
            differences.push_back({name, json});
        }
    }
    return differences;
}

}  // namespace SerializeUtility

}  // namespace Serialization

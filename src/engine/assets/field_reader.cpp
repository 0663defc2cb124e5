/*
 * Fills the described fields of components and assets from authored data. Components enter through
 * `ReadComponentFields` and assets through `ReadAsset`; both end in `ReadMembers`, which checks
 * each key against the type and lets a serializer convert the value. That serializer carries the
 * converters for vectors, colours, curves, asset pointers and scene references. Reading can
 * recurse, since an asset pointer may hold a whole asset written inline. The owning object travels
 * along as the starting point for scene references and is null while an asset is read.
 */
#include "engine/assets/field_reader.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "base/serializer.h"
#include "engine/assets/resources.h"
#include "engine/math/curve.h"
#include "engine/math/rect.h"
#include "engine/scene/describe.h"

namespace Engine {

namespace {

using Base::Type;
using Base::Value;

/// At least `fewest` numbers and at most `most`; the others are `filler`.
std::array<float, 4> ReadNumbers(const Value& value, std::size_t fewest, std::size_t most, float filler = 0) {
    // The result has four slots, so `most` must not exceed 4, or the copy below would run past the
    // end. With a filler of 0, [5, 6] gives 5, 6, 0, 0.
    if (!value.IsArray() || value.Size() < fewest || value.Size() > most) {
        throw Base::FormatError("expected an array of " + std::to_string(most) + " numbers");
    }
    std::array<float, 4> numbers;
    numbers.fill(filler);
    std::ranges::transform(value.Items(), numbers.begin(), &Value::AsFloat);
    return numbers;
}

template <class T>
T ReadFour(const Value& value) {
    const auto [a, b, c, d] = ReadNumbers(value, 4, 4);
    return {a, b, c, d};
}

Curve NamedCurve(const std::string& name) {
    static constexpr struct {
        const char* name;
        float startSlope, endSlope;
    } CURVES[] = {
        {"linear", 1, 1}, {"easeIn", 0, 2}, {"easeOut", 2, 0}, {"easeInOut", 0, 0}, {"overshoot", 4.7f, 0}};
    for (const auto& [known, start, end] : CURVES) {
        if (name == known) {
            // Runs from value 0 at time 0 to value 1 at time 1, with each key using one slope on
            // both sides. "easeIn" leaves at slope 0 and arrives at slope 2.
            return Curve({{0, 0, start, start}, {1, 1, end, end}});
        }
    }
    throw Base::FormatError("there is no curve \"" + name + "\"");
}

Curve ReadCurve(const Value& value) {
    if (value.IsString()) {
        return NamedCurve(value.AsString());
    }
    std::vector<Keyframe> keys;
    for (const Value& key : value.Items()) {
        const auto [time, level, inSlope, outSlope] = ReadNumbers(key, 2, 4);
        // A key is a time and a value, then optionally the incoming and outgoing slope. A single
        // slope serves both sides: [0, 1, 2] gets 2 and 2, where the filler would have made the
        // outgoing one 0.
        keys.push_back({time, level, inSlope, key.Size() == 3 ? inSlope : outSlope});
    }
    for (std::size_t i = 1; i < keys.size(); ++i) {
        // Equal times are refused too, which keeps the division below from dividing by zero.
        if (keys[i].time <= keys[i - 1].time) {
            throw Base::FormatError("a curve's keys must be in order of time");
        }
        const float slope = (keys[i].value - keys[i - 1].value) / (keys[i].time - keys[i - 1].time);
        // A key written with two numbers takes the slope of the straight line to its neighbour:
        // between [0, 0] and [2, 1] that is 0.5. The written length is checked, not the tangent,
        // because a slope of 0 may be intended. The first key's incoming and the last key's
        // outgoing slope have no neighbour and stay at 0 unless given.
        keys[i - 1].outTangent = value[i - 1].Size() == 2 ? slope : keys[i - 1].outTangent;
        keys[i].inTangent = value[i].Size() == 2 ? slope : keys[i].inTangent;
    }
    return Curve(std::move(keys));
}

/// The shallowest object of that name, from `top` down; null for none.
SceneObject* FindBelow(SceneObject& top, std::string_view name) {
    // Searches level by level, so the match nearest the top wins, and duplicates further down do
    // not matter. Two matches on the same level are an error, because neither is nearer.
    std::vector<SceneObject*> level{&top};
    while (!level.empty()) {
        std::vector<SceneObject*> children;
        for (const SceneObject* parent : level) {
            for (const auto& child : parent->Children()) {
                children.push_back(child.get());
            }
        }
        const auto matches = std::ranges::count(children, name, &SceneObject::Name);
        if (matches > 1) {
            throw Base::FormatError("several objects are named \"" + std::string(name) + "\"; give a path");
        }
        if (matches == 1) {
            return *std::ranges::find(children, name, &SceneObject::Name);
        }
        level = std::move(children);
    }
    // `top` is compared last, so any descendant of the same name is preferred to it.
    return top.Name() == name ? &top : nullptr;
}

SceneObject* FollowPath(SceneObject& owner, std::string_view path) {
    SceneObject* reached = &owner;
    // For "A/B" the steps start at 0 and 2; the next start, 4, is past the size of 3 and ends the
    // loop. A step that finds nothing ends it as well, with null.
    for (std::size_t start = 0; reached && start <= path.size();) {
        // Without a further slash `find` gives `npos`, and the length is then still large enough
        // for `substr` to take the whole rest.
        const std::string_view name = path.substr(start, path.find('/', start) - start);
        if (name == "." || name == "..") {
            reached = name == "." ? reached : reached->Parent();
        } else if (start > 0) {
            // Only a path's first step is searched for widely; later names are looked up from the
            // object reached so far. In "../Panel/Icon" the first step goes to the parent, so
            // "Panel" is already looked up this way.
            const Ref<Transform> child = reached->GetTransform().Find(name);
            reached = child ? &child->Owner() : nullptr;
        } else {
            reached = nullptr;
            // Tries the owner's subtree first and then that of each ancestor in turn, so the
            // closest relative of that name is found.
            for (SceneObject* top = &owner; top && !reached; top = top->Parent()) {
                reached = FindBelow(*top, name);
            }
        }
        start += name.size() + 1;
    }
    return reached;
}

void ReadRef(const Value& value, const RefOperations& operations, void* ref, SceneObject* owner) {
    // Cleared first, so a null value empties the reference and a failed read does not leave the
    // earlier target in place.
    operations.Clear(ref);
    if (value.IsNull()) {
        return;
    }
    const std::string& path = value.AsString();
    // A leading '@' names a template to load; anything else is a path from the owner. Assets have
    // no owner, so there only '@' references can succeed.
    SceneObject* const target = path.starts_with('@') ? Resources::LoadTemplate(path.substr(1)).Get()
                                : owner               ? FollowPath(*owner, path)
                                                      : nullptr;
    if (!target) {
        throw Base::FormatError("\"" + path + "\" leads nowhere");
    }
    const auto take = [&](const auto& component) {
        return operations.Set(ref, *component, component->GetLifetime());
    };
    // The object itself is offered first, then its components in order; the first one that `Set`
    // accepts ends the search.
    if (!take(target) && std::ranges::none_of(target->Components(), take)) {
        throw Base::FormatError("\"" + path + "\" has no " + Type::Of(operations.Target()).Name());
    }
}

// Declared ahead because the two call each other: reading members may make an inline asset, and
// making an asset reads its members.
void ReadMembers(const Value& description, Base::Object& object, SceneObject* owner);

std::shared_ptr<Asset> MakeAsset(const Value& description, const Type& type, std::string name) {
    const auto asset =
        type.IsObject() ? std::dynamic_pointer_cast<Asset>(type.CreateSharedObject()) : nullptr;
    if (!asset) {
        throw Base::FormatError(type.FullName() + " is no asset");
    }
    asset->SetName(std::move(name));
    ReadMembers(description, *asset, nullptr);
    // Nothing else holds the asset yet, so if this throws, the half-made object is simply
    // destroyed.
    asset->HandleLoad();
    return asset;
}

void ReadAssetPointer(const Value& value, const Type& type, void* pointer) {
    const Type& wanted = type.ElementType();
    std::shared_ptr<Asset> asset;
    if (value.IsString()) {
        asset = Resources::LoadAsset(value.AsString());
        if (!asset || !wanted.IsInstance(*asset)) {
            throw Base::FormatError("there is no " + wanted.Name() + " \"" + value.AsString() + "\"");
        }
    } else if (!value.IsNull()) {
        // An inline asset may name a more specific type; without one, the type that the field
        // points to is made. It has no file and so gets an empty name.
        asset = MakeAsset(value, value.Has("type") ? FindAuthoredType(value["type"].TextOr()) : wanted, {});
    }
    type.SetPointee(pointer, asset);
}

bool IsAssetPointer(const Type& type) {
    return type.Kind() == Base::TypeKind::Pointer && type.ElementType().IsA(Base::TypeOf<Asset>());
}

Base::Serializer MakeSerializer(SceneObject* owner) {
    using Base::Converter;
    // Built once, as these converters do not depend on the owner; the one for references captures
    // it and is added on each call. `ReadVector3` is wrapped in a lambda because a function
    // pointer would lose its default argument.
    static const std::vector<Converter> PLAIN_CONVERTERS = {
        Converter::For<Vector2>(nullptr, ReadVector2),
        Converter::For<Vector3>(nullptr, [](const Value& value) { return ReadVector3(value); }),
        Converter::For<Vector4>(nullptr, ReadFour<Vector4>),
        Converter::For<Quaternion>(nullptr,
                                   [](const Value& value) { return Quaternion::Euler(ReadVector3(value)); }),
        Converter::For<Rect>(nullptr, ReadFour<Rect>),
        Converter::For<Color>(nullptr, ReadColor),
        Converter::For<Color32>(nullptr, [](const Value& value) { return Color32::From(ReadColor(value)); }),
        Converter::For<Curve>(nullptr, ReadCurve),
        {IsAssetPointer, nullptr, ReadAssetPointer},
    };
    Base::SerializerSettings settings{PLAIN_CONVERTERS, true, true};
    settings.converters.push_back(
        {[](const Type& type) { return type.Operations<RefOperations>() != nullptr; }, nullptr,
         [owner](const Value& value, const Type& type, void* ref) {
             ReadRef(value, *type.Operations<RefOperations>(), ref, owner);
         }});
    return Base::Serializer(std::move(settings));
}

void ReadMembers(const Value& description, Base::Object& object, SceneObject* owner) {
    const Base::Serializer serializer = MakeSerializer(owner);
    const Base::Instance instance = Base::InstanceOf(object);
    for (const auto& [name, value] : description.Members()) {
        // "type" has already served to choose the class. "enabled" is passed over for components
        // only; in an asset it has to be a real field.
        if (name == "type" || (owner && name == "enabled")) {
            continue;
        }
        // Refusing unknown keys makes a misspelt name an error, where it would otherwise leave the
        // field at its default unnoticed.
        if (!instance.type->FindField(name)) {
            throw Base::FormatError(instance.type->Name() + " has no field \"" + name + "\"");
        }
        serializer.ReadMember(name, value, *instance.type, instance.address);
    }
}

}  // namespace

Vector2 ReadVector2(const Value& value) {
    const auto numbers = ReadNumbers(value, 2, 2);
    return {numbers[0], numbers[1]};
}

// [1, 2] with a `missingZ` of 5 gives (1, 2, 5).
Vector3 ReadVector3(const Value& value, float missingZ) {
    const auto numbers = ReadNumbers(value, 2, 3, missingZ);
    return {numbers[0], numbers[1], numbers[2]};
}

Color ReadColor(const Value& value) {
    if (!value.IsString()) {
        // Alpha may be left out and is then 1, so [1, 0, 0] is an opaque red.
        const auto [r, g, b, a] = ReadNumbers(value, 3, 4, 1);
        return {r, g, b, a};
    }
    const std::string& text = value.AsString();
    // "#ff8000" becomes "#ff8000ff", which is read as 0xff8000ff and split from the top byte down:
    // red ff, green 80, blue 00, alpha ff.
    const std::string digits = text.size() == 7 ? text + "ff" : text;
    const char* const end = digits.data() + digits.size();
    std::uint32_t bits = 0;
    // The length is tested first, so the characters looked at afterwards exist. `from_chars` stops
    // at the first character that is no hex digit, so reaching `end` proves all eight; they fit 32
    // bits exactly.
    if (digits.size() != 9 || digits[0] != '#' || std::from_chars(&digits[1], end, bits, 16).ptr != end) {
        throw Base::FormatError("\"" + text + "\" is no colour; write \"#rrggbb\" or \"#rrggbbaa\"");
    }
    const auto channel = [bits](int shift) { return static_cast<std::uint8_t>(bits >> shift); };
    return Color32{channel(24), channel(16), channel(8), channel(0)}.ToColor();
}

const Type& FindAuthoredType(const std::string& fullName) {
    const Type* type = Type::Find(fullName);
    if (!type) {
        throw Base::FormatError("no type is registered as \"" + fullName + "\"");
    }
    return *type;
}

void ReadComponentFields(const Value& description, Component& component) {
    // The component's own object is where its references start, so "." means the object it sits
    // on.
    ReadMembers(description, component, &component.Owner());
}

std::shared_ptr<Asset> ReadAsset(const Value& description, std::string name) {
    // There is no field here to supply a type, so unlike an inline asset the description has to
    // name one.
    return MakeAsset(description, FindAuthoredType(description["type"].TextOr()), std::move(name));
}

}  // namespace Engine

/*
 * Turns date-times, animation curves, their keys and records of floats into JSON objects and back.
 * FindConverter looks up a converter by type; the shared base then casts the untyped instance
 * pointer, adds the type tag where one is called for, and leaves the members to Write and Read of
 * the derived class. The curve converter hands each key to a key converter of its own. No
 * converter changes after construction, so one set of them serves all calls.
 */
#include "services/json/json_converters.h"

#include "base/errors.h"
#include "engine/math/color.h"
#include "engine/math/curve.h"
#include "engine/math/quaternion.h"
#include "engine/math/rect.h"

namespace PlainJson {

namespace {

using Base::Value;

// Joins the untyped interface to typed code. The casts below hold as long as the caller passes an
// instance of T, so the converter must first have been matched to the instance's type.
template <class T>
class TypedConverter : public JSONCustomConverter {
public:
    explicit TypedConverter(std::string_view name) : _name(name) {}

    bool IsCanBeDeserialized(std::string_view type) const final { return type == _name; }
    bool IsCanBeDeserialized(const Base::Type& type) const final { return type.Is<T>(); }

    Value Serialize(const void* instance) const final {
        Value object = Value::Object();
        if (IsTagged()) {
            object.Set(TYPE_MEMBER, _name);
        }
        Write(*static_cast<const T*>(instance), object);
        return object;
    }

    // Read builds a whole T before the assignment, so a throw while reading leaves the instance as
    // it was.
    void Deserialize(const Value& obj, void* instance) const final { *static_cast<T*>(instance) = Read(obj); }

private:
    virtual void Write(const T& value, Value& object) const = 0;
    virtual T Read(const Value& object) const = 0;

    // A view, not a copy: the name must outlive the converter, as the string literals passed in
    // below do.
    std::string_view _name;
};

class JSONDateTimeConverter final : public TypedConverter<Base::DateTime> {
public:
    JSONDateTimeConverter() : TypedConverter("DateTime") {}

    bool IsTagged() const override { return true; }

private:
    void Write(const Base::DateTime& time, Value& object) const override {
        // Times are stored in UTC to the whole second, and any fraction is lost. Where local time
        // is two hours ahead, 14:00:05 is written as 12:00:05 with a Z.
        object.Set("iso", time.ToUniversalTime().ToString("yyyy-MM-dd'T'HH:mm:ss'Z'"));
    }

    Base::DateTime Read(const Value& object) const override {
        const Base::DateTime time = Base::DateTime::Parse(object["iso"].AsString());
        // Undoes the shift to UTC. A parsed time of another kind is returned as it stands.
        return time.Kind() == Base::DateTimeKind::Utc ? time.ToLocalTime() : time;
    }
};

class JSONKeyFrameConverter final : public TypedConverter<Engine::Keyframe> {
public:
    JSONKeyFrameConverter() : TypedConverter("Keyframe") {}

private:
    void Write(const Engine::Keyframe& key, Value& object) const override {
        // Replaces the object that Serialize made instead of adding to it. That loses nothing, as
        // this converter is untagged; a tag would be wiped here.
        object = Value::Object({{"inTangent", key.inTangent},
                                {"outTangent", key.outTangent},
                                {"inWeight", key.inWeight},
                                {"outWeight", key.outWeight},
                                {"weightedMode", static_cast<int>(key.weightedMode)},
                                {"time", key.time},
                                {"value", key.value}});
    }

    Engine::Keyframe Read(const Value& object) const override {
        return {.time = object["time"].AsFloat(),
                .value = object["value"].AsFloat(),
                .inTangent = object["inTangent"].AsFloat(),
                .outTangent = object["outTangent"].AsFloat(),
                .inWeight = object["inWeight"].AsFloat(),
                .outWeight = object["outWeight"].AsFloat(),
                .weightedMode = static_cast<Engine::WeightedMode>(object["weightedMode"].AsInt())};
    }
};

class JSONAnimationCurveConverter final : public TypedConverter<Engine::Curve> {
public:
    JSONAnimationCurveConverter() : TypedConverter("AnimationCurve") {}

    bool IsTagged() const override { return true; }

private:
    void Write(const Engine::Curve& curve, Value& object) const override {
        Value keys = Value::Array();
        for (const Engine::Keyframe& key : curve.Keys()) {
            // Keys are nested as plain objects without a tag; the curve around them carries one.
            keys.Add(_keyConverter.Serialize(&key));
        }
        object.Set("keys", std::move(keys));
    }

    Engine::Curve Read(const Value& object) const override {
        Engine::Curve curve;
        for (const Value& item : object["keys"].Items()) {
            Engine::Keyframe key;
            _keyConverter.Deserialize(item, &key);
            curve.AddKey(key);
        }
        return curve;
    }

    JSONKeyFrameConverter _keyConverter;
};

/// For a record of nothing but floats, which reads like a described class: a missing member keeps its
/// default.
template <class T>
class FloatRecordConverter final : public TypedConverter<T> {
public:
    using Members = std::vector<std::pair<const char*, float T::*>>;

    FloatRecordConverter(std::string_view name, Members members)
        : TypedConverter<T>(name), _members(std::move(members)) {}

private:
    void Write(const T& record, Value& object) const override {
        for (const auto& [name, member] : _members) {
            object.Set(name, record.*member);
        }
    }

    T Read(const Value& object) const override {
        T record;
        for (const auto& [name, member] : _members) {
            // A member of another kind, such as text, is passed over in the same way as a missing
            // one.
            if (const Value& number = object[std::string_view(name)]; number.IsNumber()) {
                record.*member = number.AsFloat();
            }
        }
        return record;
    }

    Members _members;
};

}  // namespace

const JSONCustomConverter* Json::FindConverter(const Base::Type& type) {
    using namespace Engine;
    // Function-local statics are built once, on the first call, and live until the program ends,
    // so callers may keep the returned pointer and must not delete it.
    static const JSONDateTimeConverter dateTime;
    static const JSONAnimationCurveConverter curve;
    static const JSONKeyFrameConverter key;
    static const FloatRecordConverter<Vector2> vector2("Vector2", {{"x", &Vector2::x}, {"y", &Vector2::y}});
    static const FloatRecordConverter<Vector3> vector3(
        "Vector3", {{"x", &Vector3::x}, {"y", &Vector3::y}, {"z", &Vector3::z}});
    static const FloatRecordConverter<Vector4> vector4(
        "Vector4", {{"x", &Vector4::x}, {"y", &Vector4::y}, {"z", &Vector4::z}, {"w", &Vector4::w}});
    static const FloatRecordConverter<Quaternion> rotation(
        "Quaternion",
        {{"x", &Quaternion::x}, {"y", &Quaternion::y}, {"z", &Quaternion::z}, {"w", &Quaternion::w}});
    static const FloatRecordConverter<Color> color(
        "Color", {{"r", &Color::r}, {"g", &Color::g}, {"b", &Color::b}, {"a", &Color::a}});
    static const FloatRecordConverter<Rect> rect(
        "Rect", {{"x", &Rect::x}, {"y", &Rect::y}, {"width", &Rect::width}, {"height", &Rect::height}});
    // A converter defined above is found only once it is listed here.
    static const JSONCustomConverter* const converters[] = {&dateTime, &curve,    &key,   &vector2, &vector3,
                                                            &vector4,  &rotation, &color, &rect};

    for (const JSONCustomConverter* converter : converters) {
        if (converter->IsCanBeDeserialized(type)) {
            return converter;
        }
    }
    return nullptr;
}

}  // namespace PlainJson

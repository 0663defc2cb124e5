#include "framework/storage/serializers.h"

#include <algorithm>

#include "base/digests.h"
#include "base/text.h"
#include "base/type.h"
#include "engine/core/log.h"
#include "engine/math/color.h"
#include "framework/helpers/stream_use.h"

namespace Quorin::Serializers {

using Helpers::ReadAndClose;
using Helpers::UseAndClose;

Base::Converter JsonConverters::EngineColorConverter() {
    return Base::Converter::For<Engine::Color>(
        [](const Engine::Color& color) {
            return Base::Value::Object({{"r", color.r}, {"g", color.g}, {"b", color.b}, {"a", color.a}});
        },
        [](const Base::Value& value) {
            return Engine::Color{value["r"].AsFloat(), value["g"].AsFloat(), value["b"].AsFloat(),
                                 value["a"].AsFloat()};
        });
}

Base::Serializer LibJsonSerializerBase::CreateDefaultSerializer(
    const Base::SerializerSettings* settings) const {
    Base::SerializerSettings chosen = settings ? *settings : SerializerSettings;
    chosen.converters.push_back(JsonConverters::EngineColorConverter());
    return Base::Serializer(std::move(chosen));
}

Base::Value LibJsonSerializerBase::ToDocument(const Base::Object& value) const {
    Base::Value document = CreateDefaultSerializer().WriteObject(value);
    if (dynamic_cast<const IOmitsNullMembers*>(&value)) {
        std::erase_if(document.Members(),
                      [](const Base::Value::Member& member) { return member.value.IsNull(); });
    }
    return document;
}

void LibJsonSerializer::Serialize(Base::Stream& stream, const Base::Object& value) const {
    UseAndClose(stream, [&] { stream.Write(Serialize(value)); });
}

std::shared_ptr<Base::Object> LibJsonSerializer::Deserialize(Base::Stream& stream,
                                                             const Base::Type& type) const {
    return Deserialize(Base::TextOf(ReadAndClose(stream)), type);
}

std::string LibJsonSerializer::Serialize(const Base::Object& value) const {
    return Base::ToJson(ToDocument(value));
}

std::shared_ptr<Base::Object> LibJsonSerializer::Deserialize(std::string_view value,
                                                             const Base::Type& type) const {
    return CreateDefaultSerializer().ReadObject(Base::Serializer::ParseText(value), type);
}

void LibBsonSerializer::Serialize(Base::Stream& stream, const Base::Object& value) const {
    UseAndClose(stream, [&] { stream.Write(Base::ToBson(ToDocument(value))); });
}

std::shared_ptr<Base::Object> LibBsonSerializer::Deserialize(Base::Stream& stream,
                                                             const Base::Type& type) const {
    std::vector<std::string> clamped;
    const Base::Value document = Base::ParseBson(ReadAndClose(stream), &clamped);
    RequireMemberOf(type, document);
    for (const std::string& note : clamped) {
        Engine::Log::Warning(type.FullName() + ": " + note);
    }
    return CreateDefaultSerializer().ReadObject(document, type);
}

std::string LibBsonSerializer::Serialize(const Base::Object& value) const {
    return Base::ToBase64(Base::ToBson(ToDocument(value)));
}

std::shared_ptr<Base::Object> LibBsonSerializer::Deserialize(std::string_view value,
                                                             const Base::Type& type) const {
    Base::MemoryStream stream(Base::FromBase64(value));
    return Deserialize(stream, type);
}

void LibBsonSerializer::RequireMemberOf(const Base::Type& type, const Base::Value& document) {
    const auto isMember = [&](const Base::Value::Member& member) {
        return std::ranges::any_of(type.Fields(), [&](const Base::Field& field) {
            return Base::EqualsIgnoringCase(field.Name(), member.name);
        });
    };
    // Most, so that another program's document that shares a name or two is not taken for one.
    const auto members = std::ranges::count_if(document.Members(), isMember);
    if (!type.Fields().empty() && members * 2 <= std::ssize(document.Members())) {
        throw Base::FormatError("The document is not a " + type.FullName() +
                                ": most of its members are not " + "the type's.");
    }
}

}  // namespace Quorin::Serializers

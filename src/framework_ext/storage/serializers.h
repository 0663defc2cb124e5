#pragma once

#include <optional>

#include "framework/storage/serializers.h"

/// The formats of the framework's own serializers, with converters that the caller chooses.
namespace Modules::Quorin::Serialization {

using ::Quorin::Serializers::ISerializer;
using ::Quorin::Serializers::IStreamSerializer;
using ::Quorin::Serializers::IStringSerializer;

namespace LibJson {

/// `Engine::Color` and `Engine::Color32` as the members "a", "r", "g" and "b", each from 0 to 1. Null reads
/// as clear.
Base::Converter ColorConverter();

/// The chosen vectors as the members "x", "y", "z" and "w". No default settings have it.
Base::Converter VectorConverter(bool enableVector2 = true, bool enableVector3 = true,
                                bool enableVector4 = true);

}  // namespace LibJson

template <class Format>
class LibJsonSerializerBase : public Format {
public:
    explicit LibJsonSerializerBase(std::optional<Base::SerializerSettings> settings = std::nullopt)
        : Format(settings ? std::move(*settings) : CreateDefaultSettings()) {}

    static Base::SerializerSettings CreateDefaultSettings() {
        return {.converters = {LibJson::ColorConverter()}};
    }

    /// Adds no converter to the settings.
    Base::Serializer CreateDefaultSerializer(
        const Base::SerializerSettings* settings = nullptr) const override {
        return Base::Serializer(settings ? *settings : this->SerializerSettings);
    }
};

class LibJsonSerializer : public LibJsonSerializerBase<::Quorin::Serializers::LibJsonSerializer> {
public:
    using LibJsonSerializerBase::LibJsonSerializerBase;
};

class LibBsonSerializer : public LibJsonSerializerBase<::Quorin::Serializers::LibBsonSerializer> {
public:
    using LibJsonSerializerBase::LibJsonSerializerBase;
};

}  // namespace Modules::Quorin::Serialization

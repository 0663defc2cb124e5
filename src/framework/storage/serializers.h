#pragma once

#include "base/serializer.h"
#include "base/streams.h"

/// Described data objects as JSON text or BSON. Nothing is caught here, and streams are closed on every path.
namespace Quorin::Serializers {

class ISerializer : public virtual Base::Object {};

class IStreamSerializer : public virtual ISerializer {
public:
    virtual void Serialize(Base::Stream& stream, const Base::Object& value) const = 0;
    virtual std::shared_ptr<Base::Object> Deserialize(Base::Stream& stream, const Base::Type& type) const = 0;
};

class IStringSerializer : public virtual ISerializer {
public:
    virtual std::string Serialize(const Base::Object& value) const = 0;
    virtual std::shared_ptr<Base::Object> Deserialize(std::string_view value,
                                                      const Base::Type& type) const = 0;
};

/// Marks a data object whose own null members are left out of its document.
class IOmitsNullMembers : public virtual Base::Object {};

namespace JsonConverters {

/// Writes an `Engine::Color` as the members "r", "g", "b" and "a", and needs all four to read one.
Base::Converter EngineColorConverter();

}  // namespace JsonConverters

class LibJsonSerializerBase : public IStreamSerializer, public IStringSerializer {
public:
    LibJsonSerializerBase() = default;
    explicit LibJsonSerializerBase(Base::SerializerSettings settings)
        : SerializerSettings(std::move(settings)) {}

    /// With the given settings, or else this object's, plus the colour converter. Use it directly for a
    /// record that is no `Base::Object`.
    virtual Base::Serializer CreateDefaultSerializer(
        const Base::SerializerSettings* settings = nullptr) const;

    Base::SerializerSettings SerializerSettings;
    /// Names the saved file that this serializer reads, which a later version may have written: a member of
    /// another kind or out of range then keeps its default, a line that names the file and the member says so
    /// once, and the rest is read. What was not taken, unknown members included, is written back as it was
    /// read whenever the object that the read made is written, unless the object holds a new value there.
    /// Empty, such a member fails the read.
    std::string StoredFile;

protected:
    /// With what a read of a saved file did not take, put back.
    Base::Value ToDocument(const Base::Object& value) const;
    Base::Value OwnDocument(const Base::Object& value) const;
    /// Null for a null document. What it skips is added to `skipped`.
    std::shared_ptr<Base::Object> FromDocument(const Base::Value& document, const Base::Type& type,
                                               std::vector<Base::SerializationError>& skipped) const;
    /// Logs what a read skipped, and what it clamped.
    void Report(const Base::Type& type, const std::vector<Base::SerializationError>& skipped,
                const std::vector<std::string>& clamped = {}) const;
};

/// Compact UTF-8 text. Blank text reads as null.
class LibJsonSerializer : public LibJsonSerializerBase {
public:
    using LibJsonSerializerBase::LibJsonSerializerBase;

    void Serialize(Base::Stream& stream, const Base::Object& value) const override;
    std::shared_ptr<Base::Object> Deserialize(Base::Stream& stream, const Base::Type& type) const override;
    std::string Serialize(const Base::Object& value) const override;
    std::shared_ptr<Base::Object> Deserialize(std::string_view value, const Base::Type& type) const override;
};

/// One BSON document; as a string, its Base64. Date-times keep whole milliseconds and come back in local
/// time. A document that is not of the type is a `Base::FormatError`, a damaged file rather than a fresh
/// object: one in which hardly any of the type's members can be read, neither most of the document's members
/// nor a quarter of the type's, such as an empty one or another program's.
class LibBsonSerializer : public LibJsonSerializerBase {
public:
    using LibJsonSerializerBase::LibJsonSerializerBase;

    void Serialize(Base::Stream& stream, const Base::Object& value) const override;
    std::shared_ptr<Base::Object> Deserialize(Base::Stream& stream, const Base::Type& type) const override;
    std::string Serialize(const Base::Object& value) const override;
    std::shared_ptr<Base::Object> Deserialize(std::string_view value, const Base::Type& type) const override;

private:
    static void RequireMemberOf(const Base::Type& type, const Base::Value& document,
                                const std::vector<Base::SerializationError>& skipped);
};

}  // namespace Quorin::Serializers

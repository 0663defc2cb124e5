#pragma once

#include "framework/storage/serializers.h"

namespace Quorin::Serializers {

/// Reaches streams and texts through whichever of the two forms a serializer offers, preferring the one that
/// fits. The serializer must outlive it.
class SerializerForms {
public:
    /// Logs the complaint and the serializer's type when it offers neither form.
    explicit SerializerForms(const ISerializer& serializer,
                             const std::string& complaint = "Unsupported serializer type: ");

    explicit operator bool() const { return _stream || _text; }

    /// The text form goes into a stream as UTF-8.
    void WriteAndClose(Base::Stream& stream, const Base::Object& data) const;
    std::shared_ptr<Base::Object> ReadAndClose(Base::Stream& stream, const Base::Type& type) const;

    /// The stream form goes into a text as Base64.
    std::string ToText(const Base::Object& data) const;
    std::shared_ptr<Base::Object> FromText(const std::string& text, const Base::Type& type) const;

private:
    const IStreamSerializer* _stream;
    const IStringSerializer* _text;
};

/// For use inside a `catch`: logs the message, then the exception.
void LogFailure(const std::string& message);

}  // namespace Quorin::Serializers

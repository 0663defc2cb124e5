/*
 * Lets callers use a serializer without knowing whether it works on streams or on strings. The
 * constructor finds out which forms it offers, and each method then takes the fitting form or
 * converts through the other. Test the object as a `bool` first, as the methods assume at least
 * one form.
 */
#include "framework/storage/serializer_forms.h"

#include "base/digests.h"
#include "base/text.h"
#include "engine/core/log.h"
#include "framework/helpers/stream_use.h"

namespace Quorin::Serializers {

SerializerForms::SerializerForms(const ISerializer& serializer, const std::string& complaint)
    : _stream(dynamic_cast<const IStreamSerializer*>(&serializer)),
      _text(dynamic_cast<const IStringSerializer*>(&serializer)) {
    if (!*this) {
        Engine::Log::Error(complaint + Base::Type::Of(serializer).FullName());
    }
}

void SerializerForms::WriteAndClose(Base::Stream& stream, const Base::Object& data) const {
    Helpers::UseAndClose(stream, [&] {
        if (_stream) {
            _stream->Serialize(stream, data);
        } else {
            stream.Write(_text->Serialize(data));
        }
    });
}

std::shared_ptr<Base::Object> SerializerForms::ReadAndClose(Base::Stream& stream,
                                                            const Base::Type& type) const {
    // Declared outside, as the lambda passes its result out through the captured variable.
    std::shared_ptr<Base::Object> data;
    Helpers::UseAndClose(stream, [&] {
        // As it is: the text form takes a byte-order mark itself, and only one.
        data = _stream ? _stream->Deserialize(stream, type)
                       : _text->Deserialize(Base::TextOf(stream.ReadToEnd()), type);
    });
    return data;
}

std::string SerializerForms::ToText(const Base::Object& data) const {
    if (_text) {
        return _text->Serialize(data);
    }
    Base::MemoryStream stream;
    _stream->Serialize(stream, data);
    // Base64 makes any bytes fit for a text, at the cost of a third more length: 30 bytes become
    // 40 characters.
    return Base::ToBase64(stream.Contents());
}

std::shared_ptr<Base::Object> SerializerForms::FromText(const std::string& text,
                                                        const Base::Type& type) const {
    // Must make the same choice as `ToText`, or plain text would be decoded as Base64.
    if (_text) {
        return _text->Deserialize(text, type);
    }
    Base::MemoryStream stream(Base::FromBase64(text));
    return _stream->Deserialize(stream, type);
}

void LogFailure(const std::string& message) {
    Engine::Log::Error(message);
    Engine::Log::Exception(std::current_exception());
}

}  // namespace Quorin::Serializers

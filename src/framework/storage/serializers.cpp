/*
 * Turns described objects into JSON text or BSON and back, through a `Base::Value` document that
 * both formats share. A write builds the object's own document, puts back what an earlier read
 * left aside, and then encodes it. A read decodes the input, builds the object while gathering
 * what did not fit, and logs that last. The two directions meet in one process-wide list, keyed by
 * object address, so the leftovers reach a write of the very object that the read made, not of a
 * copy. They are gathered only while `StoredFile` is set.
 */
#include "framework/storage/serializers.h"

#include <algorithm>
#include <mutex>

#include "base/digests.h"
#include "base/statics.h"
#include "base/text.h"
#include "base/type.h"
#include "engine/core/log.h"
#include "engine/math/color.h"
#include "framework/helpers/stream_use.h"

namespace Quorin::Serializers {

using Helpers::ReadAndClose;
using Helpers::UseAndClose;

namespace {

/// What the reads of saved files did not take, for each object that such a read made and that lives: its
/// next write puts it back.
struct UnreadOfObjects {
    // The address is only compared, not followed. `alive` tells whether it still belongs to the
    // object that was read; an address alone could later match a new object, which would then be
    // written with a dead one's values.
    struct Entry {
        const Base::Object* object;
        std::weak_ptr<Base::Object> alive;
        Base::UnreadValues unread;
    };

    void Keep(const std::shared_ptr<Base::Object>& object, Base::UnreadValues unread) {
        const std::lock_guard guard(lock);
        // This sweep is what keeps the list short: entries of dead objects stay until the next
        // call. The object's own earlier entry goes too, even when `unread` is empty, so an object
        // has at most one entry.
        std::erase_if(entries, [&](const Entry& entry) {
            return entry.alive.expired() || entry.object == object.get();
        });
        if (!unread.IsEmpty()) {
            entries.push_back({object.get(), object, std::move(unread)});
        }
    }

    void Restore(const Base::Object& object, Base::Value& document) {
        const std::lock_guard guard(lock);
        for (Entry& entry : entries) {
            if (entry.object == &object && !entry.alive.expired()) {
                // The entry stays in the list, so a second write of the same object restores from
                // it as well.
                entry.unread.Restore(document);
            }
        }
    }

    // Guards `entries`, which all serializers share, whichever thread they read or write on.
    std::mutex lock;
    std::vector<Entry> entries;
};

Base::Static<UnreadOfObjects> unreadOfObjects;

}  // namespace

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
    // A copy, so that the converter added below does not pile up in `SerializerSettings` with each
    // call.
    Base::SerializerSettings chosen = settings ? *settings : SerializerSettings;
    chosen.converters.push_back(JsonConverters::EngineColorConverter());
    return Base::Serializer(std::move(chosen));
}

Base::Value LibJsonSerializerBase::ToDocument(const Base::Object& value) const {
    Base::Value document = OwnDocument(value);
    // Comes after `OwnDocument` has dropped null members, so that the dropping cannot touch what
    // is put back here.
    unreadOfObjects->Restore(value, document);
    return document;
}

Base::Value LibJsonSerializerBase::OwnDocument(const Base::Object& value) const {
    Base::Value document = CreateDefaultSerializer().WriteObject(value);
    // Only the top level is filtered: a null inside a nested object stays in the document.
    if (dynamic_cast<const IOmitsNullMembers*>(&value)) {
        std::erase_if(document.Members(),
                      [](const Base::Value::Member& member) { return member.value.IsNull(); });
    }
    return document;
}

std::shared_ptr<Base::Object> LibJsonSerializerBase::FromDocument(
    const Base::Value& document, const Base::Type& type,
    std::vector<Base::SerializationError>& skipped) const {
    // The callbacks set below refer to local variables and to the caller's list, so they go into a
    // copy that ends with this call. They replace any callbacks that the settings already had.
    Base::SerializerSettings settings = SerializerSettings;
    Base::UnreadValues unread;
    if (!StoredFile.empty()) {
        settings.onSkipped = [&](const Base::SerializationError& error) { skipped.push_back(error); };
        settings.onUnread = [&](const Base::UnreadValue& value) { unread.Add(value); };
    }
    std::shared_ptr<Base::Object> object = CreateDefaultSerializer(&settings).ReadObject(document, type);
    if (object && !StoredFile.empty()) {
        unread.Settle(OwnDocument(*object));
        unreadOfObjects->Keep(object, std::move(unread));
    }
    return object;
}

void LibJsonSerializerBase::Report(const Base::Type& type,
                                   const std::vector<Base::SerializationError>& skipped,
                                   const std::vector<std::string>& clamped) const {
    // Clamped notes can come without a `StoredFile`, so the type's name then stands in for the
    // file.
    const std::string file = StoredFile.empty() ? type.FullName() : StoredFile;
    for (const std::string& note : clamped) {
        Engine::Log::WarningOnce(file + ": " + note);
    }
    for (const Base::SerializationError& error : skipped) {
        Engine::Log::DefaultKept(file, error.Path(), error.Reason());
    }
}

void LibJsonSerializer::Serialize(Base::Stream& stream, const Base::Object& value) const {
    // The text is complete before `Write` is called, so an object that cannot be serialized leaves
    // nothing written to the stream.
    UseAndClose(stream, [&] { stream.Write(Serialize(value)); });
}

std::shared_ptr<Base::Object> LibJsonSerializer::Deserialize(Base::Stream& stream,
                                                             const Base::Type& type) const {
    // The stream is read and closed before parsing starts, so bad text cannot leave it open.
    return Deserialize(Base::TextOf(ReadAndClose(stream)), type);
}

std::string LibJsonSerializer::Serialize(const Base::Object& value) const {
    return Base::ToJson(ToDocument(value));
}

std::shared_ptr<Base::Object> LibJsonSerializer::Deserialize(std::string_view value,
                                                             const Base::Type& type) const {
    std::vector<Base::SerializationError> skipped;
    std::shared_ptr<Base::Object> data = FromDocument(Base::Serializer::ParseText(value), type, skipped);
    Report(type, skipped);
    return data;
}

void LibBsonSerializer::Serialize(Base::Stream& stream, const Base::Object& value) const {
    UseAndClose(stream, [&] { stream.Write(Base::ToBson(ToDocument(value))); });
}

std::shared_ptr<Base::Object> LibBsonSerializer::Deserialize(Base::Stream& stream,
                                                             const Base::Type& type) const {
    std::vector<std::string> clamped;
    const Base::Value document = Base::ParseBson(ReadAndClose(stream), &clamped);
    std::vector<Base::SerializationError> skipped;
    std::shared_ptr<Base::Object> data = FromDocument(document, type, skipped);
    // Needs the finished `skipped` list, so it follows `FromDocument`. It precedes `Report`, so a
    // refused document throws without first logging its members one by one.
    RequireMemberOf(type, document, skipped);
    Report(type, skipped, clamped);
    return data;
}

std::string LibBsonSerializer::Serialize(const Base::Object& value) const {
    return Base::ToBase64(Base::ToBson(ToDocument(value)));
}

std::shared_ptr<Base::Object> LibBsonSerializer::Deserialize(std::string_view value,
                                                             const Base::Type& type) const {
    Base::MemoryStream stream(Base::FromBase64(value));
    return Deserialize(stream, type);
}

// Counts the document's members that name a field, ignoring case, and were not skipped, and throws
// when they are too few by both measures. For a type of 20 fields, 4 taken of 6 members pass as
// most of the document (8 > 6), and 5 of 30 pass as a quarter of the type (20 >= 20). With 2 of 8
// both fail (4 > 8, 8 >= 20). An empty document fails too, while a type without fields accepts
// every document.
void LibBsonSerializer::RequireMemberOf(const Base::Type& type, const Base::Value& document,
                                        const std::vector<Base::SerializationError>& skipped) {
    // A member with one item or entry that does not fit is still of the right kind.
    const auto isSkipped = [&](const Base::Field& field) {
        return std::ranges::any_of(
            skipped, [&](const Base::SerializationError& error) { return error.Path() == field.Name(); });
    };
    // Members of the type that a read takes.
    const auto taken = std::ranges::count_if(document.Members(), [&](const Base::Value::Member& member) {
        return std::ranges::any_of(type.Fields(), [&](const Base::Field& field) {
            return Base::EqualsIgnoringCase(field.Name(), member.name) && !isSkipped(field);
        });
    });
    // Either test alone would refuse a whole record: an older one with few members, or a newer one with many
    // that are not the type's. Another program's document that shares a name or two passes neither.
    const bool isMostOfTheDocument = taken * 2 > std::ssize(document.Members());
    const bool isAQuarterOfTheType = taken * 4 >= std::ssize(type.Fields()) && taken > 0;
    if (!type.Fields().empty() && !isMostOfTheDocument && !isAQuarterOfTheType) {
        throw Base::FormatError("The document is not a " + type.FullName() +
                                ": hardly any of its members are the type's.");
    }
}

}  // namespace Quorin::Serializers

/*
 * Turns BSON bytes into the document tree and back with libbson. Reading goes from ParseBson
 * through ReadContainer and ReadElement, which call each other for nested containers. Writing goes
 * from ToBson to a Document, whose Fill calls Append for each member, and Append makes another
 * Document for a nested container. Both directions count the depth from 1 at the root and check it
 * before they look into a container.
 */
#include <bson/bson.h>

#include "base/document_limits.h"
#include "base/value.h"

namespace Base {

namespace {

/// An array or an object, written out.
class Document {
public:
    Document(const Value& container, std::size_t depth) : Document() { Fill(container, depth); }
    Document(const Document&) = delete;
    ~Document() { bson_destroy(_bson); }

    // Borrowed: the pointer is good only while this Document lives.
    const bson_t* Get() const { return _bson; }

private:
    // Delegated to, so that the destructor runs when filling throws.
    Document() : _bson(bson_new()) {}

    void Fill(const Value& container, std::size_t depth);

    bson_t* _bson;
};

[[noreturn]] void RefuseDamaged() {
    throw FormatError("The BSON document is cut off or damaged.");
}

// Strings and member names that are not valid UTF-8 count as damage, so they do not get into the
// tree.
std::string CheckedText(std::string_view text) {
    if (!IsValidUtf8(text)) {
        RefuseDamaged();
    }
    return std::string(text);
}

/// Where a reading notes the date-times that it clamped; null when nobody asked.
using Notes = std::vector<std::string>*;

/// Other programs write instants that a `DateTime` cannot hold; the rest of the document is still good.
Value ReadDateTime(const bson_iter_t& element, Notes clamped) {
    const std::int64_t unixMilliseconds = bson_iter_date_time(&element);
    try {
        return DateTime::FromUnixMilliseconds(unixMilliseconds).ToLocalTime();
    } catch (const ArgumentOutOfRangeError&) {
        // Zero is an instant within the calendar, so the sign alone tells which end was passed.
        const bool isLate = unixMilliseconds > 0;
        if (clamped) {
            clamped->push_back(Format(
                "The date-time \"{0}\", {1} ms from 1970 on, is outside the years 1 to "
                "9999, and is read as the {2} one.",
                CheckedText(bson_iter_key(&element)), unixMilliseconds, isLate ? "latest" : "earliest"));
        }
        return DateTime(isLate ? DateTime::MaxValue().Ticks() : 0, DateTimeKind::Utc).ToLocalTime();
    }
}

Value ReadContainer(ByteView bytes, Value container, std::size_t depth, Notes clamped);

/// An element of a type that a later version may write, kept as a document that holds it alone.
Value ReadForeign(const bson_iter_t& element) {
    // The key given here does not matter: the container keeps the member's name, and AppendForeign
    // writes the element under the key that it is handed.
    bson_t* holder = bson_new();
    const bool isKept = bson_append_iter(holder, "", 0, &element);
    // Copied before the holder is destroyed, as the data belongs to it. The result of appending is
    // looked at only after that, so that refusing does not leak the holder.
    const std::string bytes(reinterpret_cast<const char*>(bson_get_data(holder)), holder->len);
    bson_destroy(holder);
    if (!isKept) {
        RefuseDamaged();
    }
    return Value::Foreign(bytes);
}

bool AppendForeign(bson_t* document, const char* key, const Value& value) {
    const std::string& bytes = value.ForeignBytes();
    // Only a view of the value's bytes, so there is nothing to destroy. False from any of the
    // steps reaches Fill, which throws.
    bson_t holder;
    bson_iter_t element;
    return bson_init_static(&holder, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()) &&
           bson_iter_init(&element, &holder) && bson_iter_next(&element) &&
           bson_append_iter(document, key, -1, &element);
}

Value ReadElement(const bson_iter_t& element, std::size_t depth, Notes clamped) {
    std::uint32_t size = 0;
    const std::uint8_t* nested = nullptr;
    switch (bson_iter_type(&element)) {
        case BSON_TYPE_NULL:
            return nullptr;
        case BSON_TYPE_BOOL:
            return bson_iter_bool(&element);
        case BSON_TYPE_INT32:
            // The type that each getter returns picks the constructor of Value, so a 64-bit
            // element stays one even when its number would fit an int.
            return bson_iter_int32(&element);
        case BSON_TYPE_INT64:
            return bson_iter_int64(&element);
        case BSON_TYPE_DOUBLE:
            return bson_iter_double(&element);
        case BSON_TYPE_DATE_TIME:
            return ReadDateTime(element, clamped);
        case BSON_TYPE_UTF8: {
            const char* text = bson_iter_utf8(&element, &size);
            // Taken by its length, so a string with a NUL inside is read whole.
            return CheckedText({text, size});
        }
        case BSON_TYPE_ARRAY:
            bson_iter_array(&element, &size, &nested);
            // The nested bytes lie within the outer document and are read in place.
            return ReadContainer({nested, size}, Value::Array(), depth + 1, clamped);
        case BSON_TYPE_DOCUMENT:
            bson_iter_document(&element, &size, &nested);
            return ReadContainer({nested, size}, Value::Object(), depth + 1, clamped);
        default:
            return ReadForeign(element);
    }
}

// Fills the empty container it is given, whose kind decides how: an array takes the items in their
// order and ignores their keys, while an object takes each name as it comes, without looking for
// an earlier member of that name.
Value ReadContainer(ByteView bytes, Value container, std::size_t depth, Notes clamped) {
    Detail::CheckDocumentDepth(depth);
    bson_t document;
    bson_iter_t element;
    // An empty view may hold a null pointer, so it is refused before libbson sees it.
    if (bytes.empty() || !bson_init_static(&document, bytes.data(), bytes.size()) ||
        !bson_iter_init(&element, &document)) {
        RefuseDamaged();
    }
    // Where the last whole element ended. Before the first one this is 4, just past the length
    // field, so an empty document of 5 bytes passes the check below as 4 + 1.
    std::size_t end = element.next_off;
    while (bson_iter_next(&element)) {
        end = element.next_off;
        if (container.IsArray()) {
            container.Add(ReadElement(element, depth, clamped));
        } else {
            container.Members().push_back(
                {CheckedText(bson_iter_key(&element)), ReadElement(element, depth, clamped)});
        }
    }
    // The iterator also stops at damage; only the closing zero may be left.
    if (end + 1 != bytes.size()) {
        RefuseDamaged();
    }
    return container;
}

// False where libbson refuses the element. A nested container throws from its own Fill instead, so
// the message names the innermost member that failed.
bool Append(bson_t* document, const char* key, const Value& value, std::size_t depth) {
    switch (value.GetKind()) {
        case Value::Kind::Null:
            return BSON_APPEND_NULL(document, key);
        case Value::Kind::Bool:
            return BSON_APPEND_BOOL(document, key, value.AsBool());
        case Value::Kind::Int32:
            return BSON_APPEND_INT32(document, key, value.AsInt());
        case Value::Kind::Int64:
            return BSON_APPEND_INT64(document, key, value.AsInt64());
        case Value::Kind::Float:
        case Value::Kind::Double:
            return BSON_APPEND_DOUBLE(document, key, value.AsDouble());
        case Value::Kind::DateTime:
            return BSON_APPEND_DATE_TIME(document, key, value.AsDateTime().ToUnixMilliseconds());
        case Value::Kind::String: {
            const std::string text = Detail::ValidText(value.AsString());
            // The explicit length keeps NULs within the text, which measuring it would cut off.
            return bson_append_utf8(document, key, -1, text.data(), static_cast<int>(text.size()));
        }
        case Value::Kind::Array:
            // The temporary Document lives to the end of the whole expression, so its bytes are
            // still there while libbson copies them.
            return BSON_APPEND_ARRAY(document, key, Document(value, depth + 1).Get());
        case Value::Kind::Object:
            return BSON_APPEND_DOCUMENT(document, key, Document(value, depth + 1).Get());
        case Value::Kind::Foreign:
            return AppendForeign(document, key, value);
    }
    return false;
}

void Document::Fill(const Value& container, std::size_t depth) {
    Detail::CheckDocumentDepth(depth);
    for (std::size_t index = 0; index < container.Size(); ++index) {
        const Value::Member* member = container.IsObject() ? &container.Members()[index] : nullptr;
        // BSON stores an array as a document whose keys are "0", "1", "2" and so on.
        const std::string key = member ? Detail::ValidText(member->name) : std::to_string(index);
        // A BSON key ends at its first NUL, so a longer name would be cut short without notice and
        // could collide with another.
        if (key.find('\0') != std::string::npos ||
            !Append(_bson, key.c_str(), member ? member->value : container[index], depth)) {
            throw FormatError(Format("BSON cannot hold the member \"{0}\".", key.c_str()));
        }
    }
}

}  // namespace

Value ParseBson(ByteView bytes, std::vector<std::string>* clamped) {
    Detail::CheckDocumentSize(bytes.size());
    return ReadContainer(bytes, Value::Object(), 1, clamped);
}

Bytes ToBson(const Value& value) {
    if (!value.IsObject()) {
        throw FormatError(
            Format("The root of a BSON document must be an object, not {0}.", value.KindName()));
    }
    const Document document(value, 1);
    // The same limit as for reading, so a document too large for ParseBson is not handed out.
    Detail::CheckDocumentSize(document.Get()->len);
    return ToBytes({bson_get_data(document.Get()), document.Get()->len});
}

}  // namespace Base

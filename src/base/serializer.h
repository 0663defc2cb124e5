#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/callback.h"
#include "base/errors.h"
#include "base/type.h"
#include "base/value.h"

namespace Base {

/// A document and a type that do not fit. The message is "path: reason", as in "keys[2].time: ...".
class SerializationError : public FormatError {
public:
    explicit SerializationError(const std::string& reason, const std::string& path = {});

    const std::string& Reason() const { return _reason; }
    const std::string& Path() const { return _path; }

private:
    std::string _reason;
    std::string _path;
};

/// Takes over the types that it accepts, nulls included. With `write` or `read` empty, that direction goes
/// the usual way. What they throw inside a member becomes a `SerializationError` with the member's path.
struct Converter {
    Callback<bool(const Type& type)> accepts;
    Callback<Value(const Type& type, const void* instance)> write;
    Callback<void(const Value& value, const Type& type, void* instance)> read;

    /// For exactly `T`, from `Value(const T&)` and `T(const Value&)`; `write` may be `nullptr`.
    template <class T, class Write, class Read>
    static Converter For([[maybe_unused]] Write write, Read read) {
        Converter converter;
        converter.accepts = [](const Type& type) { return type.Is<T>(); };
        if constexpr (!std::is_null_pointer_v<Write>) {
            converter.write = [write](const Type&, const void* from) -> Value {
                return write(*static_cast<const T*>(from));
            };
        }
        converter.read = [read](const Value& value, const Type&, void* to) {
            *static_cast<T*>(to) = read(value);
        };
        return converter;
    }
};

/// A value of a saved document that a read did not take: a member of another kind or out of range, a member
/// that the type does not have, or a list item or map entry that does not fit.
struct UnreadValue {
    /// A member's name or a map entry's key, or the index of a list item.
    struct Step {
        std::string name;
        std::optional<std::size_t> index;
    };

    std::vector<Step> steps;
    Value value;
    /// For a list item: whether it was left out of the list, or kept its place with a value of its own.
    bool isLeftOut = false;
};

/// What reads of a saved document did not take, kept so that the next write puts it back as it was read,
/// unless the object has since been given another value in its place.
class UnreadValues {
public:
    void Add(UnreadValue value) { _kept.push_back({std::move(value), std::nullopt}); }
    /// Takes note of what `written`, the object's document right after the read, holds in each place: a place
    /// that holds the same at a later write has kept what the read left there.
    void Settle(const Value& written);
    /// Into the object's document now, which is to be written. A list item that was left out goes back at its
    /// index, or at the end of a shorter list. A value whose place the object has given a value of its own,
    /// or no longer has, is written over, and forgotten: it never comes back.
    void Restore(Value& document);
    bool IsEmpty() const { return _kept.empty(); }
    void Clear() { _kept.clear(); }

private:
    struct Kept {
        UnreadValue unread;
        std::optional<Value> settled;
    };

    std::vector<Kept> _kept;
};

struct SerializerSettings {
    /// The first that accepts a type is used.
    std::vector<Converter> converters;
    /// Writes "$type" first in an object that is not of the class its pointer declares. Only then is it
    /// obeyed in reading, and only for registered classes that fit the pointer.
    bool typeNames = false;
    /// For authored files: an unknown member, a name in the wrong case or a value of another kind is an
    /// error, and enumerations go by name.
    bool strict = false;
    /// For saved files, which a later version may have written: a member or an item whose value is of
    /// another kind or out of range keeps the value it had, a list item or map entry is left out, and the
    /// rest is read. The error, with its path from the root, is handed here. Unset, it fails the whole read.
    Callback<void(const SerializationError& error)> onSkipped;
    /// Also for saved files: hears of each value that a read did not take, a member that the type does not
    /// have included, to keep it for `UnreadValues`. A map entry, or a list item that is a record, that holds
    /// any value that was not taken is left out whole, never kept half read; a number, flag or text in a list
    /// keeps its place, as the places of the others may mean something. Set, it skips as `onSkipped` does.
    Callback<void(const UnreadValue& value)> onUnread;
};

/// Turns described types into documents and back.
///
/// Members are written in the order of `Type::Fields`, nulls included, and enumerations as numbers.
/// `DateTime`, `TimeSpan`, `Guid`, `Version` and `Value` need no description. Reading goes in the document's
/// order, by exact name and then ignoring case. Unknown members are skipped and missing ones keep their
/// values; lists, maps and pointers are replaced. Numbers, bools and text convert into each other where
/// that loses nothing, and null is an empty text, list or map.
class Serializer {
public:
    Serializer() = default;
    explicit Serializer(SerializerSettings settings) : _settings(std::move(settings)) {}

    const SerializerSettings& Settings() const { return _settings; }

    Value Write(const Type& type, const void* instance) const;
    /// As its most derived type, which must have been registered or given to `TypeOf`.
    Value WriteObject(const Object& object) const;

    /// Reads over an existing instance, which an error may leave partly changed.
    void Read(const Value& value, const Type& type, void* instance) const;
    /// Reads one member of a class, for a caller that keeps some of an object's members for itself.
    void ReadMember(std::string_view name, const Value& value, const Type& type, void* instance) const;
    /// A new object of a class derived from `Object`; null for a null value.
    std::shared_ptr<Object> ReadObject(const Value& value, const Type& type) const;

    template <class T>
    Value ToValue(const T& instance) const {
        if constexpr (std::is_convertible_v<const T*, const Object*>) {
            TypeOf<T>();
            return WriteObject(instance);
        } else {
            return Write(TypeOf<T>(), &instance);
        }
    }

    /// Ask for a `std::shared_ptr` or a `std::optional` where the value may be null.
    template <class T>
    T FromValue(const Value& value) const {
        T instance{};
        Read(value, TypeOf<T>(), &instance);
        return instance;
    }

    template <class T>
    std::string ToJson(const T& instance, JsonLayout layout = JsonLayout::Compact) const {
        return Base::ToJson(ToValue(instance), layout);
    }

    template <class T>
    T FromJson(std::string_view text) const {
        return FromValue<T>(ParseText(text));
    }

    template <class T>
    Bytes ToBson(const T& instance) const {
        return Base::ToBson(ToValue(instance));
    }

    template <class T>
    T FromBson(ByteView bytes) const {
        return FromValue<T>(ParseBson(bytes));
    }

    /// `ParseJson`, except that blank text is null.
    static Value ParseText(std::string_view text);

private:
    SerializerSettings _settings;
};

}  // namespace Base

/*
 * Turns typed instances into Value trees and back, guided by their Type descriptors. Writer and
 * Reader both walk the type recursively and ask the converters before they look at the type's
 * kind. When the settings have a callback for skipped or unread values, Reader notes what it could
 * not take and goes on; the notes are handed over only after the whole read has succeeded.
 * UnreadValues later puts such values back into a newly written document: Settle records what
 * stood at their places, and Restore compares against that.
 */
#include "base/serializer.h"

#include <algorithm>
#include <cmath>

#include "base/guid.h"
#include "base/text.h"
#include "base/version.h"

namespace Base {

namespace {

// WritePointer adds this member and TypeFor looks it up. ReadClass passes over it, but only while
// type names are on; otherwise it is a member like the others.
constexpr std::string_view TYPE_MEMBER = "$type";

template <class T>
const T& At(const void* instance) {
    return *static_cast<const T*>(instance);
}

template <class T>
T& At(void* instance) {
    return *static_cast<T*>(instance);
}

// Gives TryParse the throwing form that AsText expects of a parse function.
TimeSpan ParseTimeSpan(std::string_view text) {
    if (const auto span = TimeSpan::TryParse(text)) {
        return *span;
    }
    throw FormatError(Format("\"{0}\" is not a time span.", text));
}

// T is deduced from what the parse function returns, so the type needs only a ToString whose text
// that function can read back.
template <class T>
Converter AsText(T (*parse)(std::string_view)) {
    return Converter::For<T>([](const T& instance) { return instance.ToString(); },
                             [parse](const Value& value) { return parse(value.AsString()); });
}

const std::vector<Converter>& BuiltInConverters() {
    static const std::vector<Converter> converters = {
        Converter::For<Value>([](const Value& value) { return value; },
                              [](const Value& value) { return value; }),
        Converter::For<DateTime>([](DateTime time) { return time; },
                                 [](const Value& value) { return value.AsDateTime(); }),
        AsText(ParseTimeSpan),
        AsText(Guid::Parse),
        AsText(Version::Parse),
    };
    return converters;
}

/// The first converter for the type that has this direction.
template <class Direction>
const Direction* FindConverter(const SerializerSettings& settings, const Type& type,
                               Direction Converter::*direction) {
    // The caller's converters come before the built-in ones and so override them. A converter with
    // only one direction is passed over for the other, which may then come from a later converter.
    // The result points into one of these two lists, so the settings must outlive its use.
    for (const auto* converters : {&settings.converters, &BuiltInConverters()}) {
        for (const Converter& converter : *converters) {
            if (converter.*direction && converter.accepts(type)) {
                return &(converter.*direction);
            }
        }
    }
    return nullptr;
}

/// Puts one more step, a member's name or "[index]", before the path of whatever goes wrong in `work`.
void Within(const std::string& step, Visitor<> work) {
    try {
        // The first handler must stay before the general one, as that one would take the whole
        // message for the reason and bury the inner path in it.
        work();
    } catch (const SerializationError& error) {
        // Step "a" before "b" gives "a.b", before "[1].c" gives "a[1].c", and before an empty path
        // just "a".
        const bool needsDot = !error.Path().empty() && !error.Path().starts_with('[');
        throw SerializationError(error.Reason(), step + (needsDot ? "." : "") + error.Path());
    } catch (const std::exception& error) {
        // Other errors have no path yet, so this step becomes the first piece of it. From here on
        // callers need to catch only SerializationError.
        throw SerializationError(error.what(), step);
    }
}

/// "a", "[1]" and "b.c" make "a[1].b.c".
std::string Joined(const std::vector<std::string>& steps, const std::string& rest) {
    std::string path;
    const auto add = [&](const std::string& step) {
        // An empty rest adds nothing, not even a dot, so the text of the steps alone can be had
        // with an empty second argument.
        path += (path.empty() || step.empty() || step.starts_with('[') ? "" : ".") + step;
    };
    for (const std::string& step : steps) {
        add(step);
    }
    add(rest);
    return path;
}

std::string IndexStep(std::size_t index) {
    return "[" + std::to_string(index) + "]";
}

// The one kind of integer whose values may not fit the std::int64_t that numbers travel in here.
// Such values go through text on both the writing and the reading side.
bool IsUnsigned64(const Type& type) {
    return type.ByteSize() == sizeof(std::uint64_t) && !type.IsSigned();
}

[[noreturn]] void RefuseOpaque(const Type& type) {
    throw SerializationError(Format("{0} needs a converter", type.FullName()));
}

// Holds no state but the settings and its depth. Members, list items and map entries are each
// written by a new Writer one level deeper; the content of an optional or a pointer stays on the
// same level.
class Writer {
public:
    explicit Writer(const SerializerSettings& settings, int depth = 0) : _settings(settings), _depth(depth) {
        // Objects that refer to each other in a circle would otherwise recurse until the stack
        // ends. Deeper is called inside Within, so the error also tells the path on which the
        // limit was passed.
        if (depth > MAX_DOCUMENT_DEPTH) {
            throw SerializationError("the objects nest too deeply, or refer to each other in a circle");
        }
    }

    Value Write(const Type& type, const void* instance) const {
        // Asked before the kind, so that a converter can replace the usual form of a type, and can
        // write an opaque one at all.
        if (const auto* write = FindConverter(_settings, type, &Converter::write)) {
            return (*write)(type, instance);
        }
        switch (type.Kind()) {
            case TypeKind::Bool:
                return At<bool>(instance);
            case TypeKind::Integer:
            case TypeKind::Enum:
                // Strict settings write an enum value by its name, lenient ones as a number.
                return WriteInteger(type, type.GetInteger(instance), _settings.strict);
            case TypeKind::Float:
                return At<float>(instance);
            case TypeKind::Double:
                return At<double>(instance);
            case TypeKind::String:
                return At<std::string>(instance);
            case TypeKind::Class:
                return WriteClass(type, instance);
            case TypeKind::List:
                return WriteList(type, instance);
            case TypeKind::Optional:
                return type.Count(instance) == 0 ? Value()
                                                 : Write(type.ElementType(), type.Item(instance, 0));
            case TypeKind::Map:
                return WriteMap(type, instance);
            case TypeKind::Pointer:
                return WritePointer(type, instance);
            case TypeKind::Opaque:
                break;
        }
        RefuseOpaque(type);
    }

private:
    Writer Deeper() const { return Writer(_settings, _depth + 1); }

    static Value WriteInteger(const Type& type, std::int64_t number, bool byName) {
        // A value without a name, such as a combination of flags, falls through and is written as
        // a number.
        if (const EnumMember* member = byName ? type.FindEnumMember(number) : nullptr) {
            return member->name;
        }
        // A number of 2^63 or more looks negative here: -1 stands for 18446744073709551615 and is
        // written as that text. ReadInteger takes the text back, even under strict settings.
        if (IsUnsigned64(type) && number < 0) {
            // Neither format has a number for it.
            return NumberText(static_cast<std::uint64_t>(number));
        }
        // Decided by the type and not by the number, so that a field gives the same kind of value
        // whatever it holds. A 16-bit unsigned 65535 fits an int, while a 32-bit unsigned field
        // goes out as 64 bits even when it holds 1.
        const bool fitsInt32 =
            type.ByteSize() < sizeof(int) || (type.ByteSize() == sizeof(int) && type.IsSigned());
        return fitsInt32 ? Value(static_cast<int>(number)) : Value(number);
    }

    Value WriteClass(const Type& type, const void* instance) const {
        if (type.ByteSize() == 0) {
            throw SerializationError(Format("{0} is not registered", type.FullName()));
        }
        Value object = Value::Object();
        for (const Field& field : type.Fields()) {
            Within(field.Name(), [&] {
                // The member is reached through a visitor, so it is written while the visit lasts
                // and its address is not kept.
                field.Read(instance, [&](const void* member) {
                    object.Members().push_back({field.Name(), Deeper().Write(field.ValueType(), member)});
                });
            });
        }
        return object;
    }

    Value WriteList(const Type& type, const void* list) const {
        Value array = Value::Array();
        for (std::size_t index = 0; index < type.Count(list); ++index) {
            Within(IndexStep(index),
                   [&] { array.Add(Deeper().Write(type.ElementType(), type.Item(list, index))); });
        }
        return array;
    }

    Value WriteMap(const Type& type, const void* map) const {
        Value object = Value::Object();
        type.ForEachEntry(map, [&](const void* key, const void* item) {
            // Member names are text, so the key is first written as a value and then reduced to
            // its text.
            const std::string name = WriteKey(type.KeyType(), key).TextOr();
            Within(name, [&] {
                object.Members().push_back({name, Deeper().Write(type.ElementType(), item)});
            });
        });
        return object;
    }

    // Enum keys go by name even under lenient settings, where enum values are written as numbers.
    Value WriteKey(const Type& type, const void* key) const {
        return type.Kind() == TypeKind::Enum ? WriteInteger(type, type.GetInteger(key), true)
                                             : Write(type, key);
    }

    Value WritePointer(const Type& type, const void* pointer) const {
        const Instance target = type.Pointee(pointer);
        if (!target.address) {
            return nullptr;
        }
        // Written as the type the target really has, not the declared one, so the fields of a
        // derived class are not lost.
        Value value = Write(*target.type, target.address);
        // The name is needed only when the declared type would not be enough to create the object
        // again. A converter may have made something other than an object, which has no place for
        // it.
        if (_settings.typeNames && value.IsObject() && *target.type != type.ElementType()) {
            value.Members().insert(value.Members().begin(),
                                   {std::string(TYPE_MEMBER), target.type->FullName()});
        }
        return value;
    }

    const SerializerSettings& _settings;
    int _depth;
};

using Step = UnreadValue::Step;

std::string StepText(const Step& step) {
    return step.index ? IndexStep(*step.index) : step.name;
}

// Fills existing instances in place. One Reader serves one read: its methods are const, but they
// keep the current position and the notes in mutable members, so it must not be shared between
// threads.
class Reader {
public:
    explicit Reader(const SerializerSettings& settings) : _settings(settings) {}

    void Read(const Value& value, const Type& type, void* instance) const {
        if (const auto* read = FindConverter(_settings, type, &Converter::read)) {
            return (*read)(value, type, instance);
        }
        switch (type.Kind()) {
            case TypeKind::Bool:
                At<bool>(instance) = ReadBool(value);
                return;
            case TypeKind::Integer:
                // Under strict settings only 64-bit unsigned integers may come as text.
                return type.SetInteger(instance, ReadInteger(value, type, IsLenient()));
            case TypeKind::Enum:
                return type.SetInteger(instance, ReadEnum(value, type));
            case TypeKind::Float:
                At<float>(instance) = ReadFloat(value);
                return;
            case TypeKind::Double:
                At<double>(instance) = ReadDouble(value);
                return;
            case TypeKind::String:
                At<std::string>(instance) = ReadString(value);
                return;
            case TypeKind::Class:
                return ReadClass(value, type, instance);
            case TypeKind::List:
                return ReadList(value, type, instance);
            case TypeKind::Optional:
                return ReadOptional(value, type, instance);
            case TypeKind::Map:
                return ReadMap(value, type, instance);
            case TypeKind::Pointer:
                return ReadPointer(value, type, instance);
            case TypeKind::Opaque:
                RefuseOpaque(type);
        }
    }

    void ReadMember(std::string_view name, const Value& value, const Type& type, void* instance) const {
        const Field* field = FindField(type, name);
        // A field that cannot be written counts as missing under strict settings. Under lenient
        // ones its value is dropped without a note, as the type does know the name.
        if (field && field->IsWritable()) {
            // The step uses the field's own name, not the spelling in the document, so that the
            // noted place matches what Writer produces.
            InStep({field->Name(), std::nullopt}, [&] {
                field->Edit(instance, [&](void* member) { Read(value, field->ValueType(), member); });
            });
        } else if (_settings.strict) {
            throw SerializationError(Format("{0} has no field \"{1}\"", type.Name(), name));
        } else if (!field) {
            NoteUnknown(name, value);
        }
    }

    /// Hands on what the read noted, once it is over.
    void Flush() const {
        // The list is emptied before the callbacks run. A read that throws never gets here, so
        // nothing is reported as skipped for it.
        for (Pending& pending : std::exchange(_pending, {})) {
            // An unknown member has no error and reaches only onUnread.
            if (pending.error && _settings.onSkipped) {
                _settings.onSkipped(*pending.error);
            }
            if (_settings.onUnread) {
                _settings.onUnread(pending.unread);
            }
        }
    }

    /// The class to create for a value where `declared` is expected.
    const Type& TypeFor(const Value& value, const Type& declared) const {
        const Value* name = _settings.typeNames ? value.Find(TYPE_MEMBER) : nullptr;
        if (!name) {
            return declared;
        }
        const Type* named = Type::Find(name->AsString());
        // The name comes from the document, so it is checked against the declared type before an
        // object is created from it.
        if (!named || !named->IsA(declared)) {
            throw SerializationError(
                Format("\"{0}\" is no known kind of {1}", name->AsString(), declared.Name()));
        }
        return *named;
    }

private:
    bool IsLenient() const { return !_settings.strict; }
    // Either callback is enough to make the read go on after an error; without both, the first
    // error ends it.
    bool IsSkipping() const { return _settings.onSkipped || _settings.onUnread; }

    /// Runs `work` one step deeper, and puts that step before the path of whatever goes wrong in it.
    void InStep(const Step& step, Visitor<> work) const {
        const std::string text = StepText(step);
        // Both lists are pushed and popped together. They are back at the parent's position before
        // the error leaves, which Skip relies on: it joins them with an error path that already
        // begins with this step.
        _steps.push_back(text);
        _where.push_back(step);
        try {
            Within(text, work);
        } catch (...) {
            _steps.pop_back();
            _where.pop_back();
            throw;
        }
        _steps.pop_back();
        _where.pop_back();
    }

    /// Notes an error from one step below the path read now, and the value that it left unread there.
    void Skip(const SerializationError& error, const Step& step, const Value& unread) const {
        if (!_isQuiet) {
            _pending.push_back(
                {SerializationError(error.Reason(), Joined(_steps, error.Path())), UnreadAt(step, unread)});
        }
    }

    /// A member that the type does not have, which a later version may have written. Inside a list item it
    /// is not kept: the item that it belongs to could not be told apart from another one at a later write.
    void NoteUnknown(std::string_view name, const Value& unread) const {
        const bool isInItem =
            std::ranges::any_of(_where, [](const Step& step) { return step.index.has_value(); });
        if (_settings.onUnread && !_isQuiet && !isInItem) {
            _pending.push_back({std::nullopt, UnreadAt({std::string(name), std::nullopt}, unread)});
        }
    }

    UnreadValue UnreadAt(const Step& step, const Value& unread) const {
        UnreadValue value{_where, unread};
        value.steps.push_back(step);
        return value;
    }

    bool ReadBool(const Value& value) const {
        // Only 0 and 1 stand for a boolean; another number, such as 2, is left to AsBool.
        if (IsLenient() && (value == Value(0) || value == Value(1))) {
            return value.AsInt() == 1;
        }
        const auto spelled = IsLenient() && value.IsString() ? TryParseBool(value.AsString()) : std::nullopt;
        return spelled ? *spelled : value.AsBool();
    }

    static std::int64_t ReadInteger(const Value& value, const Type& type, bool allowsText) {
        // Comes before the general case because 18446744073709551615 does not fit the signed parse
        // below. The cast keeps its bits, which gives -1, the form that WriteInteger expects.
        if (value.IsString() && IsUnsigned64(type)) {
            return static_cast<std::int64_t>(Parse<std::uint64_t>(value.AsString()));
        }
        const auto number =
            allowsText && value.IsString() ? Parse<std::int64_t>(value.AsString()) : value.AsInt64();
        // Otherwise -1 would be taken for the largest 64-bit unsigned number, as that has the same
        // bits.
        if (number < 0 && !type.IsSigned()) {
            throw OverflowError(Format("{0} is out of range", number));
        }
        return number;
    }

    std::int64_t ReadEnum(const Value& value, const Type& type) const {
        // Text such as "3" goes the way of the number 3, which also lets enum map keys without a
        // name be read back.
        if (!value.IsString() || TryParse<std::int64_t>(value.AsString())) {
            // A number that has no name, such as a combination of flags, can only be written as it is.
            const std::int64_t number = ReadInteger(value, type, true);
            // Strict settings allow one spelling for each value: a number is refused when a name
            // exists for it.
            const EnumMember* named = _settings.strict ? type.FindEnumMember(number) : nullptr;
            if (named) {
                throw SerializationError(Format("write \"{0}\" instead of {1}", named->name, number));
            }
            return number;
        }
        std::vector<std::string> names;
        for (const EnumMember& member : type.EnumMembers()) {
            if (member.name == value.AsString() ||
                (IsLenient() && EqualsIgnoringCase(member.name, value.AsString()))) {
                return member.value;
            }
            names.push_back(member.name);
        }
        throw SerializationError(
            Format("{0} has no \"{1}\"; it has: {2}", type.Name(), value.AsString(), Join(names, ", ")));
    }

    double ReadDouble(const Value& value) const {
        const auto spelled = value.IsString() ? TryParse<double>(value.AsString()) : std::nullopt;
        // JSON has no number for infinity or NaN, so text that parses to one of them is accepted
        // even under strict settings. Text such as "1.5" is taken only under lenient ones.
        return spelled && (IsLenient() || !std::isfinite(*spelled)) ? *spelled : value.AsDouble();
    }

    float ReadFloat(const Value& value) const {
        const double number = ReadDouble(value);
        // 1e39 is a finite double but becomes infinity as a float, and is refused. An infinity
        // that was read as such passes.
        if (std::isfinite(number) && std::isinf(static_cast<float>(number))) {
            throw OverflowError(Format("{0} is out of range", number));
        }
        return static_cast<float>(number);
    }

    std::string ReadString(const Value& value) const {
        // A number or boolean is taken as its text; arrays and objects have none and go to
        // AsString under either setting.
        return IsLenient() && !value.IsArray() && !value.IsObject() ? value.TextOr() : value.AsString();
    }

    // An exact match wins over one that differs in case, so a type may have both "id" and "ID".
    // Strict settings stop at the exact search.
    const Field* FindField(const Type& type, std::string_view name) const {
        const Field* exact = type.FindField(name);
        if (exact || _settings.strict) {
            return exact;
        }
        for (const Field& field : type.Fields()) {
            if (EqualsIgnoringCase(field.Name(), name)) {
                return &field;
            }
        }
        return nullptr;
    }

    void ReadClass(const Value& value, const Type& type, void* instance) const {
        // Holds each member as it was before its read, to go back to when that read fails.
        const std::shared_ptr<void> before = IsSkipping() && type.CanCreate() ? type.Create() : nullptr;
        // Only members that the value has are touched; the other fields keep what the instance
        // held before, such as their defaults.
        for (const auto& [name, member] : value.Members()) {
            if (_settings.typeNames && name == TYPE_MEMBER) {
                continue;
            }
            // Without a copy to go back to, the member is read the plain way and its error ends
            // the read of this object.
            const Field* field = before ? FindField(type, name) : nullptr;
            if (!field || !field->IsWritable()) {
                ReadMember(name, member, type, instance);
                continue;
            }
            // Saved right before the read, since the same field may come twice and must then go
            // back to its first value, not to its default.
            field->Copy(instance, before.get());
            const std::size_t noted = _pending.size();
            try {
                ReadMember(name, member, type, instance);
            } catch (const SerializationError& error) {
                field->Copy(before.get(), instance);
                // The member is kept as a whole, and what was noted inside it is not.
                _pending.resize(noted);
                Skip(error, {field->Name(), std::nullopt}, member);
            }
        }
    }

    void ReadList(const Value& value, const Type& type, void* list) const {
        const std::size_t count = IsLenient() && value.IsNull() ? 0 : value.Items().size();
        // The items are made anew, so nothing of the list's earlier content shows through.
        type.Reset(list, count);
        const auto noted = static_cast<std::ptrdiff_t>(_pending.size());
        std::vector<std::size_t> taken;
        // A record that was not read whole is left out, rather than kept as one that the file never held. A
        // plain value keeps its place, new, as the places of the others may mean something.
        const TypeKind kind = type.ElementType().Kind();
        const bool isRecord = kind == TypeKind::Class || kind == TypeKind::Pointer || kind == TypeKind::Map ||
                              kind == TypeKind::List || kind == TypeKind::Optional;
        for (std::size_t index = 0; index < count; ++index) {
            if (TryStep({{}, index}, value[index],
                        [&] { Read(value[index], type.ElementType(), type.Item(list, index)); }) ||
                !isRecord) {
                taken.push_back(index);
            } else if (!_isQuiet) {
                // TryStep has just added its note for this item, so the last one is the right one.
                // In a quiet read it adds none, and there may be no last one.
                _pending.back().unread.isLeftOut = true;
            }
        }
        // Plain values always end here, as they are taken even when their read failed. Only lists
        // of records go on to be made shorter.
        if (taken.size() == count) {
            return;
        }
        try {
            type.Reset(list, taken.size());
        } catch (const ArgumentError&) {
            // A list of a fixed length cannot leave one out, and so does not fit as a whole.
            const auto failed =
                std::find_if(_pending.begin() + noted, _pending.end(),
                             [](const Pending& pending) { return pending.error.has_value(); });
            if (failed == _pending.end()) {
                throw SerializationError("an item does not fit");
            }
            const std::string path = failed->error->Path();
            // The noted path starts at the root, while the callers will put their steps before
            // this one again. So the list's own path is cut off: "a[1].x" becomes "[1].x" when the
            // list is at "a".
            throw SerializationError(failed->error->Reason(),
                                     path.substr(std::min(path.size(), Joined(_steps, {}).size())));
        }
        // The shorter list is filled by a second read. If item 1 of four failed, taken is 0, 2, 3,
        // and slot 1 now reads value 2. It is quiet because the first read has already noted what
        // there was to note.
        const bool wasQuiet = std::exchange(_isQuiet, true);
        for (std::size_t slot = 0; slot < taken.size(); ++slot) {
            InStep({{}, taken[slot]},
                   [&] { Read(value[taken[slot]], type.ElementType(), type.Item(list, slot)); });
        }
        _isQuiet = wasQuiet;
    }

    /// `InStep`, which skips what cannot be read when the settings ask for it. False then, and also when
    /// anything inside was skipped: the item or entry is then not taken at all, and said to be skipped as a
    /// whole, with what went wrong inside it.
    bool TryStep(const Step& step, const Value& item, Visitor<> work) const {
        const std::size_t before = _pending.size();
        try {
            InStep(step, work);
        } catch (const SerializationError& error) {
            if (!IsSkipping()) {
                throw;
            }
            // Notes from inside the item would repeat parts of it, as the item is now noted as a
            // whole.
            _pending.resize(before);
            Skip(error, step, item);
            return false;
        }
        const auto inner =
            std::ranges::find_if(_pending.begin() + static_cast<std::ptrdiff_t>(before), _pending.end(),
                                 [](const Pending& pending) { return pending.error.has_value(); });
        if (inner == _pending.end()) {
            return true;
        }
        // A copy, because the resize below destroys the note that it comes from.
        const SerializationError within = *inner->error;
        _pending.resize(before);
        const std::string path = Joined(_steps, StepText(step));
        // Moves the part of the path below the item into the reason. With the item at "a[1]", an
        // error at "a[1].x" is reported at "a[1]" with "x: " before its reason.
        std::string rest = within.Path().substr(std::min(path.size(), within.Path().size()));
        rest.erase(0, rest.starts_with('.') ? 1 : 0);
        _pending.push_back({SerializationError((rest.empty() ? "" : rest + ": ") + within.Reason(), path),
                            UnreadAt(step, item)});
        return false;
    }

    void ReadOptional(const Value& value, const Type& type, void* optional) const {
        // Makes the place for the content before it is read; a failed read empties the optional
        // again, so no half-read content stays.
        type.Reset(optional, value.IsNull() ? 0 : 1);
        if (!value.IsNull()) {
            try {
                Read(value, type.ElementType(), type.Item(optional, 0));
            } catch (...) {
                type.Reset(optional);
                throw;
            }
        }
    }

    void ReadMap(const Value& value, const Type& type, void* map) const {
        // Entries are replaced, not merged with those that the map had.
        type.Reset(map);
        if (IsLenient() && value.IsNull()) {
            return;
        }
        std::vector<bool> isTaken(value.Members().size(), true);
        const auto readEntries = [&] {
            for (std::size_t index = 0; index < isTaken.size(); ++index) {
                const Value::Member& member = value.Members()[index];
                // On the second run, entries that failed before are not tried again, thanks to the
                // order of the two operands.
                isTaken[index] =
                    isTaken[index] && TryStep({member.name, std::nullopt}, member.value, [&] {
                        const std::shared_ptr<void> key = type.KeyType().Create();
                        // Every key is text, whatever its type.
                        Reader(SerializerSettings()).Read(member.name, type.KeyType(), key.get());
                        Read(member.value, type.ElementType(), type.Entry(map, key.get()));
                    });
            }
        };
        readEntries();
        if (std::ranges::find(isTaken, false) != isTaken.end()) {
            // An entry that was not taken may have been added, and a map has no way to take one out.
            type.Reset(map);
            // The entries taken before are read once more into the emptied map, without noting
            // their unknown members twice.
            const bool wasQuiet = std::exchange(_isQuiet, true);
            readEntries();
            _isQuiet = wasQuiet;
        }
    }

    void ReadPointer(const Value& value, const Type& type, void* pointer) const {
        if (value.IsNull()) {
            return type.SetPointee(pointer, nullptr);
        }
        // Outside the try block: an unknown type name leaves the pointer as it was, while a failed
        // read of the content sets it to null.
        const Type& actual = TypeFor(value, type.ElementType());
        try {
            Read(value, actual, type.CreatePointee(pointer, actual));
        } catch (...) {
            // Null, rather than an object half read.
            type.SetPointee(pointer, nullptr);
            throw;
        }
    }

    struct Pending {
        // Empty for a member that the type does not have, which is no error. TryStep and ReadList
        // look at this to tell a failed read from a mere unknown member.
        std::optional<SerializationError> error;
        UnreadValue unread;
    };

    const SerializerSettings& _settings;
    /// Where the read is now, for the path of what it skips, as text and as steps.
    mutable std::vector<std::string> _steps;
    // Runs parallel to _steps: the text is for messages, these are for finding the place in a
    // document again.
    mutable std::vector<Step> _where;
    /// What the read skipped and did not take so far, handed on when it is over.
    mutable std::vector<Pending> _pending;
    /// Set while entries that were read once are read again.
    mutable bool _isQuiet = false;
};

/// A mismatch at the root has no path, but is the same kind of error.
void AtRoot(Visitor<> work) {
    // Below the root, Within already turns such errors into a SerializationError with a path.
    try {
        work();
    } catch (const InvalidCastError& error) {
        throw SerializationError(error.what());
    } catch (const OverflowError& error) {
        throw SerializationError(error.what());
    }
}

/// The place that the first `count` steps lead to, or null.
Value* Locate(Value& document, const std::vector<Step>& steps, std::size_t count) {
    Value* place = &document;
    for (std::size_t index = 0; place && index < count; ++index) {
        const Step& step = steps[index];
        if (step.index) {
            // The document may have changed its shape since the steps were noted, so kind and
            // range are checked at each step.
            place = place->IsArray() && *step.index < place->Size() ? &place->Items()[*step.index] : nullptr;
        } else {
            place = place->IsObject() ? place->Find(step.name) : nullptr;
        }
    }
    return place;
}

}  // namespace

void UnreadValues::Settle(const Value& written) {
    // Locate works on a document that can be changed, so it gets a copy.
    Value copy = written;
    for (Kept& kept : _kept) {
        const Value* place = Locate(copy, kept.unread.steps, kept.unread.steps.size());
        // No value means that the written document had nothing at this place, which Restore tells
        // apart from a null that stood there.
        kept.settled = place ? std::optional<Value>(*place) : std::nullopt;
    }
}

void UnreadValues::Restore(Value& document) {
    // The predicate also does the work: it puts each value back and returns true only for those
    // that have lost their place, which are then forgotten.
    std::erase_if(_kept, [&](const Kept& kept) {
        const auto& [unread, settled] = kept;
        if (unread.steps.empty()) {
            return false;
        }
        Value* parent = Locate(document, unread.steps, unread.steps.size() - 1);
        const Step& last = unread.steps.back();
        if (last.index) {
            std::vector<Value>* items = parent && parent->IsArray() ? &parent->Items() : nullptr;
            // The written list lacks this item, so it is inserted instead of replacing one. Notes
            // come in rising order of index, so with item 1 of four left out, 0, 2, 3 becomes 0,
            // 1, 2, 3 again. In a list that has become shorter it goes to the end.
            if (items && unread.isLeftOut) {
                items->insert(
                    items->begin() + static_cast<std::ptrdiff_t>(std::min(*last.index, items->size())),
                    unread.value);
            } else if (items && *last.index < items->size() && settled == (*items)[*last.index]) {
                (*items)[*last.index] = unread.value;
            } else {
                return true;
            }
            return false;
        }
        Value* place = parent && parent->IsObject() ? parent->Find(last.name) : nullptr;
        // True while the place is as Settle saw it. If an unreadable field was settled as 0 and
        // still is 0, the old value returns; if it is now 5, it was changed since, and the new
        // value stays.
        const bool isAsRead =
            parent && parent->IsObject() && (place ? settled && *settled == *place : !settled);
        if (isAsRead) {
            parent->Set(last.name, unread.value);
        }
        return !isAsRead;
    });
}

// Reason and path are also kept apart, so that Within can build a longer path without taking the
// message to pieces.
SerializationError::SerializationError(const std::string& reason, const std::string& path)
    : FormatError(path.empty() ? reason : path + ": " + reason), _reason(reason), _path(path) {}

Value Serializer::Write(const Type& type, const void* instance) const {
    return Writer(_settings).Write(type, instance);
}

Value Serializer::WriteObject(const Object& object) const {
    // The object's real type decides what is written. The root gets no type name, as only
    // WritePointer adds one.
    const Instance instance = InstanceOf(object);
    return Write(*instance.type, instance.address);
}

void Serializer::Read(const Value& value, const Type& type, void* instance) const {
    const Reader reader(_settings);
    AtRoot([&] { reader.Read(value, type, instance); });
    // Outside AtRoot, so what a callback throws reaches the caller unchanged.
    reader.Flush();
}

void Serializer::ReadMember(std::string_view name, const Value& value, const Type& type,
                            void* instance) const {
    // Needs no AtRoot: the value is read inside InStep, which already converts errors.
    const Reader reader(_settings);
    reader.ReadMember(name, value, type, instance);
    reader.Flush();
}

std::shared_ptr<Object> Serializer::ReadObject(const Value& value, const Type& type) const {
    if (value.IsNull()) {
        return nullptr;
    }
    const Type& actual = Reader(_settings).TypeFor(value, type);
    std::shared_ptr<Object> object = actual.CreateSharedObject();
    // The instance may start at another address than its Object base, which interfaces inherit
    // virtually, so the pointer is cast to the actual type first.
    Read(value, actual, actual.Cast(object.get()));
    return object;
}

Value Serializer::ParseText(std::string_view text) {
    // Blank text, or a byte order mark alone, counts as a null value and not as a syntax error.
    return IsBlank(WithoutByteOrderMark(text)) ? Value() : ParseJson(text);
}

}  // namespace Base

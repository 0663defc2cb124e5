/*
 * Stores a list of segments of differing classes as one array and rebuilds it from the class names
 * on reading. Writing puts a type name into each segment's element and reading looks that name up
 * again, so `StoredTypeName` and `FindSegmentType` must agree on its form. Elements whose name
 * finds no usable class are held as raw values in a second list and appended at the next write. A
 * read replaces both lists.
 */
#include "framework/storage/host_data.h"

namespace Quorin {

namespace {

constexpr const char* FILE_ID = "quorin_data";
constexpr const char* TYPE_MEMBER = "$type";

Base::Serializer SegmentSerializer() {
    return Serializers::LibBsonSerializer().CreateDefaultSerializer();
}

/// "Full.Name, Module", the module being the outermost namespace, as each library of the program has its own.
std::string StoredTypeName(const Base::Type& type) {
    // `Game.Audio.Segment` is stored as `Game.Audio.Segment, Game`. For a name without a dot
    // `find` gives `npos`, so the whole name serves as the module too.
    const std::string& name = type.FullName();
    return name + ", " + name.substr(0, name.find('.'));
}

/// The name comes from a file, so it may choose among segment classes only. Older files hold the full name
/// alone.
const Base::Type* FindSegmentType(const std::string& name) {
    // A module's name may follow a comma.
    const Base::Type* type = Base::Type::Find(name.substr(0, name.find(',')));
    // The null test must come first, as an unknown name finds no type. A class that cannot be
    // created is treated as unknown as well.
    return type && type->CanCreate() && type->IsA(Base::TypeOf<QuorinHostDataSegment>()) ? type : nullptr;
}

QuorinHostData::Segments ReadKnownSegments(const Base::Value& array) {
    const Base::Serializer serializer = SegmentSerializer();
    QuorinHostData::Segments segments;
    for (const Base::Value& element : array.Items()) {
        if (const Base::Type* type = FindSegmentType(element[TYPE_MEMBER].TextOr())) {
            segments.push_back(
                std::dynamic_pointer_cast<QuorinHostDataSegment>(serializer.ReadObject(element, *type)));
        }
    }
    return segments;
}

}  // namespace

void QuorinHostData::Describe(Base::TypeBuilder<QuorinHostData>& type) {
    type.Extends<StorageFileSingleton>().Property("$dataSegments", &QuorinHostData::WriteSegments,
                                                  &QuorinHostData::ReadSegments);
}

Base::Converter QuorinHostData::DataSegmentsCollectionJsonConverter() {
    return Base::Converter::For<Segments>(nullptr, ReadKnownSegments);
}

void QuorinHostData::RegisterDataSegment(std::shared_ptr<QuorinHostDataSegment> segment) {
    if (!segment) {
        throw Base::ArgumentNullError("segment");
    }
    if (!_dataSegments) {
        _dataSegments.emplace();
    }
    _dataSegments->push_back(std::move(segment));
}

void QuorinHostData::ResetToDefault() {
    for (const auto& segment : _dataSegments.value_or(Segments())) {
        segment->ResetToDefault();
    }
}

IO::Storages::FileDefinitionPointer QuorinHostData::GetFileDefinition() const {
    return IO::StorageFiles::StorageFileUtils::GenerateDefaultFileDefinition<QuorinHostData>(FILE_ID);
}

Base::Value QuorinHostData::WriteSegments() const {
    // An absent list differs from an empty one: with no unknown elements, the first gives an empty
    // value, the second an empty array.
    if (!_dataSegments && _unknownSegments.empty()) {
        return {};
    }
    const Base::Serializer serializer = SegmentSerializer();
    Base::Value stored = Base::Value::Array();
    for (const auto& segment : _dataSegments.value_or(Segments())) {
        auto& members = stored.Add(serializer.WriteObject(*segment)).Members();
        members.insert(members.begin(), {TYPE_MEMBER, StoredTypeName(Base::Type::Of(*segment))});
    }
    // Order may change here: an array read as unknown, known is written back as known, unknown.
    for (const Base::Value& unknown : _unknownSegments) {
        stored.Add(unknown);
    }
    return stored;
}

void QuorinHostData::ReadSegments(const Base::Value& stored) {
    // Cleared before the check, so a stored value that is no array leaves nothing of an earlier
    // read.
    _dataSegments.reset();
    _unknownSegments.clear();
    if (stored.IsArray()) {
        for (const Base::Value& element : stored.Items()) {
            // The opposite of the test in `ReadKnownSegments`, so each element lands in exactly
            // one list. Changing only one of them would lose elements or write them twice.
            if (!FindSegmentType(element[TYPE_MEMBER].TextOr())) {
                _unknownSegments.push_back(element);
            }
        }
        const Base::Serializer serializer({.converters = {DataSegmentsCollectionJsonConverter()}});
        _dataSegments = serializer.FromValue<Segments>(stored);
    }
}

}  // namespace Quorin

#pragma once

#include <optional>

#include "framework/storage/serializers.h"
#include "framework/storage/storage_file.h"

namespace Quorin {

/// The stored state of a module that has no file of its own. Its class must be described and registered
/// before the host data is first used, or it is skipped when the file is read.
class QuorinHostDataSegment : public IO::StorageFiles::IStorageFileData {};

/// The framework's own storage file, "quorin_data": a list of segments, each with its class's name.
class QuorinHostData final : public IO::StorageFiles::StorageFileSingleton<QuorinHostData>,
                             public Serializers::IOmitsNullMembers {
public:
    using Segments = std::vector<std::shared_ptr<QuorinHostDataSegment>>;

    static void Describe(Base::TypeBuilder<QuorinHostData>& type);

    /// Reads `Segments`, passing over the elements whose "$type" names no segment class. It does not write.
    static Base::Converter DataSegmentsCollectionJsonConverter();

    void RegisterDataSegment(std::shared_ptr<QuorinHostDataSegment> segment);

    /// The first one that is a `TSegment`, or null.
    template <class TSegment>
    std::shared_ptr<TSegment> FindDataSegment() const {
        for (const auto& segment : _dataSegments.value_or(Segments())) {
            if (auto match = std::dynamic_pointer_cast<TSegment>(segment)) {
                return match;
            }
        }
        return nullptr;
    }

    template <class TSegment>
    std::shared_ptr<TSegment> GetOrCreateDataSegment() {
        auto segment = FindDataSegment<TSegment>();
        if (!segment) {
            segment = std::make_shared<TSegment>();
            segment->ResetToDefault();
            RegisterDataSegment(segment);
        }
        return segment;
    }

    /// Absent until the first is registered.
    std::optional<Segments> GetDataSegments() const { return _dataSegments; }

    /// Resets every segment, and keeps them all.
    void ResetToDefault() override;

private:
    IO::Storages::FileDefinitionPointer GetFileDefinition() const override;
    Base::Value WriteSegments() const;
    void ReadSegments(const Base::Value& stored);

    std::optional<Segments> _dataSegments;
    /// The stored segments of classes that this version does not have, which a later one may have written:
    /// they are written back as they were read.
    std::vector<Base::Value> _unknownSegments;
};

/// Base of something that keeps its state in a segment of the class `T`.
template <class T>
class QuorinHostDataSegmentWrapper {
public:
    virtual ~QuorinHostDataSegmentWrapper() = default;

    T& Data() {
        if (!_dataSegment) {
            _dataSegment = QuorinHostData::Instance().GetOrCreateDataSegment<T>();
        }
        return *_dataSegment;
    }

    virtual void ResetToDefault() = 0;

private:
    std::shared_ptr<T> _dataSegment;
};

template <class T>
class QuorinHostDataSegmentSingleton : public QuorinHostDataSegment {
public:
    static T& Instance() {
        if (!*_instance) {
            *_instance = QuorinHostData::Instance().GetOrCreateDataSegment<T>();
        }
        return **_instance;
    }

private:
    static inline Base::Static<std::shared_ptr<T>> _instance;
};

}  // namespace Quorin

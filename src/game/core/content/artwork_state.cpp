#include "game/core/content/artwork_state.h"

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>

#include "base/files.h"
#include "base/serializer.h"
#include "base/statics.h"
#include "base/task.h"
#include "base/text.h"
#include "base/type_builder.h"
#include "engine/core/kept_file.h"
#include "engine/core/log.h"
#include "engine/render/mesh.h"
#include "game/core/content/artworks_library.h"
#include "game/core/content/io_helper.h"

namespace Kelvary::Serialization {

namespace {

/// The members without which a document is not a state at all, whichever program wrote it.
constexpr const char* REQUIRED_MEMBERS[] = {"name", "Progress"};

std::string FileOf(const std::string& name) {
    if (!Base::Path::IsPlainName(name)) {
        throw Base::ArgumentError("\"" + name + "\" cannot name a state file.");
    }
    return IOHelper::GetAbsolutePath(name + ".sav");
}

/// Throws for text that is no state: cut, garbled, empty, or another kind of document. A member that a later
/// version may have written, of another kind or out of range, keeps its default and is told to `skipped`.
template <class T>
std::shared_ptr<T> Parse(
    const std::string& text,
    Base::Callback<void(const Base::SerializationError&)> skipped = [](const auto&) {},
    Base::UnreadValues* unread = nullptr) {
    const Base::Value document = Base::Serializer::ParseText(text);
    if (!document.IsObject()) {
        throw Base::FormatError("it holds no object");
    }
    for (const char* member : REQUIRED_MEMBERS) {
        if (std::ranges::none_of(document.Members(), [&](const Base::Value::Member& found) {
                return Base::EqualsIgnoringCase(found.name, member);
            })) {
            throw Base::FormatError(std::string("it has no \"") + member + "\"");
        }
    }
    Base::SerializerSettings settings{.onSkipped = std::move(skipped)};
    if (unread) {
        // A state file holds its sixteen members and no others: what is kept is a value of one of them.
        settings.onUnread = [unread](const Base::UnreadValue& value) {
            if (Base::TypeOf<T>().FindField(value.steps.front().name)) {
                unread->Add(value);
            }
        };
    }
    return Base::Serializer(std::move(settings)).FromValue<std::shared_ptr<T>>(document);
}

/// The state files that pool threads are saving, so that nothing else reads or writes one meanwhile.
class SavesInPool {
public:
    void WaitFor(const std::string& file) {
        std::unique_lock lock(_lock);
        _done.wait(lock, [&] { return !_files.contains(file); });
    }

    /// `file` must not be in the pool already.
    void Add(const std::string& file, std::function<void()> save) {
        {
            const std::lock_guard lock(_lock);
            _files.insert(file);
        }
        // A save that the engine's stop drops before it runs lets go of the file all the same.
        std::shared_ptr<void> held(nullptr, [this, file](void*) { Finish(file); });
        Base::RunInPool([held = std::move(held), save = std::move(save)] { save(); });
    }

private:
    void Finish(const std::string& file) {
        {
            const std::lock_guard lock(_lock);
            _files.erase(file);
        }
        _done.notify_all();
    }

    std::mutex _lock;
    std::condition_variable _done;
    std::set<std::string> _files;
};

Base::Static<SavesInPool> savesInPool;

/// The state file and its twin, which holds the same last save: a win that one of them loses the other
/// keeps. A save of it that a pool thread has under way ends first.
template <class T>
Engine::KeptFile KeptFileOf(const std::string& name) {
    using Kind = Engine::Growing::Kind;
    // What a player wins or pays for is not lost to a save made while the file could not be read.
    static const Engine::KeptFile::TakeUp takeUp = Engine::TakeUpJson({
        {{"Unlocked"}, Kind::Flag},
        {{"IsOpen"}, Kind::Flag},
        {{"isComplete"}, Kind::Flag},
        {{"IsComplete"}, Kind::Flag},
        {{"isHardArtwork"}, Kind::Flag},
        {{"IsHardArtwork"}, Kind::Flag},
        {{"attemptsCount"}, Kind::Count},
        {{"AttemptsCount"}, Kind::Count},
    });
    const std::string file = FileOf(name);
    savesInPool->WaitFor(file);
    return Engine::KeptFile(
        file, [](const std::string& text) { Parse<T>(text); }, takeUp);
}

}  // namespace

template <class T>
std::shared_ptr<T> Serializable<T>::Load(const std::string& name) {
    if (!IsExists(name)) {
        const auto artwork = ArtworksLibrary::Instance().GetArtworkByName(name);
        if (!artwork) {
            throw Base::ArgumentError("The catalogue has no artwork \"" + name + "\".");
        }
        T::Create(*artwork)->Save(name);
    }
    // A copy that does not load is logged there, and so is the loss when neither does.
    const std::optional<std::string> text = KeptFileOf<T>(name).Read();
    if (!text) {
        return nullptr;
    }
    return ParseNamed(name, *text);
}

template <class T>
std::shared_ptr<T> Serializable<T>::ParseNamed(const std::string& name, const std::string& text) {
    auto unread = std::make_shared<Base::UnreadValues>();
    const auto record = Parse<T>(
        text,
        [&](const Base::SerializationError& error) {
            Engine::Log::DefaultKept(FileOf(name), error.Path(), error.Reason());
        },
        unread.get());
    if (!unread->IsEmpty()) {
        unread->Settle(Base::Serializer().ToValue(static_cast<const T&>(*record)));
        record->_unread = std::move(unread);
    }
    // The next save goes by this name, and a file must not choose where that lands.
    record->name = name;
    return record;
}

template <class T>
bool Serializable<T>::IsExists(const std::string& name) {
    return KeptFileOf<T>(name).Exists();
}

template <class T>
void Serializable<T>::Delete(const std::string& name) {
    KeptFileOf<T>(name).Delete();
}

template <class T>
void Serializable<T>::Save(const std::string& name) {
    Base::Value document = Base::Serializer().ToValue(static_cast<const T&>(*this));
    if (_unread) {
        _unread->Restore(document);
    }
    // Made while the file could not be read: once it can, what the file holds is taken up into it.
    std::string takenUp;
    if (KeptFileOf<T>(name).Write(Base::ToJson(document), &takenUp) && !takenUp.empty()) {
        static_cast<T&>(*this) = *ParseNamed(name, takenUp);
    }
}

template <class T>
void Serializable<T>::SaveInPool(const std::string& name) const {
    const Engine::KeptFile file = KeptFileOf<T>(name);
    savesInPool->Add(file.Path(), [file, text = Base::Serializer().ToJson(static_cast<const T&>(*this))] {
        Engine::Log::Guard([&] { file.Write(text); });
    });
}

template class Serializable<ArtworkStateData>;

void ArtworkStateData::Describe(Base::TypeBuilder<ArtworkStateData>& type) {
    using State = ArtworkStateData;
    // Six of the values are in the file twice, and the later one holds.
    type.Field("name", &State::name)
        .Field("Progress", &State::Progress)
        .Field("Edited", &State::Edited)
        .Field("History", &State::History)
        .Field("Unlocked", &State::Unlocked)
        .Field("isNew", &State::isNew)
        .Field("isAvailable", &State::isAvailable)
        .Field("isComplete", &State::isComplete)
        .Field("isHardArtwork", &State::isHardArtwork)
        .Field("attemptsCount", &State::attemptsCount)
        .Property("IsOpen", &State::IsOpen, &State::SetIsOpen)
        .Property("IsNew", &State::IsNew, &State::SetIsNew)
        .Property("IsAvailable", &State::IsAvailable, &State::SetIsAvailable)
        .Property("IsComplete", &State::IsComplete, &State::SetIsComplete)
        .Property("IsHardArtwork", &State::IsHardArtwork, &State::SetIsHardArtwork)
        .Property("AttemptsCount", &State::AttemptsCount, &State::SetAttemptsCount);
}

std::shared_ptr<ArtworkStateData> ArtworkStateData::Create(const ArtworkData& artwork) {
    const auto state = std::make_shared<ArtworkStateData>();
    state->name = artwork.Name();
    state->Progress.resize(artwork.MeshExist() ? artwork.Mesh()->Triangles().size() / 3 : 0);
    return state;
}

}  // namespace Kelvary::Serialization

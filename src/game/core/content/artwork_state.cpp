#include "game/core/content/artwork_state.h"

#include "base/files.h"
#include "base/serializer.h"
#include "base/type_builder.h"
#include "engine/core/log.h"
#include "engine/render/mesh.h"
#include "game/core/content/artworks_library.h"
#include "game/core/content/io_helper.h"

namespace Kelvary::Serialization {

namespace {

std::string FileOf(const std::string& name) {
    if (!Base::Path::IsPlainName(name)) {
        throw Base::ArgumentError("\"" + name + "\" cannot name a state file.");
    }
    return IOHelper::GetAbsolutePath(name + ".sav");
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
    try {
        const auto record = Base::Serializer().FromJson<std::shared_ptr<T>>(
            Base::TextOf(Base::Files::ReadBytes(FileOf(name))));
        if (record) {
            // The next save goes by this name, and a file must not choose where that lands.
            record->name = name;
        }
        return record;
    } catch (const Base::Error& error) {
        Engine::Log::Error(FileOf(name) + " is unreadable: " + error.what());
        return nullptr;
    }
}

template <class T>
bool Serializable<T>::IsExists(const std::string& name) {
    return Base::Files::Exists(FileOf(name));
}

template <class T>
void Serializable<T>::Delete(const std::string& name) {
    Base::Files::Delete(FileOf(name));
}

template <class T>
void Serializable<T>::Save(const std::string& name) const {
    Base::Files::WriteAtomically(FileOf(name), Base::Serializer().ToJson(static_cast<const T&>(*this)));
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

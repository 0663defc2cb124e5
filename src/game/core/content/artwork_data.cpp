/*
 * Registers the catalogue's records for reading and writing by field name, and holds the setters
 * and lookups that do more than store a value. Plain fields go straight into their members, while
 * `_mesh` and `_cost` pass through their setters, so a mesh that is read also names its artwork
 * and a negative cost becomes 0. An artwork's saved state is not part of its record: it is cached
 * beside it and made on demand.
 */
#include "game/core/content/artwork_data.h"

#include "base/errors.h"
#include "base/type_builder.h"
#include "engine/render/mesh.h"

namespace Kelvary {

void ArtworkData::Describe(Base::TypeBuilder<ArtworkData>& type) {
    // `_socialSlot` is a plain field, so reading it does not run `SetSocialSlot`; type and cost
    // keep their own values.
    type.Field("isNeedShowUnlockAnimation", &ArtworkData::isNeedShowUnlockAnimation)
        .Field("_name", &ArtworkData::_name)
        .Field("_isAvailableOnStart", &ArtworkData::_isAvailableOnStart)
        .Field("Category", &ArtworkData::Category)
        .Field("_type", &ArtworkData::_type)
        .Field("HardMode", &ArtworkData::HardMode)
        .Field("Bundle", &ArtworkData::Bundle)
        .Field("_socialSlot", &ArtworkData::_socialSlot)
        .Property("_mesh", &ArtworkData::Mesh, &ArtworkData::SetMesh)
        .Property("_cost", &ArtworkData::Cost, &ArtworkData::SetCost);
}

void ArtworkData::SetMesh(std::shared_ptr<Engine::Mesh> mesh) {
    _mesh = std::move(mesh);
    // Tests the member because the parameter has been moved from. A null mesh keeps the former
    // name, and with it the link to the state file.
    _name = _mesh ? _mesh->Name() : _name;
}

void ArtworkData::SetSocialSlot(std::string slot) {
    _socialSlot = std::move(slot);
    // Clearing the slot leaves the artwork free at cost 0, as its earlier type and cost are not
    // kept.
    if (!_socialSlot.empty()) {
        _type = ArtworkType::Free;
        _cost = 0;
    }
}

const ArtworkData::State& ArtworkData::CachedStateData() {
    if (!cachedStateData) {
        // Cached before the save, so if `Save` throws, the next call returns this state without
        // trying the disk again.
        cachedStateData = Serialization::ArtworkStateData::Create(*this);
        cachedStateData->Save();
    }
    return cachedStateData;
}

void BundlePreviewIndex::Describe(Base::TypeBuilder<BundlePreviewIndex>& type) {
    type.Field("_previewIdx", &BundlePreviewIndex::_previewIdx)
        .Field("_previewOffset", &BundlePreviewIndex::_previewOffset)
        .Field("_previewScale", &BundlePreviewIndex::_previewScale)
        .Field("_previewRotation", &BundlePreviewIndex::_previewRotation)
        .Field("_previewFrame", &BundlePreviewIndex::_previewFrame);
}

void BundleData::Describe(Base::TypeBuilder<BundleData>& type) {
    type.Field("Name", &BundleData::Name)
        .Field("BackgroundColor", &BundleData::BackgroundColor)
        .Field("BackgroundGlowColor", &BundleData::BackgroundGlowColor)
        .Field("bundlePreviewIndex", &BundleData::bundlePreviewIndex)
        .Field("Artworks", &BundleData::Artworks);
}

const std::string& BundleData::GetPreviewName(int index) const {
    // With three artworks 0 to 2 pass. `std::ssize` is signed, so the comparison with an `int`
    // holds for an empty list too.
    if (index < 0 || index >= std::ssize(Artworks)) {
        throw Base::ArgumentOutOfRangeError("The bundle " + Name + " has no artwork " +
                                            std::to_string(index) + ".");
    }
    return Artworks[index];
}

void TutorialData::Describe(Base::TypeBuilder<TutorialData>& type) {
    type.Field("workName", &TutorialData::workName)
        .Field("completeArtworkCount", &TutorialData::completeArtworkCount)
        .Field("tutorialStartRotation", &TutorialData::tutorialStartRotation);
}

}  // namespace Kelvary

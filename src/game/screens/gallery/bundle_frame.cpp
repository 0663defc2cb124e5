/*
 * Builds the card of a closed bundle and reports when the bundle has been bought. HandleStart
 * fills in the texts, then the collage, then the purchase button, all from the bundle data, which
 * therefore has to be set between Create and the start. A purchase comes back through the video
 * button's OnPurchased to UnlockBundle, which raises the static TriedToUnpack event that the
 * gallery listens to.
 */
#include "game/screens/gallery/bundle_frame.h"

#include "base/text.h"
#include "device_services/analytics/common_events.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/describe.h"
#include "game/core/content/artworks_library.h"
#include "game/core/statistics_manager.h"
#include "game/puzzle/puzzle.h"
#include "game/screens/shop/shop_manager.h"
#include "game/screens/shop/video_button.h"
#include "game/screens/widgets/gems.h"
#include "game/screens/widgets/popup_message.h"
#include "presentation/legacy/localized.h"
#include "presentation/text/text_label.h"
#include "presentation/toolkit/vq_sprite.h"
#include "services/extensions/scene_extensions.h"

namespace Kelvary {
namespace {

constexpr Engine::Vector2 PICTURE_SIZE{600, 600};
constexpr float PICTURE_DEPTH = -0.8f;

/// Writes each vertex's place on the card into its UV, so that all cards can clip with one material.
void MapOntoCard(Engine::Mesh& mesh, const BundlePreviewIndex& preview, const Engine::Quaternion& rotation) {
    std::vector<Engine::Vector2> places;
    places.reserve(mesh.Vertices().size());
    for (const Engine::Vector3& vertex : mesh.Vertices()) {
        // Repeats the rotation, scale and offset that AddPicture gives the picture's transform, so
        // the two must change together. With no rotation, a scale of 0.5 and an offset of (100,
        // 0), the vertex (200, 0) gets the UV (200, 0). The UVs are thus in the card's units and
        // do not run from 0 to 1.
        places.push_back((rotation * vertex).XY() * preview._previewScale + preview._previewOffset);
    }
    mesh.SetUvs(places);
}

// Gives the first item whose bundle id equals the name, or an empty reference if the shop has
// none.
Engine::Ref<ShopItemImagePack> FindShopItem(const std::string& bundleName) {
    for (const auto& item : ShopManager::Instance()->ImagePacksShopItems()) {
        if (item->PackBundleId() == bundleName) {
            return item;
        }
    }
    return {};
}

}  // namespace

void BundlePayButtons::Describe(Base::TypeBuilder<BundlePayButtons>& type) {
    type.Field("gems", &BundlePayButtons::gems).Field("videoButton", &BundlePayButtons::videoButton);
}

void BundleFrame::Describe(Base::TypeBuilder<BundleFrame>& type) {
    type.Field("purchaseButton", &BundleFrame::purchaseButton)
        .Field("localizedName", &BundleFrame::localizedName)
        .Field("background", &BundleFrame::background)
        .Field("backgroundGlow", &BundleFrame::backgroundGlow)
        .Field("VnUnlockTxt", &BundleFrame::VnUnlockTxt);
}

Engine::Ref<BundleFrame> BundleFrame::Create(const Engine::Ref<Engine::Transform>& parent) {
    return EngineClassesExtension::Instantiate<BundleFrame>("Templates/Gallery/BundleFrame", parent);
}

std::shared_ptr<Engine::Material> BundleFrame::GetCachedDefaultMaterial() {
    return Engine::Resources::Load<Engine::Material>("Materials/MaskedBundle");
}

void BundleFrame::HandleStart() {
    InitializeText();
    InitializePuzzle();
    InitializeButtons();
}

void BundleFrame::InitializeText() {
    localizedName->SetLocalizationKey("Bundle." + _bundleData->Name);
    const std::string pattern = StringExtensions::Localize("Gallery.BundleLoginDay");
    // unlockLoginIndex is read just once, here, so a value set after the start does not reach the
    // card.
    VnUnlockTxt->SetText(Base::Format(pattern, unlockLoginIndex));
}

void BundleFrame::InitializePuzzle() {
    for (const BundlePreviewIndex& preview : _bundleData->BundlePreviewIndex()) {
        AddPicture(preview);
    }
    background->SetColor(_bundleData->BackgroundColor);
    backgroundGlow->SetColor(_bundleData->BackgroundGlowColor);
}

void BundleFrame::AddPicture(const BundlePreviewIndex& preview) {
    const auto artwork =
        ArtworksLibrary::Instance().GetArtworkByName(_bundleData->GetPreviewName(preview._previewIdx));
    // A picture whose artwork is not in the library is left out, and the rest of the collage is
    // still built.
    if (!artwork) {
        return;
    }
    const auto object = Engine::SceneObject::Create("Puzzle", background->GetTransform());
    Engine::Transform& place = object->GetTransform();
    place.SetLocalPosition(Engine::Vector3::From(preview._previewOffset, PICTURE_DEPTH));
    place.SetLocalScale({preview._previewScale, preview._previewScale, 1});
    place.SetLocalEulerAngles({0, 0, preview._previewRotation});

    const auto puzzle = object->AddComponent<Puzzle>();
    puzzle->SetMesh(artwork->Mesh());
    puzzle->Postprocess(PICTURE_SIZE, {}, preview._previewFrame);
    // A preview with a frame has this renderer switched off and gets neither the masking material
    // nor the card UVs.
    puzzle->MeshRenderer()->SetEnabled(!preview._previewFrame);
    if (!preview._previewFrame) {
        puzzle->SetMaterial(GetCachedDefaultMaterial());
        // The rotation is read back from the transform, so the Euler angles must be set before
        // this. The mesh has to be in place too, since MapOntoCard goes through its vertices.
        MapOntoCard(*puzzle->Mesh(), preview, place.LocalRotation());
    }
}

void BundleFrame::InitializeButtons() {
    purchaseButton->Owner().SetActive(true);
    // Added before UpdateData, which can complete the purchase at once if the price has already
    // been met. The other way round, UnlockBundle would miss it.
    purchaseButton->VideoButton()->OnPurchased.Add(this, &BundleFrame::UnlockBundle);
    UpdateData();
}

void BundleFrame::UpdateData() {
    // Looked up again on each update, so the button gets the item as the shop lists it now. The
    // reference may be empty, and it is passed on all the same.
    cachedShopItem = FindShopItem(_bundleData->Name);
    purchaseButton->VideoButton()->InitializeButton(cachedShopItem);
}

void BundleFrame::UnlockBundle() {
    using namespace Modules::Analytics;
    CommonEvents::SendUnlockContent(StatisticsManager::Instance()->MatchCount(),
                                    CommonEvents::UnlockType::Ads, "bundle", _bundleData->Name);
    // The event is shared by all cards, so the bundle goes along to tell listeners which one was
    // opened.
    TriedToUnpack->Raise(Result::Unpacked, _bundleData);
}

void BundleFrame::ShowPopupMessage(const std::string& key) {
    if (!popupMessage) {
        // The toast is put under the root of the hierarchy and not under the card. The kept
        // reference is what blocks a second one.
        popupMessage = PopupMessage::Create(StringExtensions::Localize(key), GetTransform().Root());
    }
}

}  // namespace Kelvary

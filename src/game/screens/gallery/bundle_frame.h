#pragma once

#include <memory>
#include <string>

#include "base/event.h"
#include "engine/scene/transform.h"

class Localized;
class ShopItemImagePack;
class TextLabel;
class vqBaseSprite;

namespace Engine {
class Material;
}

namespace Kelvary {

class BundleData;
struct BundlePreviewIndex;
class GemsButton;
class PopupMessage;
class VideoButton;

class BundlePayButtons : public Engine::Component {
public:
    static void Describe(Base::TypeBuilder<BundlePayButtons>& type);

    const Engine::Ref<Kelvary::GemsButton>& GemsButton() const { return gems; }
    const Engine::Ref<Kelvary::VideoButton>& VideoButton() const { return videoButton; }

private:
    Engine::Ref<Kelvary::GemsButton> gems;
    Engine::Ref<Kelvary::VideoButton> videoButton;
};

/// The card that stands for a bundle which is still closed: a collage of its pictures, its name, the login
/// day that opens it, and its price in videos. It fills itself when it starts.
class BundleFrame : public Engine::Component {
public:
    enum class Result { Unpacked = 0 };

    static inline Base::StaticEvent<Result, const std::shared_ptr<Kelvary::BundleData>&> TriedToUnpack;

    static void Describe(Base::TypeBuilder<BundleFrame>& type);

    static Engine::Ref<BundleFrame> Create(const Engine::Ref<Engine::Transform>& parent);
    /// It cuts a picture off at the card's edge, which it finds by the picture's UVs.
    static std::shared_ptr<Engine::Material> GetCachedDefaultMaterial();

    const std::shared_ptr<Kelvary::BundleData>& BundleData() const { return _bundleData; }
    void SetBundleData(std::shared_ptr<Kelvary::BundleData> bundle) { _bundleData = std::move(bundle); }

    /// Brings the price up to date, and buys the bundle if it has been met.
    void UpdateData();
    /// Reports a purchase that has been made.
    void UnlockBundle();
    /// Does nothing while this card's last toast is showing.
    void ShowPopupMessage(const std::string& key);

    int unlockLoginIndex = 1;

protected:
    void HandleStart() override;

private:
    void InitializeText();
    void InitializePuzzle();
    void InitializeButtons();
    void AddPicture(const BundlePreviewIndex& preview);

    Engine::Ref<BundlePayButtons> purchaseButton;
    Engine::Ref<Localized> localizedName;
    Engine::Ref<vqBaseSprite> background;
    Engine::Ref<vqBaseSprite> backgroundGlow;
    Engine::Ref<TextLabel> VnUnlockTxt;

    std::shared_ptr<Kelvary::BundleData> _bundleData;
    Engine::Ref<ShopItemImagePack> cachedShopItem;
    Engine::Ref<PopupMessage> popupMessage;
};

}  // namespace Kelvary

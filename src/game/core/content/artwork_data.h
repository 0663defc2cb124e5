#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "game/core/content/artwork_state.h"

namespace Engine {
class Mesh;
}

namespace Kelvary {

/// How an artwork is unlocked. `None` is that of a record made in code, to which no rule applies.
enum class ArtworkType { Free = 0, None = 1, UserGenerated = 3, Subscribe = 4, Video = 5, Like = 6 };

/// One artwork. The catalogue, the gallery and the gameplay share a record and change it in place: never copy
/// one.
class ArtworkData {
public:
    using State = std::shared_ptr<Serialization::ArtworkStateData>;

    static void Describe(Base::TypeBuilder<ArtworkData>& type);

    /// That of its mesh; it also names its state file.
    const std::string& Name() const { return _name; }
    const std::shared_ptr<Engine::Mesh>& Mesh() const { return _mesh; }
    /// Takes the mesh's name too.
    void SetMesh(std::shared_ptr<Engine::Mesh> mesh);
    bool MeshExist() const { return _mesh != nullptr; }

    bool IsAvailableOnStart() const { return _isAvailableOnStart; }
    void SetIsAvailableOnStart(bool isAvailable) { _isAvailableOnStart = isAvailable; }
    ArtworkType Type() const { return _type; }
    void SetType(ArtworkType type) { _type = type; }
    int Cost() const { return _cost; }
    void SetCost(int cost) { _cost = cost > 0 ? cost : 0; }
    bool IsPartOfBundle() const { return !Bundle.empty(); }
    const std::string& SocialSlot() const { return _socialSlot; }
    /// An artwork in a slot is free.
    void SetSocialSlot(std::string slot);

    /// The saved state. While none is cached this saves a fresh one over the file, so the library must have
    /// been initialised first.
    const State& CachedStateData();
    void SetCachedStateData(State state) { cachedStateData = std::move(state); }
    /// The saved state if it is cached, without reading or saving one.
    const State& CachedStateIfAny() const { return cachedStateData; }

    /// Just won: the gallery reveals its preview once, and clears this.
    bool isNeedShowUnlockAnimation = false;
    /// An index into the catalogue's categories.
    int Category = 0;
    bool HardMode = false;
    /// Empty for none.
    std::string Bundle;

    /// The gallery sets these two: the page that the social dialog opens, and the preview's number from 1.
    std::string openURL;
    int indexInGallery = 0;

private:
    State cachedStateData;
    std::string _name;
    std::shared_ptr<Engine::Mesh> _mesh;
    bool _isAvailableOnStart = false;
    ArtworkType _type = ArtworkType::None;
    int _cost = 0;
    std::string _socialSlot;
};

/// Where one artwork shows on a bundle's card.
struct BundlePreviewIndex {
    static constexpr Engine::Vector2 DEFAULT_PREVIEW_OFFSET{0, -60};

    static void Describe(Base::TypeBuilder<BundlePreviewIndex>& type);

    /// Into the bundle's `Artworks`.
    int _previewIdx = 0;
    Engine::Vector2 _previewOffset = DEFAULT_PREVIEW_OFFSET;
    float _previewScale = 1;
    /// In degrees.
    float _previewRotation = 0;
    bool _previewFrame = false;
};

/// Artworks on one theme, which open together. Shared by identity, like `ArtworkData`.
class BundleData {
public:
    static void Describe(Base::TypeBuilder<BundleData>& type);

    /// In drawing order.
    const std::vector<Kelvary::BundlePreviewIndex>& BundlePreviewIndex() const { return bundlePreviewIndex; }
    /// Throws `Base::ArgumentOutOfRangeError`.
    const std::string& GetPreviewName(int index) const;

    bool IsDaily() const { return Name.find("Daily") != Name.npos; }
    bool IsEvent() const { return Name.find("Event") != Name.npos; }
    bool IsHidden() const { return IsDaily() || IsEvent(); }

    /// Shown through the key "Bundle.<Name>".
    std::string Name;
    Engine::Color BackgroundColor = Engine::Color::Black();
    Engine::Color BackgroundGlowColor = Engine::Color::White();
    std::vector<Kelvary::BundlePreviewIndex> bundlePreviewIndex;
    /// Set by the gallery when it makes the card.
    int _startIndex = 0;
    std::vector<std::string> Artworks;
};

/// One step of the tutorial.
struct TutorialData {
    static void Describe(Base::TypeBuilder<TutorialData>& type);

    std::string workName;
    /// The step applies while exactly this many artworks are complete.
    int completeArtworkCount = 0;
    Engine::Vector3 tutorialStartRotation;
};

}  // namespace Kelvary

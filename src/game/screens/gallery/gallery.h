#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/rect_transform.h"
#include "game/screens/gallery/bundle_frame.h"
#include "presentation/scenes/root_object.h"

class PackCaption;
class ScaleButton;

namespace Kelvary {

class ArtworkData;
class Flasher;
class PreviewButton;
class ScrollView;

enum class GalleryPage { Gallery = 0, MyWorks = 1 };

/// The home screen: one scrolling page of previews in packs, with cards for the bundles that are still
/// closed. Each visit builds the page anew from the stored progress (gallery_layout.cpp), and then opens the
/// packs that have been earned since the last.
class Gallery : public Quorin::SceneScreen, public Quorin::ISelfAnimatible {
public:
    /// Where the last preview that started a game lies on the page.
    static constexpr const char* LAST_POSITION_KEY = "last_position_keys";
    static constexpr const char* LAST_OPEN_PACK_INDEX_KEY = "last_open_pack_index_key";
    /// Seconds between two spins of a preview's frames.
    static constexpr float ROTATION_PERIOD = 5;
    static constexpr Engine::Vector2 CELL_SIZE{450, 450};
    static constexpr Engine::Vector2 PUZZLE_PREVIEW_SIZE{CELL_SIZE.x - 100, CELL_SIZE.y - 100};
    static constexpr float VERTICAL_CELL_SIZE = 450;
    static constexpr float VERTICAL_BOUNDLE_CELL_SIZE = 900;

    /// Raised when the gallery begins to leave.
    static inline Base::StaticEvent<> OnTransitionStart;
    /// Set it to have the page rebuilt in the next frame.
    static inline Base::Static<bool> UpdateScrollViews;
    static inline Base::Static<GalleryPage> CurrentPage;

    static void Describe(Base::TypeBuilder<Gallery>& type);

    /// How many packs have played their opening.
    static int LastOpenIndex();
    static void SetLastOpenIndex(int index);

    void AnimateIn(Base::Action onCompleted) override;
    void AnimateOut(Base::Action onCompleted) override;
    /// Asks whether to quit.
    void OnBackButtonPressed() override;

    void OpenSettings();
    /// Ignored while another switch is running.
    void SwitchPages(std::optional<GalleryPage> from, GalleryPage to, float time);
    /// Refreshes the labels of the previews and the prices of the cards.
    void UpdateButtons();

protected:
    void HandleCreate() override;
    void HandleStart() override;
    void HandleDestroy() override;

private:
    using Artwork = std::shared_ptr<ArtworkData>;
    using Bundle = std::shared_ptr<BundleData>;

    /// A pack that opens on this visit.
    struct UnlockingPackInfo {
        Engine::Ref<PackCaption> packCaption;
        std::vector<Engine::Ref<PreviewButton>> packButtons;
    };

    /// How far the building of the page has come.
    struct PageCursor {
        int loginDays = 0;
        /// Empty when the next preview begins a new grid.
        Engine::Ref<Engine::Transform> row;
        int regularNumber = 0;
    };

    void HandleFrame() override;
    void SpinRandomFrames();
    void InitOppoIcon();
    void OpenOppoIcon();
    void HideForSettings();
    void ReturnFromSettings();
    void BeginLeaving() { _isLeaving = true; }
    /// Switches touch on, unless the player has left meanwhile.
    void RestoreTouch() const;

    void InitializeScrolls();
    void InitializeArtworksLists();
    void InitializeScrollView();
    /// Parks the page beside the screen, from where only `AnimateIn` brings it: so not for a rebuild.
    void InitializePages();
    void ClearScrollView();
    void AddPack(int pack, const std::vector<Artwork>& artworks, PageCursor& cursor);
    Engine::Ref<Engine::Transform> CreateGrid(const char* name);
    Engine::Ref<Engine::Transform> CreateRaw();
    void CreateBundle(const std::string& bundleName, int startIndex);
    Engine::Ref<PreviewButton> CreateButton(const Engine::Ref<Engine::Transform>& parent,
                                            const Artwork& artwork, int galleryIndex, bool isLocked,
                                            int artworksToUnlock);
    Engine::Ref<PackCaption> CreatePackHeader(const std::string& headerText);
    void UpdateScrollSize(bool isNeedResetScrollPosition);
    /// Where the content lies when that scroll position is in the middle of the page.
    Engine::Vector3 ContentPositionFor(float scrollPosition) const;

    Engine::Routine OpenPackRoutine();
    Engine::Routine OpenPack(std::vector<Engine::Ref<PreviewButton>> buttons);
    void OnTriedToUnpackBundle(BundleFrame::Result result, const Bundle& bundleData);
    Engine::Routine UnpuckInapp(Bundle bundleData);
    void AddBundlePreviews(const BundleData& bundle, const Engine::Ref<Engine::Transform>& grid);

    Engine::Ref<ScrollView> _myWorksScrollView;
    Engine::Ref<ScaleButton> _menuButton;
    Engine::Ref<ScaleButton> _vnOppoIconButton;
    Engine::Ref<Engine::RectTransform> _frame;
    Engine::Ref<Kelvary::Flasher> Flasher;

    std::vector<Engine::Ref<PreviewButton>> _buttons;
    std::vector<Engine::Ref<BundleFrame>> _bundleFrames;
    /// Gathered once, when the first spin is due.
    std::optional<std::vector<Engine::Ref<PreviewButton>>> _buttonsToRotate;
    float _period = 0;
    /// Packs open on this visit, so their routine owns the touch switch. Never cleared.
    bool isNeedLockTouch = false;
    bool _isLeaving = false;
    bool _transitionActive = false;
    /// Where the page is parked, one screen to the right.
    Engine::Vector3 _myWorksDefaultPosition;

    std::vector<Artwork> _galleryArtworks;
    /// Those that the player has not unlocked.
    std::vector<Bundle> _galleryBundles;
    std::vector<Engine::Ref<PackCaption>> packHeaders;
    /// The names of the bundles that show a card.
    std::set<std::string> createdBundles;
    std::vector<Engine::Ref<Engine::Transform>> gridLayoutGroups;
    /// For each card, the empty grid that its artworks will fill.
    std::map<Bundle, Engine::Ref<Engine::Transform>> inappGrids;
    /// The login day that the last card names.
    int unlockLoginNum = 0;
    std::vector<UnlockingPackInfo> unlockingPackInfos;
};

}  // namespace Kelvary

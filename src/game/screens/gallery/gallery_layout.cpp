/*
 * Builds the gallery's scrolling page from stored progress, then changes it in place when packs
 * open or a bundle is unpacked. InitializeScrolls clears the page, gathers the lists and builds,
 * in that order, because CreateBundle searches the list of bundles. The build walks the packs by
 * number and hands a PageCursor along, so regular previews are numbered on from pack to pack.
 * packHeaders, gridLayoutGroups and createdBundles record what makes up the page height, so
 * UpdateScrollSize has to follow a change to them. Two routines run after the build and switch
 * touch off while they work.
 */
#include <algorithm>

#include "base/text.h"
#include "engine/ui/layout.h"
#include "game/core/content/artworks_library.h"
#include "game/core/game.h"
#include "game/core/login_days.h"
#include "game/core/player.h"
#include "game/core/statistics_manager.h"
#include "game/puzzle/effects.h"
#include "game/puzzle/theme/background.h"
#include "game/screens/gallery/captions.h"
#include "game/screens/gallery/gallery.h"
#include "game/screens/gallery/preview_button.h"
#include "game/screens/gallery/scroll_view.h"
#include "presentation/tween/tweens.h"
#include "services/custom_prefs.h"

using namespace QuorinTween;

namespace Kelvary {
namespace {

constexpr int COLUMNS = 2;
// UpdateScrollSize adds up the page height from these constants and does not measure the captions,
// so a change in their size has to be made here too.
constexpr float HEADING_HEIGHT = 100;
constexpr float PACK_CAPTION_HEIGHT = 185;
constexpr float CAPTION_PADDING_TOP = 90;
constexpr float CAPTION_PADDING_BOTTOM = 50;
constexpr float TOP_DELTA = 10;
constexpr float BOTTOM_DELTA = 10;
constexpr float PAGE_DROP = 75;
constexpr float PAGE_DEPTH = 10;
constexpr Engine::Vector3 IN_FRONT_OF_PAGE{0, 0, -1};

constexpr const char* PACK_OPENING = "OpenPacks";
constexpr float FIRST_OPENING_DELAY = 1;
constexpr float PACK_DELAY = 0.5f;
constexpr float LAST_PACK_PAUSE = 0.1f;
constexpr float SCROLL_TO_PACK_SECONDS = 0.8f;
constexpr float UNLOCK_STEP_SECONDS = 0.4f;
/// So many previews of a pack unlock one by one, and the rest together.
constexpr std::size_t STAGGERED_UNLOCKS = 4;
constexpr float BUNDLE_GROWTH_SECONDS = 0.5f;

bool IsUnlocked(const std::string& bundleName) {
    return Player::Instance().GetBundleUnlockTime(bundleName) != 0;
}

int ArtworksNeededFor(int pack) {
    const auto& needs = ArtworksLibrary::Instance().ArtworksCountForUnlockPack();
    const auto found = needs.find(pack);
    return found == needs.end() ? 0 : found->second;
}

void SetUpCaption(Engine::SceneObject& caption, const char* name) {
    caption.SetName(name);
    const auto row = caption.GetComponent<Engine::HorizontalLayoutGroup>();
    Engine::Padding padding = row->GetPadding();
    padding.top = CAPTION_PADDING_TOP;
    padding.bottom = CAPTION_PADDING_BOTTOM;
    row->SetPadding(padding);
}

}  // namespace

// Compared with pack numbers in AddPack: a value of 3 means that packs 1 to 3 do not play their
// opening again.
int Gallery::LastOpenIndex() {
    return CustomPrefs::GetInt(LAST_OPEN_PACK_INDEX_KEY);
}

void Gallery::SetLastOpenIndex(int index) {
    CustomPrefs::SetInt(LAST_OPEN_PACK_INDEX_KEY, index, true);
}

void Gallery::InitializeScrolls() {
    ClearScrollView();
    InitializeArtworksLists();
    InitializeScrollView();
}

void Gallery::ClearScrollView() {
    for (const auto& child : _myWorksScrollView->Content()->Owner().Children()) {
        Engine::Destroy(*child);
    }
    // OpenPackRoutine loops over unlockingPackInfos by reference across its waits, so it has to be
    // stopped before that vector is cleared.
    StopRoutines(PACK_OPENING);
    _buttons.clear();
    _bundleFrames.clear();
    packHeaders.clear();
    createdBundles.clear();
    gridLayoutGroups.clear();
    inappGrids.clear();
    unlockingPackInfos.clear();
}

void Gallery::InitializeArtworksLists() {
    ArtworksLibrary& library = ArtworksLibrary::Instance();
    _galleryBundles = library.GetBundles();
    std::erase_if(_galleryBundles, [](const Bundle& bundle) { return IsUnlocked(bundle->Name); });
    _galleryArtworks = library.GetArtworksIsAvailable();
    for (const Artwork& artwork : _galleryArtworks) {
        // Set before the previews are made: PreviewButton adds no social or video label to a Free
        // artwork, and a tap on it brings up no unlock offer.
        artwork->SetType(ArtworkType::Free);
    }
}

void Gallery::InitializeScrollView() {
    SetUpCaption(CategoryCaptionContainer::Create(_myWorksScrollView->Content()->GetTransform())->Owner(),
                 "Header");

    PageCursor cursor;
    cursor.loginDays = LoginDays::CountWithToday();
    unlockLoginNum = cursor.loginDays;
    const auto& packs = ArtworksLibrary::Instance().ArtworksByPackDict();
    // Going by number brings the packs out in ascending order, which OpenPackRoutine needs, as it
    // raises the stored index by one for each pack it opens.
    for (int pack = 0; pack < static_cast<int>(packs.size()); ++pack) {
        if (const auto found = packs.find(pack); found != packs.end()) {
            AddPack(pack, found->second, cursor);
        }
    }

    if (!unlockingPackInfos.empty()) {
        isNeedLockTouch = true;
        StartRoutine(OpenPackRoutine(), PACK_OPENING);
    }
    UpdateScrollSize(true);
}

// Appends the header, previews and bundle cards of one pack. Pack 0 has no header and is never
// locked. For the others, take pack 2 with 20 artworks needed: at 12 completed it is locked, at 23
// with a stored index of 1 it opens on this visit, and with an index of 2 it is simply open.
void Gallery::AddPack(int pack, const std::vector<Artwork>& artworks, PageCursor& cursor) {
    const int completed = StatisticsManager::Instance()->NotBundleArtworksCompleteCount();
    const int needed = ArtworksNeededFor(pack);
    const bool isOpening = pack > 0 && completed >= needed && LastOpenIndex() < pack;
    // An opening pack is still built as locked, so that OpenPack has closed sprites to fade out.
    const bool isLocked = isOpening || (pack > 0 && completed < needed);

    UnlockingPackInfo info;
    if (pack > 0) {
        info.packCaption = CreatePackHeader(Base::Format("{0}/{1}", isLocked ? completed : needed, needed));
        cursor.row = nullptr;
    }

    int bundleNumber = 0;
    for (const Artwork& artwork : artworks) {
        const bool isBundled = artwork->IsPartOfBundle();
        // A closed bundle in a pack beyond the login days shows one card for all its artworks. The
        // first artwork creates it; later ones empty the row, so that the next preview starts a
        // new grid after the card.
        if (isBundled && pack > cursor.loginDays && !IsUnlocked(artwork->Bundle)) {
            if (createdBundles.contains(artwork->Bundle)) {
                cursor.row = nullptr;
            } else {
                CreateBundle(artwork->Bundle, 0);
            }
            continue;
        }

        if (!cursor.row) {
            cursor.row = CreateRaw();
        }
        const auto& state = *artwork->CachedStateData();
        if (state.isAvailable) {
            // Bundled artworks are numbered from 0 again in each pack, while regular ones run on
            // through the packs. A regular artwork that is not available uses up no number.
            const int number = isBundled ? bundleNumber : cursor.regularNumber++;
            const bool isBehindLock = isLocked && !isBundled && !state.isComplete;
            info.packButtons.push_back(CreateButton(cursor.row, artwork, number, isBehindLock, needed));
        }
        bundleNumber += isBundled ? 1 : 0;
    }

    if (isOpening) {
        unlockingPackInfos.push_back(std::move(info));
    }
}

void Gallery::InitializePages() {
    Engine::Transform& page = _myWorksScrollView->GetTransform();
    page.GetRect()->SetOffsetMax({page.GetRect()->OffsetMax().x, TOP_DELTA});
    _myWorksDefaultPosition = {Background::Instance()->Width(), page.LocalPosition().y - PAGE_DROP,
                               PAGE_DEPTH};
    page.SetLocalPosition(_myWorksDefaultPosition);
}

Engine::Ref<Engine::Transform> Gallery::CreateGrid(const char* name) {
    const auto object = Engine::SceneObject::Create(name, _myWorksScrollView->Content()->GetTransform());
    object->AddComponent<Engine::RectTransform>();
    const auto grid = object->AddComponent<Engine::GridLayoutGroup>();
    grid->SetCellSize(CELL_SIZE);
    grid->SetChildAlignment(Engine::Alignment::MiddleCenter);
    grid->SetColumnCount(COLUMNS);
    return object->GetTransform();
}

Engine::Ref<Engine::Transform> Gallery::CreateRaw() {
    return gridLayoutGroups.emplace_back(CreateGrid("Raw"));
}

void Gallery::CreateBundle(const std::string& bundleName, int startIndex) {
    const auto found = std::ranges::find(_galleryBundles, bundleName, &BundleData::Name);
    if (found == _galleryBundles.end()) {
        return;
    }
    const Bundle& bundle = *found;
    bundle->_startIndex = startIndex;
    // Kept out of gridLayoutGroups while the bundle is closed, since the card already accounts for
    // its height through createdBundles.
    inappGrids[bundle] = CreateGrid("RawForInapp");
    createdBundles.insert(bundleName);

    const auto card = BundleFrame::Create(_myWorksScrollView->Content()->GetTransform());
    // Cards name consecutive days after the present count: with 4 login days the first card gets 5
    // and the second 6.
    card->unlockLoginIndex = ++unlockLoginNum;
    card->SetBundleData(bundle);
    card->GetTransform().SetLocalPosition(IN_FRONT_OF_PAGE);
    card->Owner().SetName(bundleName + " (Bundle)");
    _bundleFrames.push_back(card);
}

Engine::Ref<PreviewButton> Gallery::CreateButton(const Engine::Ref<Engine::Transform>& parent,
                                                 const Artwork& artwork, int galleryIndex, bool isLocked,
                                                 int artworksToUnlock) {
    const auto button = PreviewButton::Create(parent);
    button->SetArtworkData(artwork, galleryIndex, isLocked, artworksToUnlock);
    button->GetTransform().SetLocalPosition(IN_FRONT_OF_PAGE);
    return _buttons.emplace_back(button);
}

Engine::Ref<PackCaption> Gallery::CreatePackHeader(const std::string& headerText) {
    const auto caption = PackCaption::Create(_myWorksScrollView->Content()->GetTransform());
    SetUpCaption(caption->Owner(), "PackHeader");
    caption->SetHeader(headerText);
    return packHeaders.emplace_back(caption);
}

void Gallery::UpdateScrollSize(bool isNeedResetScrollPosition) {
    int rows = 0;
    for (const auto& grid : gridLayoutGroups) {
        // Rounds up to whole rows: 3 previews take (3 + 1) / 2 = 2 rows, and an empty grid takes
        // none.
        rows += (grid->ChildCount() + COLUMNS - 1) / COLUMNS;
    }
    const float height = HEADING_HEIGHT + PACK_CAPTION_HEIGHT * static_cast<float>(packHeaders.size()) +
                         VERTICAL_CELL_SIZE * static_cast<float>(rows) +
                         VERTICAL_BOUNDLE_CELL_SIZE * static_cast<float>(createdBundles.size()) +
                         BOTTOM_DELTA;
    Engine::RectTransform& content = *_myWorksScrollView->Content();
    content.SetSizeDelta({0, height});
    if (isNeedResetScrollPosition) {
        content.GetTransform().SetLocalPosition(ContentPositionFor(CustomPrefs::GetFloat(LAST_POSITION_KEY)));
    }
}

// Reads the content's size, so a new height has to be set before the call. With a height of 2095
// and a scroll position of -475, y becomes -1047.5 + 475 = -572.5.
Engine::Vector3 Gallery::ContentPositionFor(float scrollPosition) const {
    return {0, -_myWorksScrollView->Content()->Size().y / 2 - scrollPosition, 0};
}

// Plays the openings one after another. Progress is stored after each pack, so if the routine is
// stopped midway, the packs still to come can open on a later visit.
Engine::Routine Gallery::OpenPackRoutine() {
    Game::Instance()->SetActiveTouch(false);
    co_await Engine::RealSeconds(FIRST_OPENING_DELAY);
    for (const UnlockingPackInfo& pack : unlockingPackInfos) {
        co_await Engine::RealSeconds(PACK_DELAY);
        Engine::Routine opening = OpenPack(pack.packButtons);
        co_await opening;
        SetLastOpenIndex(LastOpenIndex() + 1);
        RestoreTouch();
    }
    co_await Engine::RealSeconds(LAST_PACK_PAUSE);
    RestoreTouch();
    unlockingPackInfos.clear();
}

// Takes the previews by value, since a coroutine keeps its own copy of such a parameter across the
// waits. The caller counts a pack without previews as opened too.
Engine::Routine Gallery::OpenPack(std::vector<Engine::Ref<PreviewButton>> buttons) {
    // A pack without previews has no first one to scroll to.
    if (buttons.empty()) {
        co_return;
    }
    const Engine::Vector3 target = ContentPositionFor(buttons.front()->GetScrollPositionY());
    RunTween(_myWorksScrollView->Content(), PositionTo(target, SCROLL_TO_PACK_SECONDS));
    // Half the scroll time, so the first preview unlocks while the page is still moving.
    co_await Engine::RealSeconds(UNLOCK_STEP_SECONDS);

    // With 7 previews, the first 4 start 0.4 seconds apart, and the last 3 start together 0.4
    // seconds after the fourth.
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        buttons[i]->PlayUnlock();
        if (i < STAGGERED_UNLOCKS) {
            co_await Engine::RealSeconds(UNLOCK_STEP_SECONDS);
        }
    }
}

void Gallery::OnTriedToUnpackBundle(BundleFrame::Result result, const Bundle& bundleData) {
    if (result == BundleFrame::Result::Unpacked) {
        StartRoutine(UnpuckInapp(bundleData));
    }
}

Engine::Routine Gallery::UnpuckInapp(Bundle bundleData) {
    Game::Instance()->SetActiveTouch(false);
    Flasher->Flash();

    const auto pending = inappGrids.find(bundleData);
    if (pending == inappGrids.end()) {
        // Touch was switched off above: with no grid to unpack, nothing else would switch it back on.
        RestoreTouch();
        co_return;
    }
    const Engine::Ref<Engine::Transform> grid = pending->second;
    // With the entry gone, a second call for the same bundle ends in the branch above and adds no
    // previews twice.
    inappGrids.erase(pending);
    // Takes the card's 900 out of the page height; the rows of the grid replace it once the grid
    // joins gridLayoutGroups. A bundle of 4 previews fills 2 rows of 450, so the height stays the
    // same.
    createdBundles.erase(bundleData->Name);
    for (const auto& card : _bundleFrames) {
        if (card->BundleData() == bundleData) {
            card->Owner().SetActive(false);
        }
    }
    co_await Engine::NextFrame();

    AddBundlePreviews(*bundleData, grid);
    gridLayoutGroups.push_back(grid);
    // Rows are counted from the grid's children, so the previews have to be in it by now. The
    // scroll position is kept, so the page does not jump away from the bundle.
    UpdateScrollSize(false);
    RestoreTouch();
}

void Gallery::AddBundlePreviews(const BundleData& bundle, const Engine::Ref<Engine::Transform>& grid) {
    int index = 0;
    for (const Artwork& artwork : _galleryArtworks) {
        if (artwork->Bundle != bundle.Name) {
            continue;
        }
        // The state is written before the preview is made, because the button reads Unlocked and
        // isNew during its setup to decide on the label for new artworks.
        auto& state = *artwork->CachedStateData();
        state.isNew = true;
        state.Unlocked = true;
        state.Save();

        Engine::Transform& preview = CreateButton(grid, artwork, index++, false, 0)->GetTransform();
        preview.SetLocalScale({0, 0, 0});
        RunTween(preview, ScaleTo(1.0f, BUNDLE_GROWTH_SECONDS));
    }
}

}  // namespace Kelvary

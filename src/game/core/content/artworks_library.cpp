/*
 * Loads the catalogue on first use, deals its artworks into numbered packs and answers lookups on
 * them. Dealing walks the list once, in order: pack 0 takes the start, and the later packs go on
 * from the index where it stopped. Each artwork passed on the way gets its state cached, which has
 * to happen before `CachedStateData` is asked for it. The unlock counts are added up from the
 * packs once and then kept. The editing methods change the catalogue's lists alone and do not deal
 * the packs again.
 */
#include "game/core/content/artworks_library.h"

#include <algorithm>
#include <span>

#include "base/errors.h"
#include "base/text.h"
#include "base/type_builder.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/core/statistics_manager.h"
#include "game/puzzle/data.h"

namespace Kelvary {

namespace {

using Serialization::ArtworkStateData;

// Counts artworks outside bundles; a bundle's artwork met on the way takes no place.
constexpr std::size_t FIRST_PACK_SIZE = 18;
/// The artwork that arrives at this limit still goes in, and closes the pack.
constexpr std::size_t PACK_LIMIT = 13;

Base::Static<std::shared_ptr<ArtworksLibrary>> library;

/// A state that had to be made afresh always takes the catalogue's availability, or its artwork would vanish.
void LoadState(ArtworkData& artwork, bool takesAvailability) {
    // Asked before `Load`, which would itself write a missing file on this thread. Here a missing
    // state can go to the pool instead.
    const bool isThere = ArtworkStateData::IsExists(artwork.Name());
    const ArtworkData::State stored = isThere ? ArtworkStateData::Load(artwork.Name()) : nullptr;
    // Also reached when the file exists but neither of its copies can be read; the fresh state is
    // then saved on this thread.
    const ArtworkData::State state = stored ? stored : ArtworkStateData::Create(artwork);
    artwork.SetCachedStateData(state);
    // Without `takesAvailability` a stored value wins: an artwork saved as available stays so even
    // where the catalogue says it is not available on start.
    if (!stored || (takesAvailability && state->isAvailable != artwork.IsAvailableOnStart())) {
        state->isAvailable = artwork.IsAvailableOnStart();
        if (isThere) {
            // A full disk must not keep the game from starting.
            Engine::Log::Guard([&] { state->Save(); });
        } else {
            // Made from the catalogue alone, as the next launch would make it again, so it need not hold up
            // the start.
            state->SaveInPool();
        }
    }
}

// Skips null entries, so predicates may use the item freely, and keeps the order. A list assigned
// from its own filtered copy loses its nulls as well.
template <class List, class Predicate>
List Filter(const List& list, Predicate isWanted) {
    List wanted;
    std::ranges::copy_if(list, std::back_inserter(wanted),
                         [&](const auto& item) { return item && isWanted(*item); });
    return wanted;
}

// The first match, or -1. Artworks are compared by pointer, so an equal record at another address
// is not found; category names are compared by exact text.
template <class List>
int IndexOf(const List& list, const typename List::value_type& item) {
    const auto place = std::ranges::find(list, item);
    return place != list.end() ? static_cast<int>(place - list.begin()) : -1;
}

template <class List>
void RequireIndex(const List& list, int index) {
    if (index < 0 || index >= std::ssize(list)) {
        throw Base::ArgumentOutOfRangeError("The catalogue has no place " + std::to_string(index) + ".");
    }
}

// `to` is the place in the finished list: moving 0 to 2 in A B C D erases A, then inserts it at 2,
// giving B C A D. Both indices are checked before anything changes, and the item is copied because
// `erase` destroys its element.
template <class List>
void Move(List& list, int from, int to) {
    RequireIndex(list, from);
    RequireIndex(list, to);
    const auto item = list[from];
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, item);
}

}  // namespace

void ArtworksLibrary::Describe(Base::TypeBuilder<ArtworksLibrary>& type) {
    type.Field("artworkInPack", &ArtworksLibrary::artworkInPack)
        .Field("_categories", &ArtworksLibrary::_categories)
        .Field("_artworks", &ArtworksLibrary::_artworks)
        .Field("_bundles", &ArtworksLibrary::_bundles)
        .Field("tutorialDatas", &ArtworksLibrary::tutorialDatas);
}

ArtworksLibrary& ArtworksLibrary::Instance() {
    if (!*library) {
        *library = Engine::Resources::Load<ArtworksLibrary>("Library/ArtworksLibrary");
    }
    // A failed load leaves the pointer empty, so the next call tries again.
    if (!*library) {
        throw Engine::AssetError("The catalogue Library/ArtworksLibrary.json is missing.");
    }
    return **library;
}

// For callers that must not set off a load: null until `Instance` has succeeded.
ArtworksLibrary* ArtworksLibrary::IfLoaded() {
    return library.Exists() ? library->get() : nullptr;
}

void ArtworksLibrary::Initialize() {
    const bool isFirstRun = !CustomPrefs::HasKey(INITIALIZED_KEY);
    artworksByPackDict.clear();
    DealLaterPacks(DealFirstPack(isFirstRun), isFirstRun);
    // The key is set last, so a first run that breaks off while dealing counts as the first again
    // and takes the catalogue's availability once more.
    if (isFirstRun) {
        StatisticsManager::Instance()->SetLastCurrnetDate(Engine::Time::Now());
        CustomPrefs::SetBool(INITIALIZED_KEY, true, true);
    }
}

// Returns the index of the first artwork not yet looked at. With 4 bundle artworks among the first
// 22 and no nulls, the pack is full after index 21 and the result is 22; a short catalogue gives
// its size. Availability on start does not matter for this pack.
std::size_t ArtworksLibrary::DealFirstPack(bool isFirstRun) {
    // Creates pack 0 even for an empty catalogue, so `ArtworksByPackDict` does not take a dealt
    // dictionary for an undealt one.
    Artworks& pack = artworksByPackDict[0];
    std::size_t index = 0;
    for (; index < _artworks.size() && pack.size() < FIRST_PACK_SIZE; ++index) {
        const Artwork& artwork = _artworks[index];
        if (!artwork) {
            continue;
        }
        // A bundle's artwork gets no pack here, but it needs its state, or the next read would overwrite it.
        LoadState(*artwork, isFirstRun || !artwork->IsPartOfBundle());
        if (!artwork->IsPartOfBundle()) {
            pack.push_back(artwork);
        }
    }
    return index;
}

void ArtworksLibrary::DealLaterPacks(std::size_t first, bool isFirstRun) {
    Artworks pack, unavailable;
    std::size_t limit = PACK_LIMIT;
    const auto closePack = [&] {
        // The dictionary's size is the next free key, which keeps the numbers without gaps: pack 0
        // is there already, so the first one closed here is 1.
        artworksByPackDict.emplace(artworksByPackDict.size(), std::exchange(pack, {}));
        limit = PACK_LIMIT;
    };
    for (const Artwork& artwork : std::span(_artworks).subspan(first)) {
        if (!artwork) {
            continue;
        }
        LoadState(*artwork, isFirstRun);
        // Held back to the end, where they all join the last pack, whatever its size.
        if (!artwork->IsAvailableOnStart()) {
            unavailable.push_back(artwork);
            continue;
        }
        pack.push_back(artwork);
        // A pack of ordinary artworks closes at 14. Each bundle artwork that does not close the
        // pack raises the limit, so two early ones let it reach 16. One that arrives as the 14th
        // after 13 ordinary ones closes it instead.
        if (pack.size() > limit) {
            closePack();
        } else if (artwork->IsPartOfBundle()) {
            ++limit;
        }
    }
    pack.insert(pack.end(), unavailable.begin(), unavailable.end());
    // Runs even when nothing is left over, so a pack 1 always exists, though it may be empty.
    closePack();
}

const std::map<int, ArtworksLibrary::Artworks>& ArtworksLibrary::ArtworksByPackDict() {
    if (artworksByPackDict.empty()) {
        Initialize();
    }
    return artworksByPackDict;
}

// Running totals of the artworks in all packs before the key: if packs 0, 1 and 2 hold 18, 14 and
// 10 counted ones, the result is 18 for pack 1 and 32 for pack 2. Pack 0 has no entry.
const std::map<int, int>& ArtworksLibrary::ArtworksCountForUnlockPack() {
    const auto isCounted = [](const Artwork& artwork) {
        return !artwork->IsPartOfBundle() &&
               (artwork->Type() == ArtworkType::Free || artwork->Type() == ArtworkType::Video);
    };
    if (artworksCountForUnlockPack.empty()) {
        int total = 0;
        // The call in the condition deals the packs if need be, before the body reads the
        // dictionary directly; there `[]` would add an empty pack for a missing key.
        for (int pack = 1; pack < std::ssize(ArtworksByPackDict()); ++pack) {
            total += static_cast<int>(std::ranges::count_if(artworksByPackDict[pack - 1], isCounted));
            artworksCountForUnlockPack[pack] = total;
        }
    }
    return artworksCountForUnlockPack;
}

int ArtworksLibrary::GetArtworkNum(const Artwork& artwork) const {
    return IndexOf(_artworks, artwork);
}

ArtworksLibrary::Artworks ArtworksLibrary::GetArtworksOfCategory(int idx) const {
    return Filter(_artworks, [&](const ArtworkData& artwork) { return artwork.Category == idx; });
}

// Ignores case, and of several matches the first in catalogue order wins. `Load` relies on this to
// make a missing state file.
ArtworksLibrary::Artwork ArtworksLibrary::GetArtworkByName(const std::string& name) const {
    const Artworks named = Filter(_artworks, [&](const ArtworkData& artwork) {
        return Base::EqualsIgnoringCase(artwork.Name(), name);
    });
    return named.empty() ? nullptr : named.front();
}

ArtworksLibrary::Artworks ArtworksLibrary::GetArtworksIsAvailable() {
    // Deal the packs first: an artwork without a cached state would get a fresh one here, saved
    // over its file.
    artworksIsAvailable =
        Filter(_artworks, [](ArtworkData& artwork) { return artwork.CachedStateData()->isAvailable; });
    return artworksIsAvailable;
}

std::shared_ptr<BundleData> ArtworksLibrary::GetBundleByName(const std::string& name) const {
    const Bundles named = Filter(_bundles, [&](const BundleData& bundle) { return bundle.Name == name; });
    return named.empty() ? nullptr : named.front();
}

std::shared_ptr<Data> ArtworksLibrary::GetTutorialGameplayData() const {
    const StatisticsManager& statistics = *StatisticsManager::Instance();
    // The count must match exactly: with steps at 0, 1 and 3, two complete artworks give no
    // tutorial.
    const auto step = std::ranges::find(tutorialDatas, statistics.ArtworksCompleteCount(),
                                        &TutorialData::completeArtworkCount);
    if (statistics.IsTutorialComplete() || step == tutorialDatas.end()) {
        return nullptr;
    }
    const Artwork artwork = GetArtworkByName(step->workName);
    // The state is new and neither cached nor saved, so the step starts with every piece loose and
    // the artwork's own state is left as it was.
    return artwork ? std::make_shared<Data>(
                         Data{artwork, ArtworkStateData::Create(*artwork), step->tutorialStartRotation})
                   : nullptr;
}

const std::string& ArtworksLibrary::GetCategory(int idx) const {
    RequireIndex(_categories, idx);
    return _categories[idx];
}

int ArtworksLibrary::GetCategoryByName(const std::string& name) const {
    return IndexOf(_categories, name);
}

void ArtworksLibrary::AddCategory(const std::string& name) {
    // A repeated name is ignored. New ones go to the end, so the indices that artworks hold in
    // `Category` stay valid.
    if (GetCategoryByName(name) < 0) {
        _categories.push_back(name);
    }
}

void ArtworksLibrary::MoveCategoryTo(int category, int insertTo) {
    Move(_categories, category, insertTo);
}

void ArtworksLibrary::InsertArtwork(int idx, const Artwork& artwork) {
    if (GetArtworkNum(artwork) < 0) {
        // An index out of range is clamped, so -3 inserts at the front. A record already in the
        // list stays where it is.
        _artworks.insert(_artworks.begin() + std::clamp(idx, 0, TotalArtworks()), artwork);
    }
}

void ArtworksLibrary::RemoveAllArtworksOfCategory(int idx) {
    _artworks = Filter(_artworks, [&](const ArtworkData& artwork) { return artwork.Category != idx; });
}

void ArtworksLibrary::MoveArtworkTo(const Artwork& artwork, int insertTo) {
    // An unknown artwork is ignored, but a bad `insertTo` for a known one throws.
    if (const int index = GetArtworkNum(artwork); index >= 0) {
        Move(_artworks, index, insertTo);
    }
}

void ArtworksLibrary::AddBundle() {
    _bundles.push_back(std::make_shared<BundleData>());
}

void ArtworksLibrary::CleanUpBrokenRefs() {
    _artworks = Filter(_artworks, [](const ArtworkData& artwork) { return artwork.MeshExist(); });
}

}  // namespace Kelvary

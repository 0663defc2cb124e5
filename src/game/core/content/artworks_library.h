#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "game/core/content/artwork_data.h"

namespace Kelvary {

struct Data;

/// The catalogue: every artwork, bundle and tutorial step, and the packs that the gallery shows them in.
/// Look-ups that find nothing give null or -1.
class ArtworksLibrary : public Engine::Asset {
public:
    using Artwork = std::shared_ptr<ArtworkData>;
    using Artworks = std::vector<Artwork>;
    using Bundles = std::vector<std::shared_ptr<BundleData>>;

    /// While it is missing from the preferences, the catalogue decides which artworks are available.
    static constexpr const char* INITIALIZED_KEY = "initialized_key";
    static constexpr const char* FIRST_SOCIAL_SLOT = "strawberry";
    static constexpr const char* SECOND_SOCIAL_SLOT = "diamond";

    static void Describe(Base::TypeBuilder<ArtworksLibrary>& type);

    static ArtworksLibrary& Instance();
    /// Null while the catalogue has not been loaded in this run.
    static ArtworksLibrary* IfLoaded();

    /// Loads every artwork's saved state and deals the artworks into packs.
    void Initialize();

    /// Keyed from 0 without gaps. The first holds 18 artworks outside bundles, and each later one 14 with the
    /// bundles among them; the last may be empty.
    const std::map<int, Artworks>& ArtworksByPackDict();
    /// For each pack from 1, how many artworks outside bundles must be complete to open it.
    const std::map<int, int>& ArtworksCountForUnlockPack();

    const Artworks& AllArtworks() const { return _artworks; }
    void SetAllArtworks(Artworks artworks) { _artworks = std::move(artworks); }
    Artworks GetArtworks() const { return _artworks; }
    int TotalArtworks() const { return static_cast<int>(_artworks.size()); }
    int ArtworkInPack() const { return artworkInPack; }
    int GetArtworkNum(const Artwork& artwork) const;
    Artworks GetArtworksOfCategory(int idx) const;
    /// Ignores case.
    Artwork GetArtworkByName(const std::string& name) const;
    /// Also keeps the list, as the last answer.
    Artworks GetArtworksIsAvailable();

    Bundles GetBundles() const { return _bundles; }
    std::shared_ptr<BundleData> GetBundleByName(const std::string& name) const;

    /// The load record of the tutorial step that is due.
    std::shared_ptr<Data> GetTutorialGameplayData() const;

    /// Throws `Base::ArgumentOutOfRangeError`.
    const std::string& GetCategory(int idx) const;
    std::vector<std::string> GetCategories() const { return _categories; }
    int TotalCategories() const { return static_cast<int>(_categories.size()); }
    int GetCategoryByName(const std::string& name) const;

    // Editing. Nothing is added twice, and `insertTo` is counted after the removal.

    void AddCategory(const std::string& name);
    void MoveCategoryTo(int category, int insertTo);
    void AddArtwork(const Artwork& artwork) { InsertArtwork(TotalArtworks(), artwork); }
    void InsertArtwork(int idx, const Artwork& artwork);
    void RemoveAllArtworksOfCategory(int idx);
    void MoveArtworkTo(const Artwork& artwork, int insertTo);
    void AddBundle();
    /// Removes the artworks that have no mesh.
    void CleanUpBrokenRefs();

private:
    /// Gives the index of the first artwork that it left.
    std::size_t DealFirstPack(bool isFirstRun);
    void DealLaterPacks(std::size_t first, bool isFirstRun);

    int artworkInPack = 0;
    std::vector<std::string> _categories;
    Artworks _artworks;
    Bundles _bundles;
    std::vector<TutorialData> tutorialDatas;
    std::map<int, Artworks> artworksByPackDict;
    std::map<int, int> artworksCountForUnlockPack;
    Artworks artworksIsAvailable;
};

}  // namespace Kelvary

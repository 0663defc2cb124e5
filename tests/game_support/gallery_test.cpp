/*
 * Prepares saved progress for a returning player and gives tests the means to read and scroll the
 * gallery. Progress is written through the game's own state objects and preferences, and the
 * engine is then restarted so that the next launch starts from stored data. Hence the order is to
 * store first and open the gallery afterwards.
 */
#include "game_support/gallery_test.h"

#include <algorithm>
#include <cmath>

#include "engine/core/application.h"
#include "framework/foundation/quorin_foundation.h"
#include "game/core/content/artwork_state.h"
#include "game/core/content/artworks_library.h"
#include "game/screens/gallery/gallery.h"
#include "game/screens/story/subscription_manager.h"
#include "presentation/text/text_label.h"

namespace Testing {

using namespace Kelvary;

namespace {

void StoreComplete(const std::string& name) {
    // That opens the storage paths.
    Quorin::QuorinFoundation::Instance().CreateHost();
    const auto state =
        Serialization::ArtworkStateData::Create(*ArtworksLibrary::Instance().GetArtworkByName(name));
    std::ranges::fill(state->Progress, 1.0f);
    state->isAvailable = true;
    state->isComplete = true;
    state->Save();
}

}  // namespace

GalleryTest::GalleryTest() {
    ChooseLanguage("en");
    CustomPrefs::SetBool(SubscriptionManager::FIRST_LAUNCH_KEY, false);
}

std::vector<std::string> GalleryTest::PlainArtworks() const {
    std::vector<std::string> names;
    for (const auto& artwork : ArtworksLibrary::Instance().AllArtworks()) {
        if (!artwork->IsPartOfBundle()) {
            names.push_back(artwork->Name());
        }
    }
    return names;
}

void GalleryTest::StoreProgress(int completed, int openedPacks) {
    const std::vector<std::string> names = PlainArtworks();
    for (int i = 0; i < completed; ++i) {
        // The at() throws if more artworks are asked for than lie outside bundles.
        StoreComplete(names.at(static_cast<std::size_t>(i)));
    }
    CustomPrefs::SetInt("artworks_conplete_count", completed);
    Gallery::SetLastOpenIndex(openedPacks);
    RestartEngine();
}

void GalleryTest::StoreBundlesComplete() {
    for (const auto& bundle : ArtworksLibrary::Instance().GetBundles()) {
        std::ranges::for_each(bundle->Artworks, StoreComplete);
    }
    CustomPrefs::SetInt("LoginDays", 100);
    RestartEngine();
}

void GalleryTest::OpenGallery() {
    Launch();
    WaitForLoader();
    WaitForScene("Gallery");
}

std::string GalleryTest::TextOf(const std::string& pathEnd) const {
    // The object must exist and carry a TextLabel, since neither is checked.
    return Find(pathEnd)->GetComponent<TextLabel>()->Text();
}

void GalleryTest::ScrollTo(const std::string& pathEnd) {
    constexpr int MOST_DRAGS = 30;
    const Engine::Vector2 middle = Engine::Screen::Size() / 2;
    // One drag covers at most 40 % of the screen height, and 5 % from the middle is near enough.
    // At a height of 1000, an object at y = -300 is 800 away, so the finger goes from 500 up to
    // 900; within 50 the loop stops.
    const float reach = middle.y * 0.8f;
    for (int drag = 0; drag < MOST_DRAGS; ++drag) {
        // Looked up anew after each drag, since the page has moved. At the page's end the distance
        // no longer shrinks, and MOST_DRAGS ends the loop.
        const float distance = middle.y - ScreenPositionOf(*Find(pathEnd)).y;
        if (std::abs(distance) < reach / 8) {
            break;
        }
        Drag(middle, {middle.x, middle.y + std::clamp(distance, -reach, reach)});
    }
    StepSeconds(2);
}

}  // namespace Testing

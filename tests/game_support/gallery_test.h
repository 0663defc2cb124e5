#pragma once

#include <string>
#include <vector>

#include "game_support/game_test.h"

namespace Testing {

/// The game of a returning player, who starts in the gallery. It speaks English.
class GalleryTest : public GameTest {
protected:
    GalleryTest();

    /// Stores the first artworks outside bundles as complete, and so many packs as opened. Like the
    /// next one, it restarts the engine.
    void StoreProgress(int completed, int openedPacks = 0);
    /// Stores every bundle's artworks as complete, and enough login days to show them.
    void StoreBundlesComplete();
    /// Launches, and waits until the gallery takes input.
    void OpenGallery();

    /// In catalogue order.
    std::vector<std::string> PlainArtworks() const;
    /// The text of the label that `Find` gives.
    std::string TextOf(const std::string& pathEnd) const;
    /// Drags the page until that object is near the middle of the screen, or the page is at an end.
    void ScrollTo(const std::string& pathEnd);
};

}  // namespace Testing

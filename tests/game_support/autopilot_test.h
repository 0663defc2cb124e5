#pragma once

#include <set>
#include <string>

#include "game_support/gallery_test.h"

namespace Testing {

/// A patient player, who carries on from whatever screen the game is in. It starts without any saved data.
class AutopilotTest : public GalleryTest {
protected:
    AutopilotTest();

    /// Waits until the game takes input, and gives the screen or dialog that is on top.
    std::string WaitForTurn();
    /// Makes the one move that leads on from there, and gives the same name.
    std::string PlayOn();
    /// Plays on until another artwork is complete. Throws when the game leads nowhere.
    void CompleteOneMore();
    void PlayUntil(const std::string& scene);

    /// By the saved files, not by what the game has in memory.
    std::set<std::string> SavedAsComplete() const;
    /// The first that the gallery offers and that is not complete; empty when there is none.
    std::string NextInGallery() const;
};

}  // namespace Testing

/*
 * Plays the game screen by screen, as a patient player would. One move waits until the same screen
 * has stayed on top with touch on, then picks the action that leads on from that screen. The loops
 * repeat such moves until a goal is met, and throw after 30 so that a game going in circles ends
 * the test. Progress is judged by the save files, while the next artwork is chosen from the game's
 * own memory.
 */
#include "game_support/autopilot_test.h"

#include <algorithm>
#include <stdexcept>

#include "base/errors.h"
#include "base/files.h"
#include "base/value.h"
#include "engine/core/prefs.h"
#include "engine/scene/scenes.h"
#include "game/core/content/artworks_library.h"
#include "game/core/loader_screen.h"

namespace Testing {

namespace {

/// The topmost first.
constexpr const char* SCENES[] = {
    "RateUsDialog", "MessageDialog", "StartSubscribeDialog", "Settings", "Result", "Gameplay", "Gallery"};
/// Longer than any gap between two transitions that follow each other.
constexpr int SETTLED_FRAMES = 45;
constexpr int MOST_MOVES = 30;

}  // namespace

AutopilotTest::AutopilotTest() {
    // The base constructors have run by now, so this also wipes engine preferences written by
    // them.
    Engine::Prefs::DeleteAll();
}

std::string AutopilotTest::WaitForTurn() {
    std::string top;
    int calmFrames = 0;
    const auto hasSettled = [&] {
        const auto open = std::ranges::find_if(SCENES, [&](const char* name) { return IsSceneOpen(name); });
        const std::string before = std::exchange(top, open != std::end(SCENES) ? *open : "");
        // A change of the top screen, touch going off or a tip restarts the count. The frame on
        // which a screen first appears counts as 0, so the wait ends 45 frames after it.
        calmFrames =
            !top.empty() && top == before && IsTouchOn() && !LoaderScreen::VNTipShow() ? calmFrames + 1 : 0;
        return calmFrames >= SETTLED_FRAMES;
    };
    if (!StepUntil(hasSettled, 60)) {
        throw std::runtime_error("The game takes no input; on top is \"" + top + "\".");
    }
    return top;
}

std::string AutopilotTest::PlayOn() {
    const std::string scene = WaitForTurn();
    // Asked before the scene name, because this page is not among SCENES and another screen's name
    // would be returned while it shows.
    if (Find("PartnerPage")) {
        PressBack();
    } else if (scene == "StartSubscribeDialog") {
        Tap("Next");
    } else if (scene == "RateUsDialog") {
        Tap("Dismiss");
    } else if (scene == "Gameplay") {
        SolvePuzzle();
    } else if (scene == "Gallery") {
        const std::string name = NextInGallery();
        ScrollTo(name);
        Tap(name);
    } else {
        PressBack();
    }
    return scene;
}

void AutopilotTest::CompleteOneMore() {
    const std::size_t before = SavedAsComplete().size();
    std::string road;
    for (int move = 0; SavedAsComplete().size() == before; ++move) {
        if (move == MOST_MOVES) {
            throw std::runtime_error("No artwork was completed in:" + road);
        }
        road += " " + PlayOn();
    }
}

void AutopilotTest::PlayUntil(const std::string& scene) {
    // Makes no move if the scene is already on top. WaitForTurn returns names from SCENES, so
    // another name can never match.
    for (int move = 0; WaitForTurn() != scene; ++move) {
        if (move == MOST_MOVES) {
            throw std::runtime_error(scene + " never came.");
        }
        PlayOn();
    }
}

std::set<std::string> AutopilotTest::SavedAsComplete() const {
    std::set<std::string> names;
    for (const std::string& file : Base::Files::List(DataFolder())) {
        // The try block sits inside the loop, so one unreadable file does not end the listing.
        try {
            // An artwork counts once, by its own file and not by the twin that holds the same.
            if (file.ends_with(".sav") && !file.ends_with("_bak.sav") &&
                Base::ParseJson(Base::Files::ReadText(file))["IsComplete"].AsBool()) {
                names.insert(Base::Path::Stem(file));
            }
        } catch (const Base::Error&) {
            // A damaged file holds nothing.
        }
    }
    return names;
}

std::string AutopilotTest::NextInGallery() const {
    for (const auto& artwork : Kelvary::ArtworksLibrary::Instance().AllArtworks()) {
        if (!artwork->CachedStateData()->isComplete && Find("Raw/" + artwork->Name())) {
            return artwork->Name();
        }
    }
    return {};
}

}  // namespace Testing

/*
 * Plays the game with seeded random input and checks at intervals that it still works. Each test
 * prepares a save, then hands over to one loop that launches the game and alternates blocks of
 * random acts with a check that a picture can still be won or the gallery reached. Frames stepped
 * by the acts go through one waiting helper, which counts them towards the block and relaunches
 * the game when it has asked to quit.
 */
#include <gtest/gtest.h>

#include <random>

#include "engine/core/application.h"
#include "engine/input/collider.h"
#include "engine/input/input.h"
#include "engine/render/draw.h"
#include "engine/ui/graphics.h"
#include "game/core/loader_screen.h"
#include "game/core/statistics_manager.h"
#include "game_support/autopilot_test.h"
#include "reliability/effort.h"

namespace {

using namespace Engine;

/// Taps, drags, back keys, pauses and network changes at random, with no regard for what the game is doing.
class RandomPlay : public Testing::AutopilotTest {
protected:
    void PlayAtRandom() {
        constexpr int FRAMES_BETWEEN_CHECKS = 3000;
        Launch();
        Step();
        // With 6000 frames this makes two blocks, each followed by its check.
        for (int framesLeft = Testing::Rounds(6000); framesLeft > 0; framesLeft -= FRAMES_BETWEEN_CHECKS) {
            // An act may step no frame at all, so the block is bounded by frames and not by acts,
            // and its last act may overrun.
            for (_frames = 0; _frames < FRAMES_BETWEEN_CHECKS;) {
                Act();
            }
            CheckThatItCanStillBePlayed();
            ASSERT_EQ(TakeErrors(), std::vector<std::string>()) << framesLeft << " frames before the end";
        }
    }

private:
    // The limit must be above zero, as it is a divisor.
    int Below(int limit) { return static_cast<int>(_random() % limit); }

    Vector2 Anywhere() {
        return {static_cast<float>(Below(Screen::Width())), static_cast<float>(Below(Screen::Height()))};
    }

    /// Blind taps would seldom meet a button.
    Vector2 OnSomething() {
        const auto colliders = FindComponents<Collider>();
        return colliders.empty() ? Anywhere()
                                 : ScreenPositionOf(colliders[Below(std::ssize(colliders))]->Owner());
    }

    void Wait(int frames) {
        _frames += frames;
        Step(frames);
        if (GetRuntime().IsQuitRequested()) {
            Relaunch();
            Step();
        }
    }

    // The finger moves after each frame: over 2 frames it is halfway after the first and at `to`
    // after the second, then lifts. Equal ends make a tap.
    void Swipe(int finger, const Vector2& from, const Vector2& to, int frames) {
        Input::FingerDown(finger, from);
        for (int frame = 1; frame <= frames; ++frame) {
            Wait(1);
            Input::FingerMove(finger, Vector2::Lerp(from, to, static_cast<float>(frame) / frames));
        }
        Input::FingerUp(finger);
    }

    void Act() {
        const int roll = Below(100);
        const Vector2 target = OnSomething();
        if (roll < 45) {
            for (int taps = 1 + Below(2); taps > 0; --taps) {
                Swipe(0, target, target, 1 + Below(3));
            }
        } else if (roll < 52) {
            // The second finger stays down throughout the first one's tap.
            const Vector2 other = OnSomething();
            Input::FingerDown(1, other);
            Swipe(0, target, target, 2);
            Input::FingerUp(1);
        } else if (roll < 75) {
            Swipe(0, roll % 2 ? target : Anywhere(), Anywhere(), 2 + Below(12));
        } else if (roll < 88) {
            Input::PressKey(Key::Escape);
        } else if (roll < 91) {
            GetRuntime().SetPaused(true);
        } else if (roll < 96) {
            // One roll in five here cuts the network; the other four bring it back.
            Application::SetReachability(roll == 91 ? NetworkReachability::NotReachable
                                                    : NetworkReachability::LocalNetwork);
        } else if (roll < 97) {
            DrawFrame();
        } else if (IsSceneOpen("Gameplay") && !IsSceneOpen("Result") && IsTouchOn() &&
                   !LoaderScreen::VNTipShow()) {
            // Chance alone would hardly ever reach a win.
            LineUpPuzzle();
        }
        // Mostly 0 to 5 frames, but one time in eight up to 89, so that longer animations can also
        // run on.
        Wait(Below(8) == 0 ? Below(90) : Below(6));
    }

    void CheckThatItCanStillBePlayed() {
        // The random acts may have left the network off.
        Application::SetReachability(NetworkReachability::LocalNetwork);
        Wait(60);
        if (Find("TipPanel")) {
            Tap("TipPanel/Close");
        }
        if (SavedAsComplete().size() < PlainArtworks().size()) {
            CompleteOneMore();
        } else {
            PlayUntil("Gallery");
        }
        const Ref<SceneObject> curtain = Find("Curtain/Fade");
        WaitForTurn();
        EXPECT_EQ(curtain->GetComponent<Graphic>()->GetColor().a, 0);
    }

    // Every random choice here draws from this generator, so a seed repeats the same sequence of
    // numbers.
    std::mt19937 _random{Testing::Seed()};
    int _frames = 0;
};

TEST_F(RandomPlay, FromANewSave) {
    PlayAtRandom();
}

TEST_F(RandomPlay, FromAnAdvancedSave) {
    // The save is prepared before the launch inside `PlayAtRandom`.
    CustomPrefs::SetBool("is_first_launch_subscription", false);
    StoreProgress(17);
    PlayAtRandom();
}

}  // namespace

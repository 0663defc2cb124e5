#pragma once

#include <optional>
#include <string>

#include "base/date_time.h"
#include "engine/math/vector.h"
#include "support/screen_test.h"

namespace Testing {

/// The whole game, started as `mosaro` starts it and played with a finger. Positions are screen pixels from
/// the bottom left. Nothing runs until `Launch`, so a test can first write preferences and files.
class GameTest : public ScreenTest {
protected:
    GameTest();

    /// Loads the first scene; no frame has run yet.
    void Launch();
    /// Quits normally and launches again on the same data, at another date if one is given.
    void Relaunch(std::optional<Base::DateTime> date = {});
    /// Stores a choice as `--language` does; call it before `Launch`.
    void ChooseLanguage(const std::string& code);

    /// Steps until the loader has gone, the curtain is open and buttons work.
    void WaitForLoader();
    /// By base name, such as "Gallery".
    bool IsSceneOpen(const std::string& name) const;
    /// Steps until the scene is open and touch has stayed on for a moment; fails the test if it never is.
    void WaitForScene(const std::string& name);
    bool IsTouchOn() const;

    /// The first active object whose path ends in these names, such as "Panel/Close".
    Engine::Ref<Engine::SceneObject> Find(const std::string& pathEnd) const;
    Engine::Vector2 ScreenPositionOf(const Engine::SceneObject& object) const;

    void TapAt(const Engine::Vector2& position);
    /// Throws when there is no such object.
    void Tap(const std::string& pathEnd);
    /// In equal moves, one a frame. A finger that rests before it lifts leaves no momentum.
    void Drag(const Engine::Vector2& from, const Engine::Vector2& to, int frames = 10, bool rests = true);
    void PressBack();

    /// Drags from the middle of the screen by as much as turns a free sphere by these degrees.
    void TurnSphere(const Engine::Vector2& degrees, int frames = 10);
    /// Turns the open puzzle until it finishes by itself, with the flip if it needs one; any tutorial stage
    /// too. Returns at the win, a moment before the result screen opens.
    void SolvePuzzle();
    /// The swipes of that alone: it waits for nothing, and stops when touch goes off or the puzzle is gone.
    void LineUpPuzzle();
};

/// Between the screen's sides and the bars beside them, which have on every row the colour that a gradient
/// between the bars' top and bottom colours has there, and between the ends of the screen's top and bottom
/// rows and the bars above and below it: the largest step in any channel. The rows above that share of the
/// height are passed over but for the top row, and so is that one without `withTopRow`: a dialog crosses the
/// sides as it slides in, and the edges of a screen's top bar may change at once while the theme fades.
int LargestStepToTheBars(const Engine::Picture& screen, bool withTopRow, float sideShare = 0.85f);

}  // namespace Testing

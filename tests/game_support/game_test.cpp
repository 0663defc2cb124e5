/*
 * Starts the whole game inside a test and plays it by injected finger and key input. Since frames
 * run only when a test steps them, each gesture steps the frames it needs, and the waits step
 * until a condition holds. Solving a puzzle builds on this: it reads how the sphere is turned,
 * works out the next swipe in degrees, converts that to pixels and drags, until the game reports
 * the win. A separate check compares a picture's edges with the bars around it.
 */
#include "game_support/game_test.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "app/driver.h"
#include "app/start_up.h"
#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/input/gestures.h"
#include "engine/input/input.h"
#include "engine/scene/scenes.h"
#include "game/core/game.h"
#include "game/core/statistics_manager.h"
#include "game/puzzle/sphere_object.h"
#include "game/puzzle/sphere_settings.h"
#include "presentation/host.h"

namespace Testing {

using namespace Engine;

namespace {

constexpr int FINGER = 0;
constexpr int RESTING_FRAMES = 6;
/// Longer than any gap between two transitions that follow each other.
constexpr int SETTLED_FRAMES = 45;

constexpr float APPEARANCE_SECONDS = 2.3f;
constexpr int MOST_SWIPES = 20;
// In degrees, like the swipes it is compared with.
constexpr float SHORTEST_SWIPE = 15;
/// The artworks completed before the tutorial's diagonal stage.
constexpr int DIAGONAL_STAGE = 2;

/// The swipe, in degrees, that brings the sphere closer to facing the player; zero once it does.
Vector2 NextSwipe(const SphereObject& sphere) {
    constexpr float CLOSE_ENOUGH = 5;
    // The direction the sphere faces gives both angles. For (0.5, 0, 0.87) the yaw is 30 and the
    // pitch 0, so the swipe is {30, 0}. Yaw is dealt with first and pitch once yaw is within 5
    // degrees, so a swipe here runs along one axis.
    const Vector3 forward = sphere.SphereTransform()->Rotation() * Vector3::Forward();
    const float yaw = std::atan2(forward.x, forward.z) * Math::RAD_TO_DEG;
    // Rounding can push the component slightly past 1, where asin would give NaN.
    const float pitch = std::asin(Math::Clamp(forward.y, -1.0f, 1.0f)) * Math::RAD_TO_DEG;
    if (std::abs(yaw) < CLOSE_ENOUGH && std::abs(pitch) < CLOSE_ENOUGH) {
        return {};
    }
    if (StatisticsManager::Instance()->ArtworksCompleteCount() == DIAGONAL_STAGE) {
        // At this stage both axes move together, each by half the angle to the front. A sphere 30
        // degrees off with positive x gets {15, 15}, and with negative x {-15, -15}.
        return Vector2::One() * std::copysign(std::acos(forward.z) * Math::RAD_TO_DEG / 2, forward.x);
    }
    return std::abs(yaw) < CLOSE_ENOUGH ? Vector2{0, pitch} : Vector2{yaw, 0};
}

}  // namespace

GameTest::GameTest() {
    // The options and types are in place before the engine restarts with them.
    App::DescribeProduct(options);
    App::RegisterTypes();
    RestartEngine();
}

void GameTest::Launch() {
    App::StartGame();
}

void GameTest::Relaunch(std::optional<Base::DateTime> date) {
    // Read before the restart, so that without a given date the clock carries on from where it
    // stood.
    const Base::DateTime now = date.value_or(Time::UtcNow());
    RestartEngine();
    Time::SetWallClock(now);
    Launch();
}

void GameTest::ChooseLanguage(const std::string& code) {
    App::ChooseLanguage(code);
}

void GameTest::WaitForLoader() {
    // Launch runs no frame itself, so the first ones run here before the gate is asked.
    Step(2);
    ASSERT_TRUE(StepUntil([] { return Presentation::Host().IsButtonGateOpen(); }))
        << "The loader never left.";
    StepSeconds(1);
}

bool GameTest::IsSceneOpen(const std::string& name) const {
    return std::ranges::any_of(Scenes::All(),
                               [&](const Scene& scene) { return scene.Name().starts_with(name + "_"); });
}

void GameTest::WaitForScene(const std::string& name) {
    int calmFrames = 0;
    const auto hasSettled = [&] {
        // One frame with touch off or the scene gone starts the count again, so a brief opening
        // between two transitions does not pass.
        calmFrames = IsSceneOpen(name) && IsTouchOn() ? calmFrames + 1 : 0;
        return calmFrames >= SETTLED_FRAMES;
    };
    ASSERT_TRUE(StepUntil(hasSettled)) << name << (IsSceneOpen(name) ? " left touch off." : " never opened.");
}

bool GameTest::IsTouchOn() const {
    return std::ranges::any_of(FindComponents<GestureInput>(),
                               [](const auto& input) { return input->IsEnabled(); });
}

Ref<SceneObject> GameTest::Find(const std::string& pathEnd) const {
    for (const Ref<Transform>& transform : FindComponents<Transform>()) {
        // The name alone rules out most objects before a path is built. The added slashes make
        // whole names match: "Close" finds "Panel/Close" but not "Panel/OnClose".
        if (pathEnd.ends_with(transform->Owner().Name()) &&
            ("/" + transform->Owner().Path()).ends_with("/" + pathEnd)) {
            return transform->Owner();
        }
    }
    return {};
}

Vector2 GameTest::ScreenPositionOf(const SceneObject& object) const {
    return App::ScreenPositionOf(object);
}

void GameTest::TapAt(const Vector2& position) {
    Input::FingerDown(FINGER, position);
    Step(2);
    Input::FingerUp(FINGER);
    Step();
}

void GameTest::Tap(const std::string& pathEnd) {
    const Ref<SceneObject> object = Find(pathEnd);
    if (!object) {
        throw std::runtime_error("There is no active " + pathEnd + " to tap.");
    }
    TapAt(ScreenPositionOf(*object));
}

void GameTest::Drag(const Vector2& from, const Vector2& to, int frames, bool rests) {
    Input::FingerDown(FINGER, from);
    Step();
    for (int frame = 1; frame <= frames; ++frame) {
        // The first move is already one step away from the start, and the last lands exactly on
        // the target.
        Input::FingerMove(FINGER, Vector2::Lerp(from, to, static_cast<float>(frame) / frames));
        Step();
    }
    Step(rests ? RESTING_FRAMES : 0);
    Input::FingerUp(FINGER);
    Step();
}

void GameTest::PressBack() {
    Input::PressKey(Key::Escape);
    Step();
}

void GameTest::TurnSphere(const Vector2& degrees, int frames) {
    const float pixelsPerUnit = Screen::Size().y / Game::Instance()->ScreenCoords().height;
    // From degrees to world units, then to pixels. With a factor of 2 and 100 pixels per unit, 20
    // degrees become 10 units and so 1000 pixels.
    const Vector2 pixels = degrees / SphereSettings::Instance().sphereRotationVelocityKoeff * pixelsPerUnit;
    Drag(Screen::Size() / 2, Screen::Size() / 2 + pixels, frames);
}

void GameTest::SolvePuzzle() {
    WaitForScene("Gameplay");
    StepSeconds(APPEARANCE_SECONDS);
    const Ref<SphereObject> sphere = FindComponent<SphereObject>();
    // Shared with the handler, which may outlive this call; a reference to a local would dangle.
    // It is added before the first swipe so that an early win is not missed.
    const auto isWon = std::make_shared<bool>(false);
    SphereObject::OnTargetAchieved->Add(sphere.Get(), [isWon](float, int) { *isWon = true; });
    LineUpPuzzle();
    ASSERT_TRUE(StepUntil([&] { return *isWon; }, 5)) << "The puzzle was never solved.";
}

void GameTest::LineUpPuzzle() {
    const Ref<SphereObject> sphere = FindComponent<SphereObject>();
    // The sphere and touch are asked again before each swipe, because the winning one may take
    // either away.
    for (int swipes = 0; swipes < MOST_SWIPES && sphere && IsTouchOn(); ++swipes) {
        if (const Vector2 swipe = NextSwipe(*sphere); swipe != Vector2::Zero()) {
            // One too short to count as a drag first takes a run-up.
            TurnSphere(swipe.Magnitude() < SHORTEST_SWIPE ? swipe.Normalized() * -SHORTEST_SWIPE : swipe);
        } else if (sphere->OffsetDeltaZ() > 0) {
            // Over the pole in steps too small to jump it, from a yaw of exactly 0.
            const float yaw = Math::DeltaAngle(0, sphere->SphereTransform()->EulerAngles().y);
            // The two turns add up to the yaw, which is under 5 degrees here and too small for a
            // drag of its own. For a yaw of 3 they are 20 and -17. The last drag then moves 1
            // degree a frame.
            TurnSphere({20, 0});
            TurnSphere({yaw - 20, 0});
            TurnSphere({0, 100}, 100);
        } else {
            // The sphere faces the player and needs no flip, so the puzzle gets time to finish by
            // itself.
            StepSeconds(0.5f);
        }
    }
}

int LargestStepToTheBars(const Engine::Picture& screen, bool withTopRow, float sideShare) {
    const Engine::Color top = Engine::Screen::SurroundTop(), bottom = Engine::Screen::SurroundBottom();
    int most = 0;
    const auto compare = [&most](Engine::Color32 edge, const Engine::Color& barColour) {
        const Engine::Color32 bar = Engine::Color32::From(barColour);
        most = std::max({most, std::abs(edge.r - bar.r), std::abs(edge.g - bar.g), std::abs(edge.b - bar.b)});
    };
    // Row 0 is the bottom one. With a height of 1000 and a share of 0.85 these are rows 0 to 849,
    // and row 999 may be added below.
    std::vector<int> rows(static_cast<std::size_t>(static_cast<float>(screen.height) * sideShare));
    std::iota(rows.begin(), rows.end(), 0);
    if (withTopRow) {
        rows.push_back(screen.height - 1);
    }
    for (const int y : rows) {
        const float along = (static_cast<float>(y) + 0.5f) / static_cast<float>(screen.height);
        for (const int x : {0, screen.width - 1}) {
            compare(screen.At(x, y), Engine::Color::Lerp(bottom, top, along));
        }
    }
    // Near the corners, where nothing of a screen's own lies at its top and bottom edges.
    const int corner = screen.width / 30;
    // Jumps over the middle. At a width of 960 the corner is 32, so columns 0 to 32 and 928 to 959
    // are compared.
    for (int x = 0; x < screen.width; x = x == corner ? screen.width - corner : x + 1) {
        compare(screen.At(x, 0), bottom);
        if (withTopRow) {
            compare(screen.At(x, screen.height - 1), top);
        }
    }
    return most;
}

}  // namespace Testing

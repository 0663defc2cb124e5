#include "game_support/game_test.h"

#include <algorithm>

#include "app/driver.h"
#include "app/start_up.h"
#include "engine/core/time.h"
#include "engine/input/gestures.h"
#include "engine/input/input.h"
#include "engine/scene/scenes.h"
#include "presentation/host.h"

namespace Testing {

using namespace Engine;

namespace {

constexpr int FINGER = 0;
constexpr int RESTING_FRAMES = 6;
/// Longer than any gap between two transitions that follow each other.
constexpr int SETTLED_FRAMES = 45;

}  // namespace

GameTest::GameTest() {
    App::DescribeProduct(options);
    App::RegisterTypes();
    RestartEngine();
}

void GameTest::Launch() {
    App::StartGame();
}

void GameTest::Relaunch(std::optional<Base::DateTime> date) {
    const Base::DateTime now = date.value_or(Time::UtcNow());
    RestartEngine();
    Time::SetWallClock(now);
    Launch();
}

void GameTest::ChooseLanguage(const std::string& code) {
    App::ChooseLanguage(code);
}

void GameTest::WaitForLoader() {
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

}  // namespace Testing

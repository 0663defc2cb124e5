/*
 * Turns one line of text into one action on the running game and one line of JSON. Execute picks
 * the handler by the first word, and whatever a handler throws becomes an "error" answer, so a bad
 * line does not end the session. Touches, keys and network changes go to the engine directly,
 * while game time passes only in Step. Positions in commands and answers count down from the top
 * of the screen, the engine's count up from the bottom, and FlipY converts both ways.
 */
#include "app/driver.h"

#include <sstream>
#include <stdexcept>

#include "base/text.h"
#include "base/type.h"
#include "desktop/graphics/window.h"
#include "desktop/host/process.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/draw.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "engine/ui/graphics.h"
#include "presentation/text/text_label.h"

namespace App {

namespace {

using Base::Value;
using namespace Engine;

// The length of every frame, however long it really takes: 60 steps are one second of game time.
constexpr double FRAME_SECONDS = 1.0 / 60;
constexpr int FINGER = 0;

// Its own inverse: on a screen 960 high, y 100 becomes 860, and 860 becomes 100 again.
Vector2 FlipY(const Vector2& point) {
    return {point.x, Screen::Height() - point.y};
}

Vector2 ReadPosition(const std::string& text) {
    std::istringstream words(text);
    Vector2 position;
    // Reading the last number runs into the end of the text, so anything left over, as in "10 20
    // 30" or "10 20px", is refused. Execute has already trimmed trailing blanks.
    if (!(words >> position.x >> position.y) || !words.eof()) {
        throw std::runtime_error("expected X and Y in pixels");
    }
    return FlipY(position);
}

// Adds the object and then its descendants, parents first, to one flat list. An inactive or hidden
// object takes its whole subtree out of the list.
void ListObjects(const SceneObject& object, const std::string& scene, Value& list) {
    if (!object.IsActive() || object.IsHidden()) {
        return;
    }
    Value components = Value::Array();
    for (const auto& component : object.Components()) {
        if (!dynamic_cast<Transform*>(component.get()) && !dynamic_cast<RectTransform*>(component.get())) {
            components.Add(Base::Type::Of(*component).FullName());
        }
    }
    const Vector2 screen = FlipY(ScreenPositionOf(object));
    const Vector3 euler = object.GetTransform().EulerAngles();
    Value& entry = list.Add(Value::Object({{"path", object.Path()},
                                           {"scene", scene},
                                           {"components", components},
                                           {"screen", Value::Array({screen.x, screen.y})},
                                           {"euler", Value::Array({euler.x, euler.y, euler.z})}}));
    // An object with both kinds of text reports that of its TextLabel.
    if (const Ref<TextLabel> label = object.GetComponent<TextLabel>()) {
        entry.Set("text", label->Text());
    } else if (const Ref<Text> text = object.GetComponent<Text>()) {
        entry.Set("text", text->GetText());
    }
    for (const auto& child : object.Children()) {
        ListObjects(*child, scene, list);
    }
}

Value Tree() {
    Value scenes = Value::Array(), objects = Value::Array();
    std::vector<Scene> all = Scenes::All();
    for (const Scene& scene : all) {
        scenes.Add(scene.Name());
    }
    // Added after the names are collected, so persistent objects are listed though their scene is
    // not among "scenes".
    all.push_back(Scenes::Persistent());
    for (const Scene& scene : all) {
        for (const Ref<SceneObject>& root : scene.RootObjects()) {
            ListObjects(*root, scene.Name(), objects);
        }
    }
    return Value::Object({{"scenes", std::move(scenes)}, {"objects", std::move(objects)}});
}

}  // namespace

// The last enabled camera that sees the object's layer and draws to no texture wins. The main
// camera is the fallback, and without that the answer is (0, 0).
Vector2 ScreenPositionOf(const SceneObject& object) {
    Ref<Camera> viewer = Camera::Main();
    for (const Ref<Camera>& camera : Camera::AllEnabled()) {
        if (camera->SeesLayer(object.Layer()) && !camera->TargetTexture()) {
            viewer = camera;
        }
    }
    return viewer ? viewer->WorldToScreen(object.GetTransform().Position()).XY() : Vector2();
}

// Commands without arguments are compared as the whole line, so "quit now" is an error rather than
// a quit. Those with arguments are compared by their first word.
std::string Driver::Execute(const std::string& line) {
    const std::string whole = Base::Trim(line);
    const std::string command = whole.substr(0, whole.find(' '));
    const std::string rest = Base::Trim(whole.substr(command.size()));
    Value answer = Value::Object();
    try {
        if (command == "step") {
            answer = Step(rest);
        } else if (command == "down" || command == "move" || whole == "up") {
            Touch(command, rest);
        } else if (whole == "back") {
            Input::PressKey(Key::Escape);
        } else if (whole == "pause" || whole == "resume") {
            SetPaused(whole == "pause");
        } else if (command == "network" && (rest == "on" || rest == "off")) {
            Application::SetReachability(rest == "on" ? NetworkReachability::LocalNetwork
                                                      : NetworkReachability::NotReachable);
        } else if (command == "shot" && !rest.empty()) {
            Shoot(rest);
        } else if (whole == "tree") {
            answer = Tree();
        } else if (whole == "quit") {
            _hasQuit = true;
        } else {
            throw std::runtime_error("not a command; see --help");
        }
    } catch (const std::exception& error) {
        answer = Value::Object({{"error", whole + ": " + error.what()}});
    }
    return Base::ToJson(answer);
}

// Text that is no number turns into -1 and is refused like a negative count. "step 0" is valid and
// just reports the counters. The loop can end early, so "frame" tells how far the game really got.
Value Driver::Step(const std::string& count) {
    const int frames = Base::TryParse<int>(count).value_or(-1);
    if (frames < 0) {
        throw std::runtime_error("expected a number of frames");
    }
    for (int i = 0; i < frames && !_runtime.IsQuitRequested() && !Desktop::WasAskedToStop(); ++i) {
        _runtime.Step(FRAME_SECONDS);
    }
    return Value::Object({{"frame", Time::FrameCount()},
                          {"errors", Log::ErrorCount()},
                          {"running", !_runtime.IsQuitRequested()}});
}

void Driver::Touch(const std::string& command, const std::string& position) {
    // Refuses "down" while the finger is down, and "move" or "up" while it is not: for "move" with
    // the finger up, both sides are false and therefore equal.
    if (_isFingerDown == (command == "down")) {
        throw std::runtime_error(_isFingerDown ? "the finger is down already" : "the finger is not down");
    }
    if (command == "up") {
        Input::FingerUp(FINGER);
    } else {
        (command == "down" ? Input::FingerDown : Input::FingerMove)(FINGER, ReadPosition(position));
    }
    // Set last, so that a position that cannot be read leaves the finger as it was.
    _isFingerDown = command != "up";
}

void Driver::SetPaused(bool isPaused) {
    // The game sets itself up in the first frame, and no device would tell it anything before.
    if (Time::FrameCount() > 0) {
        _runtime.SetPaused(isPaused);
    }
}

// Draws without a step, so taking a picture does not advance the game's clock.
void Driver::Shoot(const std::string& file) {
    DrawFrame();
    _window.SaveScreenshot(file);
}

}  // namespace App

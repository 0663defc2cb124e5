#pragma once

#include <string>
#include <vector>

#include "base/value.h"
#include "engine/math/vector.h"

namespace Desktop {
class Window;
}

namespace Engine {
class Runtime;
class SceneObject;
}  // namespace Engine

namespace App {

/// Plays the game by text commands, on a virtual clock, and only as a player could. docs/driver.md lists
/// them.
class Driver {
public:
    Driver(Engine::Runtime& runtime, Desktop::Window& window) : _runtime(runtime), _window(window) {}

    /// Answers with one line of JSON. A bad command changes nothing.
    std::string Execute(const std::string& line);

    bool HasQuit() const { return _hasQuit; }

private:
    Base::Value Step(const std::string& count);
    void Touch(const std::string& command, const std::string& position);
    void SetPaused(bool isPaused);
    void Shoot(const std::string& file);

    Engine::Runtime& _runtime;
    Desktop::Window& _window;
    bool _isFingerDown = false;
    bool _hasQuit = false;
};

/// Where the object's origin shows, in pixels from the bottom left.
Engine::Vector2 ScreenPositionOf(const Engine::SceneObject& object);

}  // namespace App

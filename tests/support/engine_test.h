#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/scene/scene_object.h"

namespace Testing {

/// A running engine without a screen, on a virtual clock, with an empty data folder of its own. It finds
/// assets in tests/data first, then in the game's. A logged error that the test does not take fails it.
class EngineTest : public ::testing::Test {
protected:
    /// Starts the engine, so a derived fixture's constructor may register types and make objects.
    EngineTest();
    ~EngineTest() override;

    /// Frames of 1/60 s.
    void Step(int frames = 1);
    void StepSeconds(float seconds);
    /// Steps until the condition holds, and says whether it did within the limit.
    bool StepUntil(const Base::Callback<bool()>& condition, float seconds = 30);
    /// The same while another thread or a server works: each frame also sleeps for a millisecond.
    bool WaitUntil(const Base::Callback<bool()>& condition, float seconds = 300);

    /// Quits normally. The data folder stays.
    void StopEngine();
    /// Starts with `options` as they are now, at noon UTC on 31 January 2026; quits first if need be.
    void RestartEngine();
    Engine::Runtime& GetRuntime() { return *_runtime; }

    /// A new root object with one component.
    template <class T>
    Engine::Ref<T> Make(std::string name = "Object") {
        return Engine::SceneObject::Create(std::move(name))->AddComponent<T>();
    }

    /// Writes an asset, such as "scenes/Test.json", that only this test sees.
    void WriteAsset(const std::string& relativePath, const std::string& contents);
    /// Makes the object that this text describes (docs/assets.md).
    Engine::Ref<Engine::SceneObject> Build(const std::string& json,
                                           const Engine::Ref<Engine::Transform>& parent = {});

    /// The errors and exceptions logged since the last call, which are thereby expected.
    std::vector<std::string> TakeErrors();
    /// Whether any line of any kind so far holds this text.
    bool WasLogged(const std::string& part) const;
    /// How many lines of any kind so far hold every one of these texts.
    std::size_t CountLogged(std::initializer_list<std::string_view> parts) const;
    /// Every line of any kind so far, in order.
    const std::vector<std::string>& Logged() const { return _lines; }

    const std::string& DataFolder() const { return options.dataFolder; }

    Engine::RuntimeOptions options;
    /// Called after each frame that the test steps, when set.
    std::function<void()> afterEachFrame;

private:
    std::string _folder;
    std::unique_ptr<Engine::Runtime> _runtime;
    std::vector<std::string> _errors;
    std::vector<std::string> _lines;
    int _builtCount = 0;
};

}  // namespace Testing

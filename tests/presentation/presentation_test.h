#pragma once

#include <string>
#include <vector>

#include "presentation/host.h"
#include "support/engine_test.h"

namespace Testing {

/// Plays the game's part for the toolkit. Like the game, it steps the tweens from its core object's frame.
class TestHost : public Presentation::IHost {
public:
    static constexpr float DIALOG_DEPTH = -15;
    /// What `playedSounds` notes for a default button sound.
    static constexpr const char* DEFAULT_BUTTON_SOUND = "default button";

    /// Installs a new one, which lasts until the engine stops, and registers the toolkit's types.
    static TestHost& Install();

    Engine::SceneObject& CoreObject() override { return *_core; }
    bool IsShuttingDown() override { return isShuttingDown; }
    Base::Event<>& Launch() override { return _launch; }
    Engine::Ref<Engine::Camera> WorldCamera() override { return worldCamera; }
    Engine::Ref<Engine::Camera> DialogCamera() override { return dialogCamera; }
    float DialogsDepthShift() override { return DIALOG_DEPTH; }
    Engine::Vector2 BackgroundSize() override { return {1080, 1920}; }
    bool AcceptsBackKey() override { return isTouchActive; }
    bool IsButtonGateOpen() override { return isButtonGateOpen; }

    /// These only note the path in `requestedClips`; the defaults are noted as "open" and "close".
    std::shared_ptr<Engine::AudioClip> GetClip(const std::string& path) override;
    std::shared_ptr<Engine::AudioClip> PickDialogOpenSfx() override { return GetClip("open"); }
    std::shared_ptr<Engine::AudioClip> PickDialogCloseSfx() override { return GetClip("close"); }
    void PlaySfx(const std::string& path, bool, float) override { playedSounds.push_back(path); }
    void PlayDefaultButtonSfx() override { playedSounds.push_back(DEFAULT_BUTTON_SOUND); }
    void Lowpass(bool isOn) override { isMusicMuffled = isOn; }

    /// Empty unless a test sets them.
    Engine::Ref<Engine::Camera> worldCamera;
    Engine::Ref<Engine::Camera> dialogCamera;
    bool isShuttingDown = false;
    bool isTouchActive = true;
    bool isButtonGateOpen = true;
    bool isMusicMuffled = false;
    std::vector<std::string> playedSounds;
    std::vector<std::string> requestedClips;

private:
    Engine::Ref<Engine::SceneObject> _core;
    Base::Event<> _launch;
};

/// Adds a `TestHost` to an engine fixture.
template <class Fixture>
class Hosted : public Fixture {
protected:
    TestHost& host = TestHost::Install();
};

using PresentationTest = Hosted<EngineTest>;

}  // namespace Testing

#pragma once

#include <any>
#include <string>
#include <vector>

#include "base/event.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "presentation/controls/authored_call.h"

namespace Engine {
class Collider;
}

/// Every button of the game. It shows and sounds each touch, but raises `OnPressed` only while the game
/// takes input: the network is reachable, the player is logged in and the loader is gone.
class Button : public Engine::Component {
public:
    /// For a collider that the button has to make; an authored one is never enlarged.
    static constexpr Engine::Vector2 TOUCH_AREA_MIN_SIZE{90, 90};

    static void Describe(Base::TypeBuilder<Button>& type);

    /// Screens clear this to lock a button while they animate. Creation sets it.
    bool IsPressEnabled() const { return _isPressEnabled; }
    void SetIsPressEnabled(bool isEnabled) { _isPressEnabled = isEnabled; }

    /// What a tap does. It is dropped silently while the game takes no input.
    void Press(bool checkRequirements = true);

    virtual void PressEffect();
    virtual void ReleaseEffect() {}

    Base::Event<Button&> OnPressEffect;
    Base::Event<Button&> OnReleaseEffect;
    Base::Event<Button&> OnPressed;
    Base::Event<Button&> OnRequirementFail;
    /// Optional; asked on each tap.
    Base::Callback<bool()> PressRequirement;
    /// Whatever the listeners should find on the sender.
    std::any arguments;

    Engine::Ref<Engine::Collider> Collider;
    /// The path of the press sound; empty for the game's default sounds.
    std::string PressedSfx;
    bool DisableSfx = false;
    float volume = 1;
    bool needFade = false;

protected:
    void HandleCreate() override;

private:
    void FindOrMakeCollider();
    void OnFingerDown();
    void OnFingerUp();
    void OnTap();

    bool _isPressEnabled = false;
};

/// Opens a web address.
class HyperlinkButton : public Button {
public:
    static void Describe(Base::TypeBuilder<HyperlinkButton>& type);

    std::string URL;

protected:
    void HandleStart() override;
};

/// Passes the events of the button beside it on to calls that a scene lists.
class ButtonHandler : public Engine::Component {
public:
    static void Describe(Base::TypeBuilder<ButtonHandler>& type);

    std::vector<AuthoredCall> OnPressed;
    std::vector<AuthoredCall> OnPressEffect;
    std::vector<AuthoredCall> OnReleaseEffect;

protected:
    void HandleCreate() override;
};

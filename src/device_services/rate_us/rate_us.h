#pragma once

#include <string>
#include <vector>

#include "services/scriptable_singleton.h"
#include "services/singleton_behaviour.h"

namespace Engine {
class Animator;
class Button;
}  // namespace Engine

namespace RateUs {

class RateUsSettings : public ScriptableSingleton<RateUsSettings> {
public:
    static void Describe(Base::TypeBuilder<RateUsSettings>& type);

    const std::string& UrlIos() const { return _urlIos; }
    const std::string& UrlAndroid() const { return _urlAndroid; }
    /// As `Resources` wants it, however the asset writes it: with forward slashes and no extension.
    const std::string& RateUsTemplatePath();

private:
    std::string _urlIos;
    std::string _urlAndroid;
    std::string _rateUsTemplatePath = "Templates/RateUsPopup";
    std::string _verifiedRateUsTemplatePath;
};

/// Remembers whether the player has been asked, and opens the store's page.
class RateUsService : public SingletonBehaviour<RateUsService> {
public:
    static constexpr const char* WasGameRatedKey = "was_game_rated";

    /// Whether the key exists, whatever it holds.
    bool WasGameRated() const;
    void SetRated();
    void RateApp();
    /// There is no such popup: opens the page instead, marks the game rated and answers false.
    bool TryToShowNativeRatePopupIos();
};

struct StarButton {
    static void Describe(Base::TypeBuilder<StarButton>& type);

    Engine::Ref<Engine::Button> button;
    /// Runs until the first press on any star.
    Engine::Ref<Engine::Animator> bounceAnimator;
    Engine::Ref<Engine::SceneObject> fillStar;
};

/// The rate button's two looks.
struct StateButton {
    static void Describe(Base::TypeBuilder<StateButton>& type);

    void SetActive(bool isActive) const;

    /// The popup listens to this object's `Engine::Button`, if it has one.
    Engine::Ref<Engine::SceneObject> activeButton;
    Engine::Ref<Engine::SceneObject> inactiveButtonRoot;
};

/// Asks for one to five stars, and sends content players to the store. Any way of closing it marks the game
/// rated. A template with buttons of another kind leaves the button references empty and calls the
/// `..._OnClick` handlers itself.
class RateUsPopup : public Engine::Component {
public:
    /// The least rating that opens the store's page.
    static constexpr int StartCountToSendRating = 4;

    static void Describe(Base::TypeBuilder<RateUsPopup>& type);

    /// Makes the template that the settings name; a missing one is an `AssetError`.
    static Engine::Ref<RateUsPopup> Show(const Engine::Ref<Engine::Transform>& parent = {});

    /// `index` counts from 0.
    void StarButton_OnClick(int index);
    void RateButton_OnClick();
    void ClosePopupButton_OnClick();

protected:
    void HandleEnable() override;
    void HandleStart() override;
    void HandleDisable() override;

    /// Destroys the popup's object.
    virtual void ClosePopup();

private:
    struct Wire {
        Engine::Ref<Engine::Button> button;
        Base::Action handler;
    };

    void Connect(const Engine::Ref<Engine::Button>& button, Base::Action handler);
    void ShowRating();

    Engine::Ref<Engine::Button> _closePopupButton;
    Engine::Ref<Engine::Button> _nextStateButton;
    StateButton _rateStateButton;
    std::vector<StarButton> _starButtons;
    /// 0 until a star is pressed.
    int _currentRateStars = 0;
    std::vector<Wire> _wires;
};

}  // namespace RateUs

/// Sets a trigger of an animator when it starts.
class AnimationTrigger : public Engine::Component {
public:
    static void Describe(Base::TypeBuilder<AnimationTrigger>& type);

protected:
    void HandleStart() override;

private:
    std::string _triggerName;
    Engine::Ref<Engine::Animator> _animator;
};

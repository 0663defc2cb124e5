#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"

class vqBaseSprite;

/// Invites a tap on the button that carries it: now and then a finger fades in and presses it twice.
class CreateFinger : public Engine::Component {
public:
    static constexpr float DELAY_AFTER_CLICK = 0.1f;

    static void Describe(Base::TypeBuilder<CreateFinger>& type);

    /// The first bounce comes after `startDelay` seconds. The offset is in world units.
    void Show(float startDelay, float period, const Engine::Vector3& additionalOffset);
    /// Stops bouncing, and takes `delay` seconds to fade the finger out.
    void Hide(float delay);
    /// Removes the finger; the next `Show` makes another.
    void Destroy();

private:
    void HandleFrame() override;

    void Initialize();
    void Bounce();
    void Press();
    void Fade(float duration, Base::Action onComplete = {});
    void Unfade(Base::Action onComplete);

    /// Without it only the button bounces.
    bool isNeedFinger = true;
    Engine::Vector3 fingerPositionOnButton{200, -130, -40};

    float currentPeriod = 0;
    float _startDelay = 2;
    float _period = 2;
    float _time = 0;
    bool isInitialized = false;
    bool isNeedUpdate = false;
    bool isBusy = false;
    Engine::Ref<vqBaseSprite> fingerSprite;
    Engine::Ref<Engine::SceneObject> fingerObj;
};

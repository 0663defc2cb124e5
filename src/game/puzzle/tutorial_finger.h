#pragma once

#include <optional>
#include <vector>

#include "engine/math/curve.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace Engine {
class TrailRenderer;
}

class vqBaseSprite;

/// The finger that shows which way to swipe, again and again until it is stopped.
class TutorialFinger : public Engine::Component {
public:
    enum class TutorialType {
        None = 0,
        LeftToRight = 1,
        DownToUp = 2,
        UpToDown = 3,
        RightToLeft = 4,
        /// Up and to the right.
        Diagonal1 = 5,
        /// Down and to the left.
        Diagonal2 = 6,
    };

    static void Describe(Base::TypeBuilder<TutorialFinger>& type);

    static Engine::Ref<TutorialFinger> Create(const Engine::Ref<Engine::Transform>& parent);

    /// The middle of every swipe, in the world. Hides the finger until the next one.
    void SetCenterPosition(const Engine::Vector3& position);
    void StartTutorial(TutorialType type);
    /// Starts after a pause.
    void ResumeTutorial(TutorialType type);
    void StopTutorial(bool isNeedDestory);

protected:
    void HandleCreate() override;

private:
    void HandleFrame() override;
    void Swipe(const Engine::Vector3& end);
    void FadeOut(bool swipesAgain);
    void ShowTrail(bool isShown);

    float swipeDistance = 0;
    float swipeDuration = 0;
    float delayBeforeSwipe = 0;
    Engine::Ref<Engine::SceneObject> fingerObject;
    Engine::Curve swipeCurve;
    std::vector<Engine::Ref<vqBaseSprite>> fingerSprites;
    float delayBeforeShow = 3;
    Engine::Ref<Engine::TrailRenderer> trailRenderer;

    Engine::Vector3 centerPosition;
    TutorialType currentType = TutorialType::None;
    /// What is left of the pause between two swipes, and of that before a resumed one, while they run.
    std::optional<float> currentDelayTime;
    std::optional<float> currentShowDelay;
    std::vector<float> startSpritesAlphas;
};

#pragma once

#include "engine/math/vector.h"
#include "presentation/legacy/tweens/tweener.h"

// Tweens of where an object is and of what a camera sees. Each static starter takes the object's tween of its
// class, or adds one, and runs it from the current value.

namespace Engine {
class Camera;
}

namespace Modules::Legacy::Tweens {

/// A tween of a transform: its own, unless it is given another.
class TransformTweener : public Tweener {
public:
    static void Describe(Base::TypeBuilder<TransformTweener>& type);

    Engine::Transform& TargetTransform() const {
        return _targetTransform ? *_targetTransform : GetTransform();
    }
    void SetTargetTransform(const Engine::Ref<Engine::Transform>& transform) { _targetTransform = transform; }

private:
    Engine::Ref<Engine::Transform> _targetTransform;
};

/// Blends local Euler angles one by one, so it can turn further than half way round.
class TweenRotation : public TransformTweener {
public:
    static void Describe(Base::TypeBuilder<TweenRotation>& type);

    static Engine::Ref<TweenRotation> SetRotation(Engine::SceneObject& go, const Engine::Vector3& rotation,
                                                  float seconds);

    Engine::Vector3 CurrentRotation() const { return TargetTransform().LocalEulerAngles(); }

    Engine::Vector3 beginRotation;
    Engine::Vector3 endRotation{1, 1, 1};

protected:
    void TweenUpdateRuntime(float factor, bool isFinished) override;
};

class TweenScale : public TransformTweener {
public:
    static void Describe(Base::TypeBuilder<TweenScale>& type);

    static Engine::Ref<TweenScale> SetScale(Engine::SceneObject& go, const Engine::Vector3& scale,
                                            float seconds);

    Engine::Vector3 beginScale;
    Engine::Vector3 endScale{1, 1, 1};

protected:
    void TweenUpdateRuntime(float factor, bool isFinished) override;
};

/// Carries its object from one transform's place in the world to another's.
class TweenTransform : public Tweener {
public:
    static void Describe(Base::TypeBuilder<TweenTransform>& type);

    /// It begins at the object itself, so each frame covers a part of the way that is left.
    static Engine::Ref<TweenTransform> SetTransform(Engine::SceneObject& go,
                                                    const Engine::Ref<Engine::Transform>& transform,
                                                    float seconds);

    bool ignoreZ = false;
    /// It keeps the rotation of the beginning.
    bool ignoreRotation = false;
    Engine::Ref<Engine::Transform> beginTransform;
    Engine::Ref<Engine::Transform> endTransform;

protected:
    void TweenUpdateRuntime(float factor, bool isFinished) override;
};

/// A tween of the camera beside it, which it adds if there is none.
class CameraTweener : public Tweener {
protected:
    Engine::Camera& TargetCamera() const;
};

class TweenFOV : public CameraTweener {
public:
    static void Describe(Base::TypeBuilder<TweenFOV>& type);

    /// Raised before each step, also during the delay.
    Base::Event<> OnFovUpdate;
    float beginFOV = 0;
    float endFOV = 0;

protected:
    void HandleFrame() override;
    void TweenUpdateRuntime(float factor, bool isFinished) override;
};

/// Narrows the viewport to a band across the middle; a height of 1 is the whole screen.
class TweenCameraHeight : public CameraTweener {
public:
    static void Describe(Base::TypeBuilder<TweenCameraHeight>& type);

    float beginHeight = 0;
    float endHeight = 0;

protected:
    void TweenUpdateRuntime(float factor, bool isFinished) override;
};

class TweenCameraSize : public CameraTweener {
public:
    static void Describe(Base::TypeBuilder<TweenCameraSize>& type);

    float beginSize = 0;
    float endSize = 0;

protected:
    void TweenUpdateRuntime(float factor, bool isFinished) override;
};

}  // namespace Modules::Legacy::Tweens

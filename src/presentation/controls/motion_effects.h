#pragma once

#include "engine/math/curve.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

/// The game's artwork pictures, as far as a bouncer needs them. Installed through `Base::Slot`.
class IWavePictures {
public:
    virtual ~IWavePictures() = default;

    /// Shows the object's mesh as a picture with every piece filled. The result sends a wave over it.
    virtual Base::Action AddFilledPicture(Engine::SceneObject& object) = 0;
};

/// Once in every period it bounces its object, sends a wave over its picture, or both.
class ObjectBouncer : public Engine::Component {
public:
    enum class Type { Bounce = 0, Glare = 1, BounceAndGlare = 2 };

    static void Describe(Base::TypeBuilder<ObjectBouncer>& builder);

    Engine::Routine StartEffect(Type kind);
    void Bounce();
    /// Only an object that was created with one of the glaring types has a picture.
    void Glare() { _invokeWave(); }
    void BounceAndGlare();

    Type type = Type::Bounce;
    /// What is added to the scale during a bounce; it should end at 0.
    Engine::Curve animationCurve;
    float period = 2;

protected:
    void HandleCreate() override;

private:
    void HandleFrame() override;

    Base::Action _invokeWave;
    float _time = 0;
};

/// Slides a banner in when its rectangle is laid out, once for each enabling. It displaces the content but
/// moves its own object back, so the two are normally the same.
class BannerAnimator : public Engine::Component {
public:
    static void Describe(Base::TypeBuilder<BannerAnimator>& type);

protected:
    void HandleEnable() override { _animated = false; }
    void HandleRectChange() override;

private:
    Engine::Ref<Engine::Transform> _content;
    /// Where it comes from.
    Engine::Vector3 _direction;
    bool _animated = false;
};

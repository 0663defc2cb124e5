#pragma once

#include "engine/scene/scene_object.h"
#include "framework/foundation/behaviour_wrapper.h"
#include "presentation/tween/tween.h"

namespace QuorinTween {

/// A component whose own transform is moved, scaled and turned by tweens. What is left to say is its colour.
class TargetBehaviour : public Quorin::BehaviourWrapper, public ITarget {
public:
    Engine::Vector3 Scale() const override;
    void SetScale(const Engine::Vector3& scale) override;
    Engine::Vector3 Position() const override;
    void SetPosition(const Engine::Vector3& position) override;
    Engine::Vector3 LocalPosition() const override;
    void SetLocalPosition(const Engine::Vector3& position) override;
    Engine::Vector3 Rotation() const override;
    void SetRotation(const Engine::Vector3& degrees) override;
    Engine::Vector3 LocalRotation() const override;
    void SetLocalRotation(const Engine::Vector3& degrees) override;
    /// The object's own switch, whatever its parents' are.
    bool Visible() const override;
    void SetVisible(bool isVisible) override;
};

/// The target that stands in for an ordinary object. Subclasses give it a colour: this one warns, and reads
/// white.
class TweenTarget : public TargetBehaviour {
public:
    template <class T>
    static T& GetInstance(Engine::SceneObject& owner) {
        return *owner.GetOrAddComponent<T>();
    }

    Engine::Color GetColor() const override;
    void SetColor(const Engine::Color& color) override;

protected:
    /// Stops its tweens; an override must call this.
    void HandleDestroy() override;

private:
    void WarnOfColor() const;
};

}  // namespace QuorinTween

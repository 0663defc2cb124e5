#pragma once

#include <array>

#include "engine/math/color.h"
#include "presentation/legacy/tweens/tweener.h"

namespace Engine {
class MeshRenderer;
}

class ColorQuad;
class DrawableMesh;
class vqBaseSprite;
class vqTextMesh;

namespace Modules::Legacy::Tweens {

/// A component that `TweenColor` can colour.
class ITweenColor : public virtual Base::Object {
public:
    virtual Engine::Color Color() const = 0;
    virtual void SetColor(const Engine::Color& color) = 0;
};

/// Colours the first that its target has of a sprite, a text mesh, a colour quad, a drawable mesh, a mesh
/// renderer's shared material, and an `ITweenColor`. A sprite or a text is not drawn while it is clear.
class TweenColor : public Tweener {
public:
    static void Describe(Base::TypeBuilder<TweenColor>& type);

    /// Runs the object's colour tween, added if need be, from the current colour.
    static Engine::Ref<TweenColor> SetColor(Engine::SceneObject& go, const Engine::Color& color,
                                            float seconds);

    /// Its own object unless set.
    Engine::SceneObject& Target() const { return _target ? *_target : Owner(); }
    void SetTarget(const Engine::Ref<Engine::SceneObject>& target);
    std::string TargetName() const override { return Target().Name(); }

    /// Looks for the thing to colour, unless one of the toolkit's is known already.
    void InitReference(bool force);
    bool IsReferenceSetUp() const { return _sprite || _label || _quad || _drawableMesh; }

    /// Black when there is nothing to colour.
    Engine::Color CurrentColor();
    /// Only the channels of the mask change.
    void SetCurrentColor(const Engine::Color& color);
    Engine::Color ApplyChanelMask(const Engine::Color& value, const Engine::Color& source) const;
    bool IsOnlyAlphaTween() const { return useChanelMask == std::array{false, false, false, true}; }

    Base::Event<> OnColorChanged;
    /// Red, green, blue and alpha.
    std::array<bool, 4> useChanelMask{true, true, true, true};
    Engine::Color beginColor{1, 1, 1, 0};
    Engine::Color endColor{1, 1, 1, 1};

protected:
    void HandleCreate() override;
    void HandleStart() override;
    void TweenUpdateRuntime(float factor, bool isFinished) override;

private:
    void Write(const Engine::Color& color);

    Engine::Ref<Engine::SceneObject> _target;
    Engine::Ref<vqBaseSprite> _sprite;
    Engine::Ref<vqTextMesh> _label;
    Engine::Ref<ColorQuad> _quad;
    Engine::Ref<DrawableMesh> _drawableMesh;
    Engine::Ref<ITweenColor> _objectColor;
    Engine::Ref<Engine::MeshRenderer> _meshRenderer;
    /// Off until its first frame, and for an object in a batch.
    bool _needHandleMeshRenderer = false;
};

class TweenAmbientLight : public Tweener {
public:
    static void Describe(Base::TypeBuilder<TweenAmbientLight>& type);

    /// Runs the object's tween, added if need be, from the current light.
    static Engine::Ref<TweenAmbientLight> SetGlobalAmbientColor(Engine::SceneObject& go,
                                                                const Engine::Color& color, float seconds);

    Engine::Color beginColor;
    Engine::Color endColor;

protected:
    void TweenUpdateRuntime(float factor, bool isFinished) override;
};

}  // namespace Modules::Legacy::Tweens

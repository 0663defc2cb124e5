#pragma once

#include <memory>

#include "presentation/controls/button.h"
#include "presentation/tween/tween.h"

namespace Engine {
class Material;
class MeshFilter;
class Renderer;
}  // namespace Engine

class vqBaseSprite;

/// Shrinks a little under the finger and springs back.
class ScaleButton : public Button {
public:
    static void Describe(Base::TypeBuilder<ScaleButton>& type);

    void PressEffect() override;
    void ReleaseEffect() override;
    void StopOldTween();
    /// Gives an object without a collider a box.
    void Reset();

    /// What is scaled; the button itself unless set.
    Engine::Ref<Engine::Transform> View;
    float PressScale = 0.95f;
    float ReleaseScale = 1;
    /// For the button's owner to keep; the button does not read it.
    bool Blocked = false;

protected:
    void HandleCreate() override;

private:
    void PlayTween(QuorinTween::Tween tween);

    QuorinTween::Tween _tween;
};

/// A switch: each accepted press shows or hides the mark that says it is off.
class TriggerScaleButton : public ScaleButton {
public:
    static void Describe(Base::TypeBuilder<TriggerScaleButton>& type);

    /// The state of the switch, not of the component.
    bool Enabled() const;
    void SetSwitchEnabled(bool isOn);

protected:
    void HandleStart() override;

private:
    Engine::Ref<vqBaseSprite> _disabledLabel;
};

/// Shows that it is selected by filling its mesh, polygon by polygon.
class SelectScaleButton : public ScaleButton {
public:
    static void Describe(Base::TypeBuilder<SelectScaleButton>& type);

    bool Selected() const { return _selected; }
    /// A change always runs the whole way, from empty or from full.
    void SetSelected(bool isSelected);

    /// The button's own copy of its renderer's material.
    const std::shared_ptr<Engine::Material>& Material();

private:
    Engine::Routine Fill(bool isFilling);

    Engine::Ref<Engine::Renderer> _renderer;
    Engine::Ref<Engine::MeshFilter> _filter;
    std::shared_ptr<Engine::Material> _material;
    bool _selected = false;
};

#pragma once

#include <memory>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/curve.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace Engine {
class Material;
class Renderer;
}  // namespace Engine

class vqSprite;

/// A row of dots that travel and fade across a button while it waits for something.
class ButtonWaiter : public Engine::Component {
public:
    static void Describe(Base::TypeBuilder<ButtonWaiter>& type);

    int Layer() const;
    /// These three reach every dot.
    void SetLayer(int layer);
    void SetColor(const Engine::Color& color);
    void SetScale(const Engine::Vector3& scale);

    std::vector<Engine::Ref<vqSprite>> Dots;
    /// From the part of a cycle to the part of the row.
    Engine::Curve Curve;
    /// Seconds between the starts of two dots.
    float Delay = 0;
    float Width = 0;
    float AnimationTime = 1;
    /// Degrees in a cycle.
    float Rotation = 0;

protected:
    void HandleStart() override;

private:
    void HandleFrame() override;
    void Place(vqSprite& dot, float along) const;

    /// One for each dot that has started.
    std::vector<float> _timers;
    float _delay = 0;
};

/// Sends a wave over a button's mesh now and then, through the shader value "_Progress".
class ButtonWaveAnimation : public Engine::Component {
public:
    static constexpr float WAVE_MAX = 1000;

    static void Describe(Base::TypeBuilder<ButtonWaveAnimation>& type);

    /// Starts a wave now, beside the periodic ones.
    void Invoke();

    float Speed = 1.5f;
    float Period = 3;
    bool EnabledWave = true;

protected:
    void HandleStart() override;

private:
    void HandleFrame() override;
    Engine::Routine Wave();

    Engine::Ref<Engine::Renderer> _renderer;
    std::shared_ptr<Engine::Material> _material;
    float _time = 0;
};

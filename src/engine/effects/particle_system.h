#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/curve.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace Engine {

/// Emits, moves and draws small flat particles, on scaled time; docs/drawing.md lists what can be authored.
/// Its material is "Materials/Particle" unless it is given one.
class ParticleSystem : public Renderer {
public:
    /// Where particles are born.
    enum class Shape { Point, Disc, Circle, Box };
    /// What they look like. `Square` shows the material's texture, if it has one.
    enum class Form { Dot, Glow, Triangle, Star, Ring, Square };

    static void Describe(Base::TypeBuilder<ParticleSystem>& type);

    /// The size of particles that are born from now on.
    float StartSize() const { return _startSize; }
    void SetStartSize(float size) { _startSize = size; }

    /// Seconds from `Play` to the first particle. A change counts until that is born.
    void SetStartDelay(float seconds) { _startDelay = seconds; }

    /// Starts emitting from the beginning; living particles stay.
    void Play();
    /// Ends the emission; living particles live on.
    void Stop() { _isEmitting = false; }
    void Emit(int count);
    void Clear() { _particles.clear(); }

    /// It is emitting, or has particles left.
    bool IsPlaying() const { return _isEmitting || !_particles.empty(); }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }

    Drawing GetDrawing() override;

protected:
    void HandleCreate() override;
    void HandleEnable() override;
    void HandleDisable() override;

private:
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        Color color;
        float size, degrees, spin, age, lifetime;
    };

    void HandleLateFrame() override;
    void AdvanceParticles(float seconds);
    void AdvanceEmission(float seconds);
    Particle NewParticle();
    float Random(float from, float to);

    bool _playsOnEnable = true;
    bool _loops = false;
    bool _destroysWhenDone = false;
    bool _isInWorldSpace = false;
    float _startDelay = 0;
    float _duration = 1;
    int _burst = 0;
    float _rate = 0;
    int _maxParticles = 500;

    Shape _shape = Shape::Point;
    Vector2 _shapeSize{0, 0};
    float _direction = 90;
    float _spread = 360;

    Form _form = Form::Dot;
    std::vector<Color> _colors;
    float _startSize = 20;
    float _sizeVariation = 0;
    Vector2 _lifetime{1, 1};
    Vector2 _speed{0, 0};
    Vector2 _rotation{0, 0};
    Vector2 _spin{0, 0};
    Vector2 _gravity{0, 0};
    float _drag = 0;
    Curve _sizeOverLife;
    Curve _alphaOverLife;

    std::vector<Particle> _particles;
    Mesh _mesh;
    bool _isEmitting = false;
    bool _hasPlayed = false;
    float _playTime = 0;
    int _burstsDone = 0;
    float _particlesOwed = 0;
    std::uint32_t _randomState = 1;
};

}  // namespace Engine

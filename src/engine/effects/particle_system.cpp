/*
 * Simulates particles on the CPU and draws each as a quad. Every late frame moves and ages the
 * living ones, removes the expired, then lets the emission add new ones from bursts and a steady
 * rate. Each particle draws its values by lot at birth from the system's own generator, and the
 * curves over its life are applied only when it is drawn. Once it has played and nothing below it
 * is still playing, the owner can be destroyed.
 */
#include "engine/effects/particle_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/time.h"
#include "engine/effects/mesh_builder.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene_object.h"

namespace Engine {

namespace {

constexpr float FULL_TURN = 360;
// Keeps the age divided by the lifetime defined when the authored lifetime is zero or negative.
constexpr float MIN_LIFETIME = 0.001f;

// Degrees run from the x axis towards the y axis: 0 gives (1, 0) and 90 gives (0, 1).
Vector3 Heading(float degrees) {
    const float radians = degrees * std::numbers::pi_v<float> / 180;
    return {std::cos(radians), std::sin(radians), 0};
}

float FactorAt(const Curve& curve, float share) {
    return curve.IsEmpty() ? 1 : curve.Evaluate(share);
}

// Searches the whole subtree, so an effect built from several systems lasts until the last of them
// is done.
bool IsPlayingBelow(const SceneObject& object) {
    const Ref<ParticleSystem> system = object.GetComponent<ParticleSystem>();
    return (system && system->IsPlaying()) ||
           std::ranges::any_of(object.Children(), [](const auto& child) { return IsPlayingBelow(*child); });
}

}  // namespace

void ParticleSystem::Describe(Base::TypeBuilder<ParticleSystem>& type) {
    using Self = ParticleSystem;
    type.Extends<Renderer>()
        .Field("playOnEnable", &Self::_playsOnEnable)
        .Field("loop", &Self::_loops)
        .Field("destroyWhenDone", &Self::_destroysWhenDone)
        .Field("worldSpace", &Self::_isInWorldSpace)
        .Field("startDelay", &Self::_startDelay)
        .Field("duration", &Self::_duration)
        .Field("burst", &Self::_burst)
        .Field("rate", &Self::_rate)
        .Field("maxParticles", &Self::_maxParticles)
        .Field("shape", &Self::_shape)
        .Field("shapeSize", &Self::_shapeSize)
        .Field("direction", &Self::_direction)
        .Field("spread", &Self::_spread)
        .Field("form", &Self::_form)
        .Field("colors", &Self::_colors)
        .Field("startSize", &Self::_startSize)
        .Field("sizeVariation", &Self::_sizeVariation)
        .Field("lifetime", &Self::_lifetime)
        .Field("speed", &Self::_speed)
        .Field("rotation", &Self::_rotation)
        .Field("spin", &Self::_spin)
        .Field("gravity", &Self::_gravity)
        .Field("drag", &Self::_drag)
        .Field("sizeOverLife", &Self::_sizeOverLife)
        .Field("alphaOverLife", &Self::_alphaOverLife);
}

void ParticleSystem::Play() {
    _isEmitting = true;
    _hasPlayed = true;
    _playTime = 0;
    _burstsDone = 0;
    _particlesOwed = 0;
}

void ParticleSystem::Emit(int count) {
    // What does not fit under the maximum is dropped, not put off. `_hasPlayed` is set only when a
    // particle is really born, so a call that adds none cannot lead to the owner's destruction.
    for (int i = 0; i < count && ParticleCount() < _maxParticles; ++i) {
        _particles.push_back(NewParticle());
        _hasPlayed = true;
    }
}

Drawing ParticleSystem::GetDrawing() {
    MeshBuilder& builder = MeshBuilder::Begin();
    const Vector3 form{static_cast<float>(_form), 0, 0};
    for (const Particle& particle : _particles) {
        // Stays below 1, since a particle that has reached its lifetime is removed in the step
        // that ages it.
        const float share = particle.age / particle.lifetime;
        const Vector3 right =
            Heading(particle.degrees) * (particle.size * FactorAt(_sizeOverLife, share) / 2);
        // `right` turned by a quarter. A size of 20 at 0 degrees gives right (10, 0) and up (0,
        // 10), so the corners lie 10 from the centre on each axis.
        const Vector3 up{-right.y, right.x, 0};
        Color color = particle.color;
        color.a *= FactorAt(_alphaOverLife, share);

        const int first = builder.AddVertex(particle.position - right - up, form, {0, 0}, color);
        builder.AddVertex(particle.position + right - up, form, {1, 0}, color);
        builder.AddVertex(particle.position + right + up, form, {1, 1}, color);
        builder.AddVertex(particle.position - right + up, form, {0, 1}, color);
        builder.AddQuad(first, first + 1, first + 2, first + 3);
    }
    builder.CopyTo(_mesh);

    Drawing drawing = MakeDrawing(&_mesh, "Materials/Particle");
    drawing.isInWorldSpace = _isInWorldSpace;
    return drawing;
}

void ParticleSystem::HandleCreate() {
    // Numbers of its own, so that an effect never changes what the game draws by lot.
    _randomState = Serial();
}

void ParticleSystem::HandleEnable() {
    Renderer::HandleEnable();
    if (_playsOnEnable) {
        Play();
    }
}

void ParticleSystem::HandleDisable() {
    Renderer::HandleDisable();
    Stop();
    Clear();
}

void ParticleSystem::HandleLateFrame() {
    // Living particles move before new ones are born, so a newborn is first drawn at its
    // birthplace with age 0.
    AdvanceParticles(Time::DeltaTime());
    if (_isEmitting) {
        AdvanceEmission(Time::DeltaTime());
    }
    // `_hasPlayed` protects a system that has not been started yet; one waiting out its start
    // delay counts as playing, because it is emitting.
    if (_destroysWhenDone && _hasPlayed && !IsPlayingBelow(Owner())) {
        Destroy(Ref(Owner()));
    }
}

void ParticleSystem::AdvanceParticles(float seconds) {
    // Exponential decay makes the drag independent of the frame rate: two frames of half the
    // length multiply to the same factor. A drag of 2 over 0.5 s keeps about 0.37 of the speed.
    const float keptSpeed = std::exp(-_drag * seconds);
    const Vector3 pull{_gravity.x * seconds, _gravity.y * seconds, 0};
    for (Particle& particle : _particles) {
        particle.velocity = particle.velocity * keptSpeed + pull;
        particle.position += particle.velocity * seconds;
        particle.degrees += particle.spin * seconds;
        particle.age += seconds;
    }
    std::erase_if(_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

void ParticleSystem::AdvanceEmission(float seconds) {
    _playTime += seconds;
    const float elapsed = _playTime - _startDelay;
    if (elapsed < 0) {
        return;
    }
    const bool repeats = _loops && _duration > 0;
    // The first burst comes as soon as the delay is over, even with a duration of 0. A loop of 2 s
    // bursts again at 2 s and 4 s, at most once a frame; after a longer frame the rest follow in
    // the next ones.
    if (_burstsDone == 0 || (repeats && elapsed >= _burstsDone * _duration)) {
        ++_burstsDone;
        Emit(_burst);
    }

    const float end = repeats ? elapsed : std::min(elapsed, _duration);
    // Counts only the part of the frame that lies between the end of the delay and the end of the
    // duration. At a rate of 30 and a duration of 1, a frame of 0.1 s that ends at 1.05 counts
    // 0.05 s, which is 1.5 particles.
    _particlesOwed += _rate * std::max(end - std::max(elapsed - seconds, 0.0f), 0.0f);
    const int due = static_cast<int>(_particlesOwed);
    // The fraction is carried over, so low rates still emit at the right pace. The whole part is
    // paid off even when the maximum blocks it, so no backlog bursts out later.
    _particlesOwed -= due;
    Emit(due);
    _isEmitting = repeats || elapsed < _duration;
}

// The draws come in a fixed order from one sequence; adding, removing or moving one changes the
// look of every particle after it.
ParticleSystem::Particle ParticleSystem::NewParticle() {
    // The spread is the full angle, half to each side: direction 90 with spread 60 gives 60 to 120
    // degrees.
    const float degrees = _direction + Random(-_spread, _spread) / 2;
    Vector3 place{0, 0, 0};
    if (_shape == Shape::Box) {
        place = {Random(-1, 1), Random(-1, 1), 0};
    } else if (_shape != Shape::Point) {
        // With a full spread the birthplace lies in the direction of flight, so particles fly
        // outwards from the centre. A narrower spread would leave part of the rim empty, so the
        // place gets an angle of its own.
        place = Heading(_spread >= FULL_TURN ? degrees : Random(0, FULL_TURN));
        // The square root spreads births evenly over the area: a quarter of the draws fall within
        // half the radius, which holds a quarter of the disc.
        place = place * (_shape == Shape::Disc ? std::sqrt(Random(0, 1)) : 1);
    }

    Particle particle{
        .position = {place.x * _shapeSize.x / 2, place.y * _shapeSize.y / 2, 0},
        .velocity = Heading(degrees) * Random(_speed.x, _speed.y),
        .color = {1, 1, 1, 1},
        .size = _startSize * (1 - Random(0, _sizeVariation)),
        .degrees = Random(_rotation.x, _rotation.y),
        .spin = Random(_spin.x, _spin.y),
        .age = 0,
        .lifetime = std::max(Random(_lifetime.x, _lifetime.y), MIN_LIFETIME),
    };
    if (!_colors.empty()) {
        // The modulo keeps the index inside the list whatever the draw rounds to. With three
        // colours, 2.4 picks index 2.
        particle.color = _colors[static_cast<std::size_t>(Random(0, _colors.size())) % _colors.size()];
    }
    // Placed once, at birth, so particles in world space stay behind when the object moves on.
    if (_isInWorldSpace) {
        particle.position = GetTransform().TransformPoint(particle.position);
        particle.velocity = GetTransform().TransformVector(particle.velocity);
    }
    return particle;
}

float ParticleSystem::Random(float from, float to) {
    // A counter put through a mixer, so that neighbouring seeds give unrelated numbers.
    std::uint32_t bits = _randomState += 0x9e3779b9;
    bits = (bits ^ (bits >> 16)) * 0x21f0aaad;
    bits = (bits ^ (bits >> 15)) * 0x735a2d97;
    // The top 24 bits fit a float exactly, so the fraction runs from 0 up to, but not including,
    // 1. A `from` above `to` works as well.
    return from + (to - from) * static_cast<float>(bits >> 8) / (1 << 24);
}

}  // namespace Engine

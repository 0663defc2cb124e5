#pragma once

#include "presentation/controls/glare.h"
#include "presentation/controls/glow.h"

namespace Engine {
class MeshFilter;
}

namespace Kelvary {

class Polygon;

/// One sweep of light across a loose piece; then it destroys its object.
class PolygonGlare : public BaseGlare {
public:
    static void Describe(Base::TypeBuilder<PolygonGlare>& type);

    /// Just in front of that point of the world.
    static Engine::Ref<PolygonGlare> Create(const Engine::Ref<Engine::Transform>& parent,
                                            const Polygon& piece, float x, float y);

    Engine::Ref<Engine::MeshFilter> meshFilter;

protected:
    void HandleStart() override;

private:
    Engine::Routine GlareOnce();
};

/// A glow that pulses on a loose piece for as long as it lives.
class PolygonGlow : public BaseGlow {
public:
    static void Describe(Base::TypeBuilder<PolygonGlow>& type);

    static Engine::Ref<PolygonGlow> Create(const Engine::Ref<Engine::Transform>& parent, const Polygon& piece,
                                           float x, float y);

    Engine::Ref<Engine::MeshFilter> meshFilter;

protected:
    void HandleStart() override;
};

}  // namespace Kelvary

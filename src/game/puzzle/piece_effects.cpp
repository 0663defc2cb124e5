/*
 * Lays light effects over a puzzle piece. Both Create methods hand a mesh made from the piece's to
 * CreateEffect, which instantiates the template, places it and assigns the mesh; HandleStart then
 * sets the effect going.
 */
#include "game/puzzle/piece_effects.h"

#include "engine/render/mesh_renderer.h"
#include "engine/scene/describe.h"
#include "engine/scene/transform.h"
#include "game/core/util/geometry_helper.h"
#include "game/puzzle/polygon.h"
#include "services/extensions/scene_extensions.h"

namespace Kelvary {

using Engine::Ref;

namespace {

template <class Effect>
Ref<Effect> CreateEffect(std::string_view path, const Ref<Engine::Transform>& parent,
                         std::shared_ptr<Engine::Mesh> mesh, float x, float y) {
    const Ref<Effect> effect = EngineClassesExtension::Instantiate<Effect>(path, parent);
    // A place in the world, whatever the parent's own. Polygon::Shine replaces it with a local one
    // afterwards.
    effect->GetTransform().SetPosition({x, y, -1});
    effect->meshFilter->SetSharedMesh(std::move(mesh));
    return effect;
}

}  // namespace

void PolygonGlare::Describe(Base::TypeBuilder<PolygonGlare>& type) {
    type.Extends<BaseGlare>().Field("meshFilter", &PolygonGlare::meshFilter);
}

Ref<PolygonGlare> PolygonGlare::Create(const Ref<Engine::Transform>& parent, const Polygon& piece, float x,
                                       float y) {
    return CreateEffect<PolygonGlare>("Templates/Gameplay/PolygonGlare", parent,
                                      Utils::CreateMeshWithUV(*piece.Mesh()), x, y);
}

void PolygonGlare::HandleStart() {
    StartRoutine(GlareOnce());
}

Engine::Routine PolygonGlare::GlareOnce() {
    co_await StartEffect();
    // Reached when StartEffect has finished; destroying the object sooner would cut the sweep
    // short.
    Engine::Destroy(Owner());
}

void PolygonGlow::Describe(Base::TypeBuilder<PolygonGlow>& type) {
    type.Extends<BaseGlow>().Field("meshFilter", &PolygonGlow::meshFilter);
}

Ref<PolygonGlow> PolygonGlow::Create(const Ref<Engine::Transform>& parent, const Polygon& piece, float x,
                                     float y) {
    return CreateEffect<PolygonGlow>("Templates/Gameplay/PolygonGlow", parent,
                                     Utils::CreateMeshClone(*piece.Mesh()), x, y);
}

void PolygonGlow::HandleStart() {
    // Unlike GlareOnce, this destroys nothing afterwards.
    StartRoutine(StartEffect());
}

}  // namespace Kelvary

/*
 * Finds the tween target that belongs to a component, and gives colour tweens access to the colour
 * behind it. The lookups ask `TweenTarget::GetInstance` for a kind of target on the component's
 * owner, and the colour methods then go through `Target()` to the component, its material or its
 * mesh. Materials and meshes may be absent, so they pass through `Require`, which throws with the
 * object's path.
 */
#include "presentation/tween/targets.h"

#include "base/errors.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/graphics.h"
#include "presentation/tween/run.h"

using Engine::Color;

namespace {

// The plain reference takes no share in the asset, which lives only as long as others hold it.
// `kind` merely completes the message.
template <class T>
T& Require(const std::shared_ptr<T>& asset, const Engine::Component& user, const char* kind) {
    if (!asset) {
        throw Base::NullReferenceError(user.Owner().Path() + " has no " + kind + " to colour.");
    }
    return *asset;
}

}  // namespace

namespace QuorinTween {

ITarget& GetTweenTarget(const Engine::Transform& transform) {
    return TweenTarget::GetInstance<TransformTarget>(transform.Owner());
}

ITarget& GetTweenTarget(const Engine::RectTransform& rect) {
    return TweenTarget::GetInstance<TransformTarget>(rect.Owner());
}

ITarget& GetTweenTarget(const Engine::Graphic& graphic) {
    return TweenTarget::GetInstance<GraphicTarget>(graphic.Owner());
}

ITarget& GetTweenTarget(const Engine::Renderer& renderer) {
    return TweenTarget::GetInstance<RendererTarget>(renderer.Owner());
}

ITarget& GetTweenTarget(const Engine::SpriteRenderer& renderer) {
    return TweenTarget::GetInstance<SpriteRendererTarget>(renderer.Owner());
}

ITarget& GetTweenTarget(const Engine::Component& behaviour) {
    return TweenTarget::GetInstance<TweenTarget>(behaviour.Owner());
}

// The target sits on the graphic's object, not the control's, so tweens run through the control
// and through its graphic share one target.
ITarget& GetTweenTarget(const Engine::Selectable& control) {
    return GetTweenTarget(*control.targetGraphic);
}

Color GraphicTarget::GetColor() const {
    return Target().GetColor();
}

void GraphicTarget::SetColor(const Color& color) {
    Target().SetColor(color);
}

Color RendererTarget::GetColor() const {
    return Require(Target().SharedMaterial(), *this, "material").MainColor();
}

void RendererTarget::SetColor(const Color& color) {
    Require(Target().SharedMaterial(), *this, "material").SetMainColor(color);
}

Color SpriteRendererTarget::GetColor() const {
    return Target().GetColor();
}

void SpriteRendererTarget::SetColor(const Color& color) {
    Target().SetColor(color);
}

}  // namespace QuorinTween

Color MeshTweenTarget::GetColor() const {
    const std::vector<Color>& colors = Require(Target().OwnMesh(), *this, "mesh").Colors();
    if (colors.empty()) {
        throw Base::IndexOutOfRangeError("The mesh of " + Owner().Path() + " has no vertex colours.");
    }
    return colors.front();
}

void MeshTweenTarget::SetColor(const Color& color) {
    Engine::Mesh& mesh = Require(Target().OwnMesh(), *this, "mesh");
    // The mesh's present colours set the count: with four of them, four copies are written.
    // Reusing the member keeps its memory from one update to the next.
    _colors.assign(mesh.Colors().size(), color);
    mesh.SetColors(_colors);
}

Color MeshMatTweenTarget::GetColor() const {
    return Require(Target().OwnMaterial(), *this, "material").MainColor();
}

void MeshMatTweenTarget::SetColor(const Color& color) {
    Require(Target().OwnMaterial(), *this, "material").SetMainColor(color);
}

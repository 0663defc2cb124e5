/*
 * Changes colours over time. The base tweener passes an eased factor to `TweenUpdateRuntime`,
 * which mixes the begin and end colours. `TweenColor` then masks the mix against the colour now
 * shown and writes it to the component that `InitReference` found. `CurrentColor` and `Write`
 * check the kinds of component in the same order, so both reach the same one. The ambient tween
 * needs no lookup, since it writes the engine's global light.
 */
#include "presentation/legacy/tweens/color_tweens.h"

#include "engine/render/draw.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/describe.h"
#include "presentation/legacy/tm_batch_object.h"
#include "presentation/toolkit/drawables.h"
#include "presentation/toolkit/vq_sprite.h"
#include "presentation/toolkit/vq_text_mesh.h"
#include "services/custom_debug.h"

namespace Modules::Legacy::Tweens {

using Engine::Color;
using Engine::Ref;

namespace {

constexpr float LEAST_VISIBLE_ALPHA = 0.01f;

// Checks for a missing material first, because `CurrentColor` and `Write` use the shared material
// without a test of their own.
bool HasMainColor(const Engine::Renderer& renderer) {
    return renderer.SharedMaterial() && renderer.SharedMaterial()->HasValue(Engine::Material::MAIN_COLOR);
}

}  // namespace

void TweenColor::Describe(Base::TypeBuilder<TweenColor>& type) {
    type.Extends<Tweener>()
        .Field("useChanelMask", &TweenColor::useChanelMask)
        .Field("beginColor", &TweenColor::beginColor)
        .Field("endColor", &TweenColor::endColor)
        .Field("target", &TweenColor::_target);
}

Ref<TweenColor> TweenColor::SetColor(Engine::SceneObject& go, const Color& color, float seconds) {
    const auto tween = InitGO<TweenColor>(go, seconds);
    // Forced, so that components added to or removed from the target since the last run are
    // noticed before the current colour is read as the start.
    tween->InitReference(true);
    tween->beginColor = tween->CurrentColor();
    tween->endColor = color;
    tween->Play(true);
    return tween;
}

void TweenColor::SetTarget(const Ref<Engine::SceneObject>& target) {
    _target = target;
    InitReference(true);
}

void TweenColor::InitReference(bool force) {
    if (!force && IsReferenceSetUp()) {
        return;
    }
    const Engine::SceneObject& target = Target();
    _sprite = target.GetComponent<vqBaseSprite>();
    _label = target.GetComponent<vqTextMesh>();
    _quad = target.GetComponent<ColorQuad>();
    _drawableMesh = target.GetComponent<DrawableMesh>();
    // The mesh renderer is only a fallback. A sprite or text draws through a renderer as well, and
    // its colour has to go through the sprite or text instead.
    _meshRenderer = IsReferenceSetUp() ? nullptr : target.GetComponent<Engine::MeshRenderer>();
    if (_meshRenderer && !HasMainColor(*_meshRenderer)) {
        CustomDebug::LogWarning("Wrong material!");
        _meshRenderer = {};
    }
    // `IsReferenceSetUp` counts neither this nor the mesh renderer, so a target that has only
    // these is searched again at each unforced call.
    _objectColor = target.GetComponent<ITweenColor>();
}

Color TweenColor::CurrentColor() {
    InitReference(false);
    if (_sprite) {
        return _sprite->color();
    }
    if (_label) {
        return _label->color();
    }
    if (_quad) {
        return _quad->TintColor();
    }
    if (_drawableMesh) {
        return _drawableMesh->Color();
    }
    if (_meshRenderer) {
        return _meshRenderer->SharedMaterial()->MainColor();
    }
    return _objectColor ? _objectColor->Color() : Color::Black();
}

void TweenColor::SetCurrentColor(const Color& color) {
    // `CurrentColor` also does the lookup, so the references are set before `Write` uses them.
    // Listeners are told after the write and can read the new colour.
    Write(ApplyChanelMask(color, CurrentColor()));
    OnColorChanged.Raise();
}

void TweenColor::Write(const Color& color) {
    const auto showIfVisible = [&](vqBaseMesh& mesh) {
        if (_needHandleMeshRenderer) {
            // The comparison is strict: an alpha of 0.01 hides the mesh and 0.02 shows it.
            mesh.CachedRenderer().SetEnabled(color.a > LEAST_VISIBLE_ALPHA);
        }
    };
    if (_sprite) {
        _sprite->SetColor(color);
        showIfVisible(*_sprite);
    } else if (_label) {
        if (color != _label->color()) {
            _label->SetColor(color);
        }
        // Done even when the colour is unchanged, so the renderer's state still follows the alpha.
        showIfVisible(*_label);
    } else if (_quad) {
        _quad->SetTintColor(color);
    } else if (_drawableMesh) {
        _drawableMesh->SetColor(color);
    } else if (_meshRenderer) {
        // The shared material is changed, so other renderers that use it change colour too.
        _meshRenderer->SharedMaterial()->SetMainColor(color);
    } else if (_objectColor) {
        _objectColor->SetColor(color);
    }
}

Color TweenColor::ApplyChanelMask(const Color& value, const Color& source) const {
    const auto [red, green, blue, alpha] = useChanelMask;
    // With a mask of alpha only, a value of (1, 0, 0, 0.5) over a source of (0.2, 0.4, 0.6, 1)
    // gives (0.2, 0.4, 0.6, 0.5).
    return {(red ? value : source).r, (green ? value : source).g, (blue ? value : source).b,
            (alpha ? value : source).a};
}

void TweenColor::HandleCreate() {
    Tweener::HandleCreate();
    InitReference(false);
}

void TweenColor::HandleStart() {
    // Decided once, so a batch object added later does not change it.
    _needHandleMeshRenderer = !GetComponent<tmBatchObject>();
}

void TweenColor::TweenUpdateRuntime(float factor, bool) {
    SetCurrentColor(Color::Lerp(beginColor, endColor, factor));
}

void TweenAmbientLight::Describe(Base::TypeBuilder<TweenAmbientLight>& type) {
    type.Extends<Tweener>()
        .Field("beginColor", &TweenAmbientLight::beginColor)
        .Field("endColor", &TweenAmbientLight::endColor);
}

Ref<TweenAmbientLight> TweenAmbientLight::SetGlobalAmbientColor(Engine::SceneObject& go, const Color& color,
                                                                float seconds) {
    const auto tween = InitGO<TweenAmbientLight>(go, seconds);
    tween->beginColor = Engine::AmbientLight();
    tween->endColor = color;
    tween->Play(true);
    return tween;
}

void TweenAmbientLight::TweenUpdateRuntime(float factor, bool) {
    // The light is global: if tweens on two objects run together, the one that writes last in a
    // frame wins.
    Engine::SetAmbientLight(Color::Lerp(beginColor, endColor, factor));
}

}  // namespace Modules::Legacy::Tweens

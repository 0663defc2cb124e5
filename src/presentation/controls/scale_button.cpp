/*
 * Adds visual feedback to a button: a scale tween for press and release, and on top of it a switch
 * mark or a mesh fill. Press and release both go through `PlayTween`, which keeps one running
 * tween in `_tween`. The switch stores its state in the label's active flag, while the selectable
 * button animates a shader value on its own material.
 */
#include "presentation/controls/scale_button.h"

#include "base/errors.h"
#include "engine/core/time.h"
#include "engine/input/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/describe.h"
#include "presentation/toolkit/vq_sprite.h"
#include "presentation/tween/eases.h"
#include "presentation/tween/run.h"
#include "presentation/tween/transform_actions.h"

namespace {

using QuorinTween::Axes;
using QuorinTween::ScaleTo;

constexpr float RELEASE_SECONDS = 0.2f;
constexpr float FILLS_PER_SECOND = 4;
constexpr std::string_view FILLED_VALUE = "_Filled";

}  // namespace

void ScaleButton::Describe(Base::TypeBuilder<ScaleButton>& type) {
    type.Extends<Button>()
        .Field("View", &ScaleButton::View)
        .Field("PressScale", &ScaleButton::PressScale)
        .Field("ReleaseScale", &ScaleButton::ReleaseScale)
        .Field("Blocked", &ScaleButton::Blocked);
}

void ScaleButton::PressEffect() {
    // A duration of 0 makes the press show at once, while the release takes 0.2 s.
    PlayTween(QuorinTween::EaseExponentialIn(ScaleTo(PressScale, 0.0f, Axes::XY)));
    Button::PressEffect();
}

void ScaleButton::ReleaseEffect() {
    PlayTween(QuorinTween::EaseExponentialOut(ScaleTo(ReleaseScale, RELEASE_SECONDS, Axes::XY)));
    Button::ReleaseEffect();
}

void ScaleButton::StopOldTween() {
    // The tween is stopped through its target, so this is skipped when `View` is unset; the handle
    // is dropped either way.
    if (_tween && View) {
        QuorinTween::StopTween(View, _tween);
    }
    _tween = nullptr;
}

void ScaleButton::Reset() {
    if (!Collider && !GetComponent<Engine::Collider>()) {
        Collider = Owner().AddComponent<Engine::BoxCollider>();
    }
}

void ScaleButton::HandleCreate() {
    Button::HandleCreate();
    // `View` must be filled before the first press, since `PlayTween` uses it without a check.
    if (!View) {
        View = GetTransform();
    }
}

void ScaleButton::PlayTween(QuorinTween::Tween tween) {
    // Without this, a quick release would leave the press and release tweens both writing the same
    // scale.
    StopOldTween();
    _tween = QuorinTween::RunTween(View, std::move(tween));
}

void TriggerScaleButton::Describe(Base::TypeBuilder<TriggerScaleButton>& type) {
    type.Extends<ScaleButton>().Field("_disabledLabel", &TriggerScaleButton::_disabledLabel);
}

bool TriggerScaleButton::Enabled() const {
    // This reads the label's own flag, so hiding a parent of the label does not flip the switch.
    // The mark means off, hence the negation.
    return !_disabledLabel->Owner().IsActiveSelf();
}

void TriggerScaleButton::SetSwitchEnabled(bool isOn) {
    _disabledLabel->Owner().SetActive(!isOn);
}

void TriggerScaleButton::HandleStart() {
    OnPressed.Add(this, [this](Button&) { SetSwitchEnabled(!Enabled()); });
}

void SelectScaleButton::Describe(Base::TypeBuilder<SelectScaleButton>& type) {
    type.Extends<ScaleButton>()
        .Field("_renderer", &SelectScaleButton::_renderer)
        .Field("_filter", &SelectScaleButton::_filter);
}

void SelectScaleButton::SetSelected(bool isSelected) {
    // Setting the same state again does not restart the fill.
    if (isSelected != _selected) {
        _selected = isSelected;
        // An unfinished fill would otherwise go on writing the same shader value as the new one.
        StopAllRoutines();
        StartRoutine(Fill(isSelected));
    }
}

const std::shared_ptr<Engine::Material>& SelectScaleButton::Material() {
    if (_material) {
        return _material;
    }
    // Both are checked before the copy is made, so a failed call leaves `_material` empty and the
    // next call checks again.
    if (!_renderer->SharedMaterial() || !_filter->SharedMesh()) {
        throw Base::InvalidOperationError(Owner().Path() +
                                          ": a selectable button needs a mesh and a material.");
    }
    _material = _renderer->OwnMaterial();
    // Three indices make one triangle, so a mesh with 36 indices reports 12 polygons.
    _material->SetFloat("_NumberOfPolygons",
                        static_cast<float>(_filter->SharedMesh()->Triangles().size() / 3));
    _material->SetFloat(FILLED_VALUE, 0);
    return _material;
}

Engine::Routine SelectScaleButton::Fill(bool isFilling) {
    for (float progress = 0; progress < 1;) {
        // Progress is raised before the write, so the last write reaches or slightly passes the
        // end and no closing write is needed. At 4 a second, a fill takes about 0.25 s.
        progress += FILLS_PER_SECOND * Engine::Time::DeltaTime();
        Material()->SetFloat(FILLED_VALUE, isFilling ? progress : 1 - progress);
        co_await Engine::NextFrame();
    }
}

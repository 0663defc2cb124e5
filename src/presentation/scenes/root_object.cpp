/*
 * Sets up the canvases of scene roots, and turns animation events into the `IsHided` flag that
 * animator-driven transitions wait on.
 */
#include "presentation/scenes/root_object.h"

#include "engine/core/application.h"
#include "engine/scene/describe.h"
#include "engine/ui/animator.h"
#include "engine/ui/canvas.h"
#include "presentation/host.h"
#include "presentation/scenes/scene_manager.h"

namespace Quorin {
namespace {

constexpr Engine::Vector2 REFERENCE_RESOLUTION{1080, 1920};

}  // namespace

void RootObject::Describe(Base::TypeBuilder<RootObject>& type) {
    type.Field("Canvas", &RootObject::Canvas)
        .Field("CanvasScaler", &RootObject::CanvasScaler)
        .Field("Animator", &RootObject::Animator)
        .Field("DisableAnimator", &RootObject::DisableAnimator);
}

// A canvas that is already set is kept, while the scaler is looked up afresh on this object.
void RootObject::Reset() {
    if (!Canvas) {
        Canvas = GetComponent<Engine::Canvas>();
    }
    CanvasScaler = GetComponent<Engine::CanvasScaler>();
    CanvasScaler->SetMode(Engine::CanvasScaler::Mode::Expand);
    CanvasScaler->SetReferenceResolution(REFERENCE_RESOLUTION);
}

// Meant to be called from within `OnBackButtonPressed`: the scene manager clears the flag after
// each root it asks.
void RootObject::ExitFromTheNextScene() {
    SceneManager::Instance()->InvokeBackActionThrough = true;
}

bool RootObject::HandleMessage(const std::string& method, const std::string& /*text*/) {
    if (method == "SetHidedTrue") {
        SetHidedTrue();
    } else if (method == "SetHidedFalse") {
        SetHidedFalse();
    } else {
        return false;
    }
    return true;
}

void SceneScreen::HandleStart() {
    Canvas->SetCamera(Presentation::Host().WorldCamera());
    Canvas->SetPlaneDistance(0);
}

// Compares heights only: a safe area of 1800 rows on a screen of 1920 gives true, and one that is
// merely narrower gives false.
bool DisplayNotch::IsExist() {
    return Engine::Screen::SafeArea().height < static_cast<float>(Engine::Screen::Height());
}

}  // namespace Quorin

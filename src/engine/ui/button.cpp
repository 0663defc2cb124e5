/*
 * Turns a tap on a button's own rectangle into `Clicked`, by way of a collider and a tap gesture
 * that are added when the button is created.
 */
#include "engine/ui/button.h"

#include "engine/input/collider.h"
#include "engine/input/gestures.h"
#include "engine/scene/describe.h"
#include "engine/ui/graphics.h"

namespace Engine {

Ref<EventSystem> EventSystem::Current() {
    for (const Ref<EventSystem>& system : FindComponents<EventSystem>()) {
        if (system->IsEnabled()) {
            return system;
        }
    }
    return {};
}

void Selectable::Describe(Base::TypeBuilder<Selectable>& type) {
    type.Field("targetGraphic", &Selectable::targetGraphic);
}

void Selectable::HandleCreate() {
    targetGraphic = targetGraphic ? targetGraphic : GetComponent<Graphic>();
}

void Button::HandleCreate() {
    Selectable::HandleCreate();
    Owner().GetOrAddComponent<RectCollider>();
    Owner().GetOrAddComponent<TapGesture>()->Tapped.Add(this, &Button::Click);
}

void Button::Click() {
    // Tested at the tap, so disabling the button or the last event system takes effect without
    // unsubscribing.
    if (IsActiveAndEnabled() && EventSystem::Current()) {
        Clicked.Raise();
    }
}

}  // namespace Engine

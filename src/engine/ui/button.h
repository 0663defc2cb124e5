#pragma once

#include "base/event.h"
#include "engine/scene/component.h"

namespace Engine {

class Graphic;

/// The engine's own buttons work only while one of these is enabled.
class EventSystem : public Component {
public:
    /// The first enabled one; empty when there is none.
    static Ref<EventSystem> Current();
};

/// A control that shows itself through a graphic.
class Selectable : public Component {
public:
    static void Describe(Base::TypeBuilder<Selectable>& type);

    /// The graphic of its own object, unless authored.
    Ref<Graphic> targetGraphic;

protected:
    void HandleCreate() override;
};

/// A plain button in the shape of its rectangle, for pages outside the game's own screens.
class Button : public Selectable {
public:
    Base::Event<> Clicked;

protected:
    void HandleCreate() override;

private:
    void Click();
};

}  // namespace Engine

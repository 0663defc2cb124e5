#pragma once

#include <utility>

#include "engine/scene/component.h"
#include "presentation/tween/tween.h"

class vqSprite;

namespace Quorin {

/// What lies between the screen and its dialogs. A subclass fades when the base reports a change.
class DialogShade : public Engine::Component {
public:
    bool IsShown() const { return _isShown; }

    /// These two say whether anything changed.
    virtual bool Show() { return !std::exchange(_isShown, true); }
    virtual bool Hide() { return std::exchange(_isShown, false); }

private:
    bool _isShown = false;
};

}  // namespace Quorin

/// Fades a full-screen sprite between nothing and its authored colour.
class SolidColorShade : public Quorin::DialogShade {
public:
    static constexpr float TRANSITION_TIME = 0.4f;

    static void Describe(Base::TypeBuilder<SolidColorShade>& type);

    bool Show() override;
    bool Hide() override;

    Engine::Ref<vqSprite> Shade;

protected:
    void HandleCreate() override;

private:
    Engine::Color _activeColor;
    Engine::Color _hidedColor;
    QuorinTween::Tween _transition;
};

#pragma once

#include "base/callback.h"

namespace Engine {
class RectTransform;
}

namespace Kelvary {

/// How the game's small dialogs bring their panel in and take it away through the popup manager, and switch
/// touch around that: on as soon as the panel starts to come in; and for a dialog that locks touch while it
/// closes, off at the close and on again once the panel has gone.
class DialogSlide {
public:
    enum class Closing { KeepsTouch, LocksTouch };

    explicit constexpr DialogSlide(Closing closing) : _closing(closing) {}

    void In(Engine::RectTransform& panel, Base::Action onCompleted) const;
    /// Where the dialog starts to close, before the base close.
    void BeginClose() const;
    /// `onCompleted` runs before touch comes back.
    void Out(Engine::RectTransform& panel, Base::Action onCompleted) const;

private:
    Closing _closing;
};

}  // namespace Kelvary

#pragma once

#include <span>

#include "base/event.h"
#include "engine/math/vector.h"

namespace Engine {

/// Escape is the back key.
enum class Key {
    Escape,
    Space,
    Return,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger in one frame. The mouse is a finger while its left button is down.
struct Touch {
    bool IsOver() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    /// Screen pixels from the bottom left.
    Vector2 position;
    /// All movement since the last frame.
    Vector2 delta;
};

/// The raw input of this frame, whatever gestures make of it.
namespace Input {

/// Oldest first; a lifted finger is listed for one last frame.
std::span<const Touch> Touches();

/// The pointer is the oldest finger. Its position stays readable after it has gone.
bool IsPointerHeld();
bool WasPointerPressed();
Vector2 PointerPosition();

bool WasKeyPressed(Key key);
bool WasBackPressed();
bool WasRightButtonPressed();

/// While off, a second finger is ignored. On at first.
void SetMultiTouch(bool isOn);

/// Forgets this frame's keys and cancels the fingers that are down.
void Reset();

/// Raised once a frame, when the touches have been brought up to date.
inline Base::StaticEvent<> Updated;

// For the host. The next frame sees these, but a finger that comes and goes between two frames is spread
// over two, so that no tap is lost.

void FingerDown(int fingerId, const Vector2& position);
void FingerMove(int fingerId, const Vector2& position);
void FingerUp(int fingerId);
void CancelFingers();
void PressKey(Key key);
void PressRightButton();

}  // namespace Input

}  // namespace Engine

#pragma once

#include "base/event.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

// A finger that lands on a collider goes to one gesture of each kind: the enabled one on that object, or
// else on its nearest ancestor that has one. So a drag that starts on a button inside a list moves the list.

namespace Engine {

class GestureRouter;

/// Gestures work only while one of these is enabled. When none is, those under way are cancelled at the
/// start of the next frame.
class GestureInput : public Component {
protected:
    void HandleEnable() override;
    void HandleDisable() override;
};

class Gesture : public Component {
public:
    /// Of its finger, or the middle of two, in pixels from the bottom left.
    const Vector2& ScreenPosition() const { return _screenPosition; }

private:
    friend class GestureRouter;
    Vector2 _screenPosition;
};

class PressGesture : public Gesture {
public:
    Base::Event<> Pressed;
};

/// Ends every press, however it ends: also when a drag takes the finger over or touch is switched off.
class ReleaseGesture : public Gesture {
public:
    Base::Event<> Released;
};

/// The finger lifts over the collider that it landed on, and began no drag. It follows the release.
class TapGesture : public Gesture {
public:
    static void Describe(Base::TypeBuilder<TapGesture>& type);

    Base::Event<> Tapped;
    /// 2 for a double tap.
    int tapsRequired = 1;

private:
    friend class GestureRouter;
    void CountTap();

    int _tapCount = 0;
    double _lastTapTime = 0;
};

enum class GestureState { Possible = 0, Began = 1, Changed = 2, Ended = 3, Cancelled = 4, Failed = 5 };

/// A drag, or with `pinches` a drag and pinch of two fingers. It sends at most one update a frame.
class TransformGesture : public Gesture {
public:
    static void Describe(Base::TypeBuilder<TransformGesture>& type);

    GestureState State() const { return _state; }
    /// Of the last update, in world units. When the drag completes it is still readable, but zero if the
    /// finger had come to rest or the drag was cancelled.
    const Vector3& DeltaPosition() const { return _deltaPosition; }
    /// 1 for no change.
    float DeltaScale() const { return _deltaScale; }

    /// Once the finger has moved a little; the first update follows at once and includes that distance.
    Base::Event<> TransformStarted;
    Base::Event<> Transformed;
    /// Also when it is cancelled.
    Base::Event<> TransformCompleted;
    /// Comes just before each of the three.
    Base::Event<GestureState> StateChanged;

    bool pinches = false;

private:
    friend class GestureRouter;
    bool IsUnderWay() const { return _state == GestureState::Began || _state == GestureState::Changed; }
    void Announce(GestureState state, const Base::Event<>& event);

    GestureState _state = GestureState::Possible;
    Vector3 _deltaPosition;
    float _deltaScale = 1;
    double _lastMoveTime = 0;
};

}  // namespace Engine

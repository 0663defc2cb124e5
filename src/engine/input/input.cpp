/*
 * Collects what the host reports between frames and turns it into touches and keys that hold still
 * for a whole frame. The host's calls only queue finger events and set key bits. State::Update,
 * which runs in the input phase, applies them and then raises Updated. The queries read the
 * result, so they see a new event only after the next update.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/frame.h"
#include "engine/core/log.h"

namespace Engine::Input {

namespace {

// The key values run from 0 to 28, so the top bit is free for the button. Being the top one, it
// can be read with a shift and no mask.
constexpr int RIGHT_BUTTON_BIT = 63;

struct FingerEvent {
    enum class Kind { Down, Move, Up, CancelAll };

    Kind kind;
    int fingerId = 0;
    Vector2 position;
};

struct State {
    State() { OnFramePhase(FramePhase::Input).Add(this, &State::Update); }

    void Update();
    /// False when the event has to wait for the next frame.
    bool Apply(const FingerEvent& event);
    void CancelTouches();

    std::vector<FingerEvent> events;
    std::vector<Touch> touches;
    Vector2 pointer;
    std::uint64_t comingKeys = 0;
    std::uint64_t keys = 0;
    bool isMultiTouch = true;
};

Base::Static<State> state;

void State::Update() {
    // The swap makes a key press visible for exactly one update, however often it was reported
    // before.
    keys = std::exchange(comingKeys, 0);
    std::erase_if(touches, [](const Touch& touch) { return touch.IsOver(); });
    for (Touch& touch : touches) {
        touch.phase = TouchPhase::Stationary;
        touch.delta = {};
    }
    auto waiting = events.begin();
    // Stops at the first event that has to wait, and holds back those of other fingers behind it
    // to keep the order. If a finger goes down and up between two frames, this update lists it as
    // Began, the next applies the Up and lists it as Ended, and the one after removes it.
    while (waiting != events.end() && Apply(*waiting)) {
        ++waiting;
    }
    events.erase(events.begin(), waiting);
    pointer = touches.empty() ? pointer : touches.front().position;
    // Each listener is a system of its own, and one that fails must not leave the others a frame behind.
    Updated->RaiseEach([](const std::exception_ptr& error) { Log::Exception(error); });
}

bool State::Apply(const FingerEvent& event) {
    if (event.kind == FingerEvent::Kind::CancelAll) {
        CancelTouches();
        return true;
    }
    const auto touch = std::ranges::find(touches, event.fingerId, &Touch::fingerId);
    if (touch == touches.end()) {
        // Other events of an unlisted finger are dropped. So a finger refused while multi-touch is
        // off stays ignored until it goes down again.
        if (event.kind == FingerEvent::Kind::Down && (isMultiTouch || touches.empty())) {
            touches.push_back({event.fingerId, TouchPhase::Began, event.position});
        }
        return true;
    }
    // One frame must show Began before anything else happens to the touch, and a finished one must
    // leave the list before its id can go down again.
    if (touch->phase == TouchPhase::Began || touch->IsOver()) {
        return false;
    }
    if (event.kind == FingerEvent::Kind::Up) {
        touch->phase = TouchPhase::Ended;
    } else if (event.position != touch->position) {
        // Several moves in a frame add up: from x 10 to 15 and then to 12 gives a delta of 2.
        touch->delta += event.position - touch->position;
        touch->position = event.position;
        touch->phase = TouchPhase::Moved;
    }
    return true;
}

void State::CancelTouches() {
    for (Touch& touch : touches) {
        // A touch that has already ended keeps that phase and does not turn into a cancelled one.
        touch.phase = touch.IsOver() ? touch.phase : TouchPhase::Canceled;
    }
}

const Touch* Pointer() {
    return state->touches.empty() ? nullptr : &state->touches.front();
}

}  // namespace

std::span<const Touch> Touches() {
    return state->touches;
}

bool IsPointerHeld() {
    return Pointer() && !Pointer()->IsOver();
}

bool WasPointerPressed() {
    return Pointer() && Pointer()->phase == TouchPhase::Began;
}

Vector2 PointerPosition() {
    return state->pointer;
}

bool WasKeyPressed(Key key) {
    return (state->keys >> static_cast<int>(key)) & 1;
}

bool WasBackPressed() {
    return WasKeyPressed(Key::Escape);
}

bool WasRightButtonPressed() {
    return state->keys >> RIGHT_BUTTON_BIT;
}

void SetMultiTouch(bool isOn) {
    state->isMultiTouch = isOn;
}

void Reset() {
    // Only this frame's keys go. Queued finger events and keys for the next frame stay.
    state->keys = 0;
    state->CancelTouches();
}

void FingerDown(int fingerId, const Vector2& position) {
    state->events.push_back({FingerEvent::Kind::Down, fingerId, position});
}

void FingerMove(int fingerId, const Vector2& position) {
    state->events.push_back({FingerEvent::Kind::Move, fingerId, position});
}

void FingerUp(int fingerId) {
    state->events.push_back({FingerEvent::Kind::Up, fingerId});
}

void CancelFingers() {
    state->events.push_back({FingerEvent::Kind::CancelAll});
}

void PressKey(Key key) {
    state->comingKeys |= std::uint64_t{1} << static_cast<int>(key);
}

void PressRightButton() {
    state->comingKeys |= std::uint64_t{1} << RIGHT_BUTTON_BIT;
}

}  // namespace Engine::Input

/*
 * Turns the touches of each frame into press, release, tap and transform events. The router runs
 * on Input::Updated: it brings the fingers it knows up to date, moves drags, ends lifted or
 * cancelled fingers and only then lets new ones land. Landing asks HitTest for a collider and
 * picks the gestures for that finger, which it keeps until it is gone. Enabled GestureInput
 * components are counted in the router, and a count of zero cancels the fingers and keeps new ones
 * out.
 */
#include "engine/input/gestures.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/collider.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/describe.h"

namespace Engine {

namespace {

/// How far a finger may stray before it is a drag, in the world units of the camera that sees what it drags:
/// the same share of a drawn thing on any screen, and six pixels on a 540 x 960 one.
constexpr float DRAG_THRESHOLD = 12;
/// A finger that lifts after standing still for longer gives no momentum.
constexpr double REST_SECONDS = 0.06;
// In seconds. A tap that comes later than this after the one before starts a new count.
constexpr double LONGEST_TAP_GAP = 0.4;

float WorldDistance(const Camera& camera, const Vector2& from, const Vector2& to) {
    return Vector3::Distance(camera.ScreenToWorld(Vector3::From(from)),
                             camera.ScreenToWorld(Vector3::From(to)));
}

template <class T>
Ref<T> NearestEnabled(const SceneObject* object) {
    // The search begins at the object itself, and a disabled gesture does not end it: the next
    // ancestor is tried.
    for (; object; object = object->Parent()) {
        const Ref<T> gesture = object->GetComponent<T>();
        if (gesture && gesture->IsActiveAndEnabled()) {
            return gesture;
        }
    }
    return {};
}

}  // namespace

/// Follows each finger from the collider that it landed on to the gestures that it drives.
class GestureRouter {
public:
    GestureRouter() {
        // Any question wakes the input system, which might otherwise never start updating.
        Input::Touches();
        Input::Updated->Add(this, &GestureRouter::Update);
    }

    // How many GestureInput components are enabled. Handlers can change it in the middle of an
    // update, so it is read anew at each decision.
    int sourceCount = 0;

private:
    struct Finger {
        int id;
        Hit hit;
        Ref<ReleaseGesture> release;
        Ref<TapGesture> tap;
        Ref<TransformGesture> drag;
        Vector2 position;
        /// Where the drag last saw it.
        Vector2 reported;
        bool isLifted = false;
        bool isCancelled = false;
    };

    void Update();
    void Follow(Finger& finger) const;
    void Land(const Touch& touch);
    void Drag(Finger& finger);
    void Lift(Finger& finger);
    Finger* PartnerOf(const Finger& finger);
    static void Release(Finger& finger);

    std::vector<Finger> _fingers;
};

namespace {
Base::Static<GestureRouter> router;
}

void GestureRouter::Update() {
    // Every position must be current before the first drag is worked out, because Drag also reads
    // that of the partner.
    for (Finger& finger : _fingers) {
        Follow(finger);
    }
    for (Finger& finger : _fingers) {
        Log::Guard([&] { Drag(finger); });
    }
    for (Finger& finger : _fingers) {
        if (finger.isLifted || finger.isCancelled) {
            Log::Guard([&] { Lift(finger); });
        }
    }
    // Fingers are removed only after all have been lifted, so the references and partner pointers
    // used above stay valid. Landing comes after this, as it may grow the vector.
    std::erase_if(_fingers, [](const Finger& finger) { return finger.isLifted || finger.isCancelled; });
    for (const Touch& touch : Input::Touches()) {
        if (touch.phase == TouchPhase::Began && sourceCount > 0) {
            Log::Guard([&] { Land(touch); });
        }
    }
}

void GestureRouter::Follow(Finger& finger) const {
    const auto touches = Input::Touches();
    const auto touch = std::ranges::find(touches, finger.id, &Touch::fingerId);
    // A touch in phase Began cannot be the one followed, which left that phase a frame after it
    // landed: its id now belongs to a new finger. The camera is tested here because Drag and Lift
    // use it for any finger that is not cancelled.
    finger.isCancelled = touch == touches.end() || touch->phase == TouchPhase::Canceled ||
                         touch->phase == TouchPhase::Began || sourceCount == 0 || !finger.hit.camera ||
                         (finger.drag && !finger.drag->IsActiveAndEnabled());
    // A cancelled finger keeps its last position, and its release reports that.
    if (!finger.isCancelled) {
        finger.position = touch->position;
        finger.isLifted = touch->phase == TouchPhase::Ended;
    }
}

void GestureRouter::Land(const Touch& touch) {
    const Hit hit = HitTest(touch.position);
    if (!hit) {
        return;
    }
    const SceneObject* const object = &hit.collider->Owner();
    Finger finger{touch.fingerId,
                  hit,
                  NearestEnabled<ReleaseGesture>(object),
                  NearestEnabled<TapGesture>(object),
                  NearestEnabled<TransformGesture>(object),
                  touch.position,
                  touch.position};
    // A drag takes one finger, or two if it pinches. One too many is dropped whole: it gets no
    // press, release or tap either.
    if (finger.drag &&
        std::ranges::count(_fingers, finger.drag, &Finger::drag) >= (finger.drag->pinches ? 2 : 1)) {
        return;
    }
    // Stored before Pressed is raised, so that a handler that throws still leaves the finger
    // followed and its release to come.
    _fingers.push_back(finger);
    if (const Ref<PressGesture> press = NearestEnabled<PressGesture>(object)) {
        press->_screenPosition = touch.position;
        press->Pressed.Raise();
    }
}

GestureRouter::Finger* GestureRouter::PartnerOf(const Finger& finger) {
    // Two fingers without a drag match each other too. That does no harm: Drag has returned by
    // then, and Lift tests the drag as well.
    const auto partner = std::ranges::find_if(
        _fingers, [&](const Finger& other) { return &other != &finger && other.drag == finger.drag; });
    return partner != _fingers.end() ? &*partner : nullptr;
}

void GestureRouter::Drag(Finger& finger) {
    const Ref<TransformGesture> drag = finger.drag;
    if (!drag || finger.isCancelled) {
        return;
    }
    Finger* const partner = PartnerOf(finger);
    // A lone finger is its own partner. The middle of the two is then its own position, and the
    // spread is 0, which gives a scale of 1.
    Finger& other = partner ? *partner : finger;
    const Camera& camera = *finger.hit.camera;
    const float moved = std::max(WorldDistance(camera, finger.reported, finger.position),
                                 WorldDistance(camera, other.reported, other.position));
    // The finger that moved further counts. Once the drag is under way any movement will do, but
    // none at all sends nothing. This also keeps a pair to one update a frame: the first finger's
    // turn sets `reported` for both, and the second then finds a distance of 0.
    if (moved <= (drag->IsUnderWay() ? 0 : DRAG_THRESHOLD)) {
        return;
    }

    // Fingers that go from (0, 0) and (100, 0) to (0, 0) and (200, 0) move the middle from (50, 0)
    // to (100, 0) and scale by 200 / 100 = 2.
    const Vector2 from = (finger.reported + other.reported) / 2, to = (finger.position + other.position) / 2;
    const float oldSpread = Vector2::Distance(finger.reported, other.reported);
    drag->_deltaPosition =
        camera.ScreenToWorld(Vector3::From(to)) - camera.ScreenToWorld(Vector3::From(from));
    drag->_deltaScale = oldSpread > 0 ? Vector2::Distance(finger.position, other.position) / oldSpread : 1;
    drag->_lastMoveTime = Time::RealTimeSinceStart();
    // The drag takes over both fingers: neither can tap any more, and their releases are raised
    // before the drag starts. For a lone finger the second round changes nothing.
    for (Finger* taken : {&finger, &other}) {
        taken->reported = taken->position;
        taken->tap = {};
        Release(*taken);
    }
    if (!drag->IsUnderWay()) {
        drag->_screenPosition = from;
        drag->Announce(GestureState::Began, drag->TransformStarted);
    }
    // Tested again, because the handlers of TransformStarted have run since and may have removed
    // the gesture.
    if (drag) {
        drag->_screenPosition = to;
        drag->Announce(GestureState::Changed, drag->Transformed);
    }
}

void GestureRouter::Lift(Finger& finger) {
    // Must be asked before the drag is taken out of the finger, since partners are found by their
    // drag. While another finger remains the drag goes on with that one.
    const bool isLastOnDrag = !PartnerOf(finger);
    const Ref<TransformGesture> drag = std::exchange(finger.drag, {});
    if (drag && drag->IsUnderWay() && isLastOnDrag) {
        // A finger that last moved 0.03 seconds ago leaves the last delta readable for momentum;
        // after 0.1 seconds it is zeroed.
        if (finger.isCancelled || Time::RealTimeSinceStart() - drag->_lastMoveTime > REST_SECONDS) {
            drag->_deltaPosition = {};
            drag->_deltaScale = 1;
        }
        drag->Announce(finger.isCancelled ? GestureState::Cancelled : GestureState::Ended,
                       drag->TransformCompleted);
    }

    // Judged before the release, whose effect may move the collider.
    const bool isOnTarget =
        !finger.isCancelled && finger.hit.collider && finger.hit.collider->IsActiveAndEnabled() &&
        finger.hit.collider->Contains(finger.hit.camera->ScreenToWorld(Vector3::From(finger.position)).XY());
    Release(finger);
    // Another finger's tap may just have switched touch off.
    if (isOnTarget && sourceCount > 0 && finger.tap && finger.tap->IsActiveAndEnabled()) {
        finger.tap->_screenPosition = finger.position;
        finger.tap->CountTap();
    }
}

void GestureRouter::Release(Finger& finger) {
    // Emptied before the event is raised, so a finger releases once at most, although both Drag
    // and Lift come here.
    if (const Ref<ReleaseGesture> release = std::exchange(finger.release, {})) {
        release->_screenPosition = finger.position;
        release->Released.Raise();
    }
}

void GestureInput::HandleEnable() {
    ++router->sourceCount;
}

void GestureInput::HandleDisable() {
    --router->sourceCount;
}

void TapGesture::Describe(Base::TypeBuilder<TapGesture>& type) {
    type.Field("tapsRequired", &TapGesture::tapsRequired);
}

void TapGesture::CountTap() {
    const double now = Time::RealTimeSinceStart();
    // With two taps required, taps at 1.0 and 1.3 seconds count 1 and 2 and raise the event. At
    // 1.0 and 1.5 the gap is too long, and the second counts as 1 again.
    _tapCount = now - std::exchange(_lastTapTime, now) <= LONGEST_TAP_GAP ? _tapCount + 1 : 1;
    if (_tapCount >= tapsRequired) {
        // Starting over means that three quick taps make one double tap, and four make two.
        _tapCount = 0;
        Tapped.Raise();
    }
}

void TransformGesture::Describe(Base::TypeBuilder<TransformGesture>& type) {
    type.Field("pinches", &TransformGesture::pinches);
}

void TransformGesture::Announce(GestureState state, const Base::Event<>& event) {
    // Set before the events, so that handlers already read the new state, and a drag whose start
    // handler throws still counts as under way.
    _state = state;
    StateChanged.Raise(state);
    event.Raise();
}

}  // namespace Engine

/*
 * Turns the running clip's time into poses. `Play` picks a clip by name and shows its first pose;
 * from then on each frame advances the time, evaluates the tracks' curves and writes the values to
 * their targets, until a clip that doesn't loop reaches its end and sends its message. The clip is
 * held as an index into `clips`, so the list must not be reordered while one plays.
 */
#include "engine/ui/animator.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/describe.h"
#include "engine/scene/messages.h"
#include "engine/ui/graphics.h"

namespace Engine {

namespace {

// Each case sets one value and keeps the other coordinates, so X and Y tracks can share a target.
// A turn sets the other two angles to 0.
void Apply(Animator::Property property, float value, Transform& target) {
    const Vector3 position = target.LocalPosition();
    switch (property) {
        case Animator::Property::Scale:
            return target.SetLocalScale({value, value, 1});
        case Animator::Property::X:
            return target.SetLocalPosition({value, position.y, position.z});
        case Animator::Property::Y:
            return target.SetLocalPosition({position.x, value, position.z});
        case Animator::Property::RotationZ:
            return target.SetLocalEulerAngles({0, 0, value});
        case Animator::Property::Alpha:
            Graphic& graphic = *target.GetComponent<Graphic>();
            return graphic.SetColor(graphic.GetColor().WithAlpha(value));
    }
}

}  // namespace

void Animator::Track::Describe(Base::TypeBuilder<Track>& type) {
    type.Field("target", &Track::target).Field("property", &Track::property).Field("curve", &Track::curve);
}

void Animator::Clip::Describe(Base::TypeBuilder<Clip>& type) {
    type.Field("name", &Clip::name)
        .Field("seconds", &Clip::seconds)
        .Field("loops", &Clip::loops)
        .Field("tracks", &Clip::tracks)
        .Field("endMessage", &Clip::endMessage);
}

void Animator::Describe(Base::TypeBuilder<Animator>& type) {
    type.Field("clips", &Animator::clips)
        .Field("firstClip", &Animator::firstClip)
        .Field("speed", &Animator::_speed);
}

void Animator::Play(std::string_view clipName) {
    const auto clip = std::ranges::find(clips, clipName, &Clip::name);
    if (clip == clips.end()) {
        Log::Error(Owner().Path() + " has no animation \"" + std::string(clipName) + "\".");
        return;
    }
    _playing = static_cast<int>(clip - clips.begin());
    _time = 0;
    Pose();
}

void Animator::HandleCreate() {
    if (!firstClip.empty()) {
        Play(firstClip);
    }
}

void Animator::HandleDisable() {
    // A clip that doesn't loop keeps its time and pose here, and goes on from there.
    if (_playing != NO_CLIP && clips[_playing].loops) {
        _time = 0;
        Pose();
    }
}

void Animator::HandleFrame() {
    if (_playing == NO_CLIP) {
        return;
    }
    const Clip& clip = clips[_playing];
    _time += Time::DeltaTime() * _speed;
    _time = clip.loops ? Math::Repeat(_time, clip.seconds) : std::min(_time, clip.seconds);
    Pose();
    // The exact comparison holds, since `std::min` returns `clip.seconds` itself at the end.
    if (!clip.loops && _time == clip.seconds) {
        Finish();
    }
}

void Animator::Pose() {
    for (const Track& track : clips[_playing].tracks) {
        Apply(track.property, track.curve.Evaluate(_time), track.target ? *track.target : GetTransform());
    }
}

void Animator::Finish() {
    // The clip is cleared before the message goes out, so a handler may call `Play` without its
    // choice being overwritten. The text is copied, since a handler may also change `clips`.
    const std::string message = clips[std::exchange(_playing, NO_CLIP)].endMessage;
    if (!message.empty()) {
        DeliverMessage(Owner(), message);
    }
}

}  // namespace Engine

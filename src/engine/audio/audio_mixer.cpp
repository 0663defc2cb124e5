/*
 * Works out how loud and how muffled each mixer group sounds at this moment. Snapshots supply a
 * target treatment per group, and a transition blends from the treatments in force when it began.
 * `TreatmentOf` joins that blend with the group's own volume and with its ancestors. `HandleLoad`
 * must run before any of this, since it sizes the blend's two lists to match the groups.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>

#include "base/type_builder.h"
#include "engine/core/time.h"
#include "engine/math/scalar.h"

namespace Engine {

namespace {

constexpr float SILENT_DECIBELS = -80;

// 0 dB gives 1 and -20 dB gives 0.1. At -80 the formula would still leave 0.0001, so the floor is
// cut to a true 0.
float ToGain(float decibels) {
    return decibels <= SILENT_DECIBELS ? 0 : std::pow(10.0f, decibels / 20);
}

}  // namespace

void AudioTreatment::Describe(Base::TypeBuilder<AudioTreatment>& type) {
    type.Field("gain", &AudioTreatment::gain).Field("cutoff", &AudioTreatment::cutoff);
}

void AudioMixer::Group::Describe(Base::TypeBuilder<Group>& type) {
    type.Field("name", &Group::name)
        .Field("parent", &Group::parent)
        .Field("parameter", &Group::parameter)
        .Field("decibels", &Group::decibels);
}

void AudioMixer::Snapshot::Describe(Base::TypeBuilder<Snapshot>& type) {
    type.Field("name", &Snapshot::name).Field("groups", &Snapshot::groups);
}

void AudioMixer::Describe(Base::TypeBuilder<AudioMixer>& type) {
    type.Field("groups", &AudioMixer::_groups).Field("snapshots", &AudioMixer::_snapshots);
}

void AudioMixer::HandleLoad() {
    for (auto group = _groups.begin(); group != _groups.end(); ++group) {
        // Only the groups before this one are searched, and `find` returns `group` itself when
        // none matches. Parents that always stand earlier rule out cycles, so the recursion in
        // `TreatmentOf` ends.
        if (!group->parent.empty() &&
            std::ranges::find(_groups.begin(), group, group->parent, &Group::name) == group) {
            throw AssetError("the parent of the group \"" + group->name + "\" must stand before it");
        }
    }
    _from = _to = std::vector<AudioTreatment>(_groups.size());
    if (!_snapshots.empty()) {
        TransitionTo(_snapshots.front(), 0);
    }
}

bool AudioMixer::SetParameter(const std::string& name, float decibels) {
    const auto group = std::ranges::find(_groups, name, &Group::parameter);
    if (group != _groups.end()) {
        group->decibels = decibels;
    }
    return group != _groups.end();
}

std::optional<float> AudioMixer::GetParameter(const std::string& name) const {
    const auto group = std::ranges::find(_groups, name, &Group::parameter);
    return group != _groups.end() ? std::optional(group->decibels) : std::nullopt;
}

const AudioMixer::Snapshot* AudioMixer::FindSnapshot(const std::string& name) const {
    const auto snapshot = std::ranges::find(_snapshots, name, &Snapshot::name);
    return snapshot != _snapshots.end() ? &*snapshot : nullptr;
}

void AudioMixer::TransitionTo(const Snapshot& snapshot, float seconds) {
    for (std::size_t i = 0; i < _groups.size(); ++i) {
        const auto treatment = snapshot.groups.find(_groups[i].name);
        // Must precede the new target, since `Blended` still reads the old `_to` and the old start
        // time. A transition begun halfway through another thus goes on without a jump.
        _from[i] = Blended(i);
        _to[i] = treatment != snapshot.groups.end() ? treatment->second : AudioTreatment();
    }
    _transitionStart = Time::UnscaledElapsed();
    _transitionSeconds = seconds;
}

AudioTreatment AudioMixer::Blended(std::size_t group) const {
    const auto elapsed = static_cast<float>(Time::UnscaledElapsed() - _transitionStart);
    // Also covers a transition of 0 seconds, which would otherwise divide by zero below.
    if (elapsed >= _transitionSeconds) {
        return _to[group];
    }
    const float t = elapsed / _transitionSeconds;
    // Halfway from 22000 to 220 Hz the cutoff is 2200, not the 11110 of a linear blend.
    const AudioTreatment &from = _from[group], &to = _to[group];
    // The cutoff moves by octaves, as the ear hears it.
    return {Math::Lerp(from.gain, to.gain, t), from.cutoff * std::pow(to.cutoff / from.cutoff, t)};
}

AudioTreatment AudioMixer::TreatmentOf(const std::string& name) const {
    const auto group = std::ranges::find(_groups, name, &Group::name);
    // Ends the climb above a group without a parent, with a treatment that changes nothing.
    if (name.empty() || group == _groups.end()) {
        return {};
    }
    const AudioTreatment own = Blended(group - _groups.begin()), above = TreatmentOf(group->parent);
    return {own.gain * ToGain(group->decibels) * above.gain, std::min(own.cutoff, above.cutoff)};
}

}  // namespace Engine

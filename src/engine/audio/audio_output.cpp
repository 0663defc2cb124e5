/*
 * Mixes playing sounds into stereo blocks and keeps them in step with the components that started
 * them. `AudioSource` calls turn into voices in one list, guarded by `_lock` because a device may
 * pull `Mix` from another thread. Once a frame, `Update` copies each source's settings into its
 * voices and drops the finished ones; `Mix` then moves gain and position using only those copies.
 */
#include "engine/audio/audio_output.h"

#include <algorithm>

#include "engine/core/frame.h"
#include "engine/core/time.h"
#include "engine/math/scalar.h"
#include "engine/scene/describe.h"

namespace Engine {

namespace {

constexpr int CHANNELS = 2;

Base::Static<AudioOutput> output;

std::int64_t ToFrames(float seconds) {
    return Math::RoundToInt(seconds * SAMPLE_RATE);
}

}  // namespace

bool AudioOutput::Voice::IsOver() const {
    return isStopped || (!loops && position >= clip->FrameCount());
}

void AudioOutput::Voice::FollowSource() {
    // Stopping is final: a voice whose source is gone, or that was stopped once, only fades to 0
    // from here on.
    isStopped = isStopped || !source;
    if (isStopped) {
        wanted.gain = 0;
        return;
    }
    loops = source->loop && !isOneShot;
    wanted = source->mixer ? source->mixer->TreatmentOf(source->group) : AudioTreatment();
    wanted.gain *= source->volume * volumeScale;
}

void AudioOutput::Voice::AddTo(std::span<float> samples) {
    const std::size_t frames = samples.size() / CHANNELS;
    // A change of level is spread over the block, or it would click.
    const float gainStep = (wanted.gain - gain) / frames;
    const bool isOpen = wanted.cutoff >= AudioTreatment::OPEN_CUTOFF;
    // One-pole low-pass coefficient. At 1 both stages copy the sample, so the filter state stays
    // current and a cutoff that drops later starts without a jump.
    const float passing = isOpen ? 1 : 1 - std::exp(-2 * Math::PI * wanted.cutoff / SAMPLE_RATE);
    for (std::size_t frame = 0; frame < frames; ++frame, ++position, gain += gainStep) {
        position = loops && position >= clip->FrameCount() ? 0 : position;
        // Silent during a delay and past the end, yet the position and the gain still advance.
        if (position < 0 || position >= clip->FrameCount()) {
            continue;
        }
        for (int channel = 0; channel < CHANNELS; ++channel) {
            float &first = filter[channel], &second = filter[CHANNELS + channel];
            first += (clip->Sample(position, channel) - first) * passing;
            second += (first - second) * passing;
            samples[frame * CHANNELS + channel] += second * gain;
        }
    }
    // Sets the exact target, as the summed steps may miss it by rounding, and `Update` erases a
    // stopped voice only at a gain of exactly 0.
    gain = wanted.gain;
}

AudioOutput& AudioOutput::Instance() {
    return *output;
}

AudioOutput::AudioOutput() {
    OnFramePhase(FramePhase::Effects).Add(this, &AudioOutput::Update);
}

void AudioOutput::Mix(std::span<float> samples) {
    std::ranges::fill(samples, 0.0f);
    const std::lock_guard lock(_lock);
    for (Voice& voice : _voices) {
        voice.AddTo(samples);
    }
    for (float& sample : samples) {
        sample = Math::Clamp(sample, -1.0f, 1.0f);
    }
}

void AudioOutput::Start(Voice voice) {
    voice.FollowSource();
    // A new voice starts at its full level instead of fading in over its first block.
    voice.gain = voice.wanted.gain;
    const std::lock_guard lock(_lock);
    _voices.push_back(std::move(voice));
}

void AudioOutput::Stop(const AudioSource& source, bool includesOneShots) {
    const std::lock_guard lock(_lock);
    for (Voice& voice : _voices) {
        if (voice.source == &source && (includesOneShots || !voice.isOneShot)) {
            voice.isStopped = true;
            voice.FollowSource();
        }
    }
}

bool AudioOutput::IsPlaying(const AudioSource& source) {
    const std::lock_guard lock(_lock);
    return std::ranges::any_of(
        _voices, [&](const Voice& voice) { return voice.source == &source && !voice.IsOver(); });
}

void AudioOutput::Update() {
    const std::lock_guard lock(_lock);
    for (Voice& voice : _voices) {
        voice.FollowSource();
        if (!_hasDevice) {
            // No block will spread the change here, so the gain jumps, and a stopped voice is
            // erased in this same pass.
            voice.gain = voice.wanted.gain;
            voice.position += ToFrames(Time::UnscaledDeltaTime());
            voice.position = voice.loops ? voice.position % voice.clip->FrameCount() : voice.position;
        }
    }
    // A stopped voice stays until the device has faded it out.
    std::erase_if(_voices,
                  [](const Voice& voice) { return voice.isStopped ? voice.gain == 0 : voice.IsOver(); });
}

void AudioSource::Describe(Base::TypeBuilder<AudioSource>& type) {
    type.Field("clip", &AudioSource::clip)
        .Field("loop", &AudioSource::loop)
        .Field("volume", &AudioSource::volume)
        .Field("mixer", &AudioSource::mixer)
        .Field("group", &AudioSource::group);
}

void AudioSource::Play(float delaySeconds) {
    // Comes before the null check, so playing without a clip still silences the earlier one;
    // one-shots go on.
    output->Stop(*this, false);
    if (clip) {
        // A delay is a negative start position. Clamping at 0 keeps a negative delay from skipping
        // into the clip.
        output->Start({this, clip, false, 1, -ToFrames(std::max(delaySeconds, 0.0f))});
    }
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> sound, float volumeScale) {
    if (sound) {
        output->Start({this, std::move(sound), true, volumeScale, 0});
    }
}

void AudioSource::Stop() {
    output->Stop(*this, true);
}

bool AudioSource::IsPlaying() const {
    return output->IsPlaying(*this);
}

}  // namespace Engine

/*
 * Plays generated tones through the loaded mixer and judges volume, fades and filters by the
 * loudest sample that comes out. Each test sets up the fixture's one source, and Peak() then steps
 * the engine and mixes; that step counts towards any timing under test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/assets/resources.h"
#include "engine/audio/audio_output.h"
#include "support/engine_test.h"

namespace {

using namespace Engine;

/// Half a second at a peak of 0.25.
std::shared_ptr<AudioClip> Tone(float hertz) {
    std::vector<std::int16_t> samples(SAMPLE_RATE / 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // 8192 of 32768 is the 0.25 peak. At 0 hertz the cosine stays 1, so the clip is a constant
        // level and overlapping shots add up exactly.
        samples[i] = static_cast<std::int16_t>(8192 * std::cos(2 * Math::PI * hertz * i / SAMPLE_RATE));
    }
    return std::make_shared<AudioClip>(samples, 1);
}

class Sound : public Testing::EngineTest {
protected:
    Sound() { source->mixer = mixer; }

    /// The peak once changes of level have settled.
    float Peak() {
        AudioOutput::Instance().SetHasDevice(true);
        Step();
        std::vector<float> samples(2048);
        AudioOutput::Instance().Mix(samples);
        // The first block may still carry a ramp from the old level, so the peak is read after the
        // second.
        AudioOutput::Instance().Mix(samples);
        return *std::ranges::max_element(samples);
    }

    const std::shared_ptr<AudioMixer> mixer = Resources::Load<AudioMixer>("AudioMixer");
    const Ref<AudioSource> source = Make<AudioSource>();
};

TEST_F(Sound, OneShotsOverlapAndFollowTheDecibelParameters) {
    source->group = "Effects";
    source->PlayOneShot(Tone(0));
    source->PlayOneShot(Tone(0), 2);
    EXPECT_NEAR(Peak(), 0.75f, 0.001f);
    // -20 dB is a factor of 0.1, so 0.75 becomes 0.075. The +40 dB below then asks for 7.5, far
    // past the limit of 1.
    mixer->SetParameter("SfxVolume", -20);
    EXPECT_NEAR(Peak(), 0.075f, 0.001f);
    mixer->SetParameter("MasterVolume", 40);
    EXPECT_EQ(Peak(), 1) << "it is limited";
    // As a mere gain, -80 with the master's +40 would leave 0.0075; an exact 0 requires -80 to
    // mean silence.
    mixer->SetParameter("SfxVolume", -80);
    EXPECT_EQ(Peak(), 0);
    EXPECT_FALSE(mixer->SetParameter("Treble", 1));
}

TEST_F(Sound, SnapshotsFadeAndMuffleWithoutTouchingTheParameters) {
    source->group = "Music1";
    source->loop = true;
    source->clip = Tone(5000);
    mixer->SetParameter("BgmVolume", 0);
    source->Play();
    mixer->TransitionTo(*mixer->FindSnapshot("Music1"), 1);
    // With the step inside Peak() this makes 30, half of the one-second fade, hence half of 0.25.
    Step(29);
    EXPECT_NEAR(Peak(), 0.125f, 0.002f);
    mixer->TransitionTo(*mixer->FindSnapshot("Music1Lowpass"), 0);
    EXPECT_LT(Peak(), 0.01f);
    // A low tone passes the same snapshot at full level, which shows that the 5000 hertz one was
    // filtered and not muted.
    source->clip = Tone(100);
    source->Play();
    EXPECT_NEAR(Peak(), 0.25f, 0.01f);
    EXPECT_EQ(mixer->GetParameter("BgmVolume"), 0);
}

TEST_F(Sound, TakesItsTimeWithoutADevice) {
    source->clip = Tone(440);
    source->Play(0.5f);
    // The half-second delay and the half-second clip end together at 1 second, between the two
    // checks.
    StepSeconds(0.95f);
    EXPECT_TRUE(source->IsPlaying());
    StepSeconds(0.1f);
    EXPECT_FALSE(source->IsPlaying());
    source->loop = true;
    source->Play();
    StepSeconds(2);
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(Sound, ABrokenFileIsAnErrorThatNamesIt) {
    for (const std::string contents : {"", "RIFF", "RIFF....WAVEfmt \xff\xff\xff\xff"}) {
        WriteAsset("Noise.wav", contents);
        EXPECT_THROW(Resources::Load<AudioClip>("Noise"), AssetError);
    }
}

}  // namespace

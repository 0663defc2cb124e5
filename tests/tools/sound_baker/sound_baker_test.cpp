/*
 * Bakes short recipes given as text and checks the samples, the error messages and the WAV bytes
 * that result. The local Bake joins reading and synthesis, so a recipe may be refused by either
 * step and the tests do not care which.
 */
#include <gmock/gmock.h>

#include <sstream>

#include "sound_baker/synthesizer.h"
#include "sound_baker/wav.h"

namespace SoundBaker {
namespace {

Sound Bake(const std::string& recipe) {
    std::istringstream text(recipe);
    return Synthesize(ReadRecipe(text));
}

TEST(SoundBaker, PlaysANoteAtItsPitchAndTime) {
    // At tempo 120 a beat lasts half a second, so four beats make two seconds. The note starts at
    // beat 1, half a second in, and sounds for two beats, one second: 440 cycles of A4.
    const Sound sound =
        Bake("tempo 120\nlength 4\ninstrument sine release=0.001\nsine 1 2 0.5 A4 // one second");
    ASSERT_EQ(sound.size(), 2u * SAMPLE_RATE);
    std::vector<size_t> cycleStarts;
    for (size_t i = 1; i < sound.size(); ++i) {
        // A rise from zero or below counts once a cycle, and the silence before the note adds
        // none.
        if (sound[i - 1][0] <= 0 && sound[i][0] > 0) {
            cycleStarts.push_back(i);
        }
    }
    ASSERT_NEAR(cycleStarts.size(), 440, 1);
    EXPECT_NEAR(cycleStarts.front(), SAMPLE_RATE / 2, 2);
}

TEST(SoundBaker, ALoopSoundsLikeTheMiddleOfARepeatedPerformance) {
    // With strum=1 the four pitches of the long recipe enter one second apart, at 0.8, 1.8, 2.8
    // and 3.8, just as the loop of one second repeats its single note. That note runs past the
    // loop's end, so its tail must wrap to the start.
    const std::string band = "reverb 0.4 0.5\ninstrument bell decay=0.3 strum=1\n";
    const Sound loop = Bake(band + "length 1\nloop\nbell 0.8 0.5 0.2 E5");
    const Sound repeated = Bake(band + "length 6\nbell 0.8 0.5 0.2 E5 E5 E5 E5");
    ASSERT_EQ(loop.size(), size_t{SAMPLE_RATE});
    for (size_t i = 0; i < loop.size(); ++i) {
        // The fourth second has three notes before it, whose tails and echoes have built up to
        // what an endless loop holds.
        ASSERT_NEAR(loop[i][1], repeated[3 * SAMPLE_RATE + i][1], 1e-5) << "at frame " << i;
    }
}

TEST(SoundBaker, RefusesABadRecipeAndSaysWhy) {
    const struct {
        const char* line;
        const char* message;
    } cases[] = {
        {"", "no notes"},
        {"flute 0 0.5 0.5 A4", "line 3: \"flute\" is neither"},
        {"sine 0 0.5 0.5 H4", "\"H4\" is not a pitch"},
        {"sine 0 0.5 nan A4", "\"nan\" is not a number from 0 to 1"},
        {"sine 0 0.5", "ends too early"},
        {"sine 1 0.5 0.5 A4", "starts after"},
        {"instrument flute wobble=2", "\"wobble\" is not a setting"},
        {"loop twice", "one word too many"},
        {"sine 0 0.5 1 A4 A4", "clips: lower its volume by 4 dB"},
        {"sine 0 2 0.5 A4", "cut off"},
    };
    for (const auto& [line, message] : cases) {
        const std::string recipe = std::string("length 1\ninstrument sine\n") + line;
        EXPECT_THAT([&] { Bake(recipe); },
                    testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr(message)));
    }
}

TEST(SoundBaker, WritesSixteenBitStereoWav) {
    using namespace std::string_literals;
    // One frame of four bytes. Full scale is 0x7fff and its negative 0x8001, so the range is
    // symmetric. The literal needs its s suffix, or it would end at the first zero byte.
    EXPECT_EQ(
        EncodeWav({{1, -1}}),
        "RIFF\x28\0\0\0WAVEfmt \x10\0\0\0\1\0\2\0\x44\xac\0\0\x10\xb1\2\0\4\0\x10\0data\4\0\0\0\xff\x7f\x01\x80"s);
}

}  // namespace
}  // namespace SoundBaker

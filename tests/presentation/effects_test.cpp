/*
 * Runs the toolkit's visual effects on small objects built from JSON, steps the engine by frames
 * or seconds, and checks scales, material values and single pixels. The fixture joins a TestHost
 * to ScreenTest, so the host is there before a test body begins. Tests that read pixels make a
 * camera first. The glare and the glow are started through their routine, while the bouncer and
 * the banner begin by themselves once built.
 */
#include "engine/render/material.h"
#include "presentation/controls/glare.h"
#include "presentation/controls/glow.h"
#include "presentation/controls/motion_effects.h"
#include "presentation/presentation_test.h"
#include "presentation/toolkit/drawables.h"
#include "support/screen_test.h"

namespace {

using Effects = Testing::Hosted<Testing::ScreenTest>;
using Testing::IsNear;

/// A square of 400 units for the effect of that type to draw on.
std::string SquareWith(const std::string& type) {
    return R"({"components": [{"type": "vqUIMask", "size": [400, 400]}, {"type": "Engine.MeshRenderer"},
        {"type": ")" +
           type + R"(", "_meshRenderer": "."}]})";
}

TEST_F(Effects, TheGlareSwellsThenSweepsAndLeavesNothing) {
    MakeCamera();
    const auto glare = Build(SquareWith("BaseGlare"))->GetComponent<BaseGlare>();
    glare->StartRoutine(glare->StartEffect());
    Step(5);
    EXPECT_NEAR(glare->GetTransform().LocalScale().x, 7.0f / 6, 0.01f);

    Step(7);
    // The sweep is found by the material's _Offset rather than by a frame count. At that moment
    // the centre is lit, while a point near the upper left corner is still dark.
    ASSERT_TRUE(StepUntil([&] { return glare->Material()->GetFloat("_Offset") < 0.05f; }));
    EXPECT_GT(PixelAtWorld(0, 0).r, 150);
    EXPECT_EQ(PixelAtWorld(-180, 180).r, 0);

    StepSeconds(0.3f);
    EXPECT_EQ(glare->GetTransform().LocalScale(), Engine::Vector3::One());
    EXPECT_EQ(PixelAtWorld(0, 0).r, 0);
    EXPECT_EQ(PixelAtWorld(195, -195).r, 0);
}

TEST_F(Effects, TheGlowPulsesTwiceRestsAndBeginsAgain) {
    MakeCamera();
    const auto glow = Build(SquareWith("BaseGlow"))->GetComponent<BaseGlow>();
    glow->StartRoutine(glow->StartEffect());
    const struct {
        int frame;
        float strength;
    } samples[] = {{3, 0.0008f}, {6, 0.5556f}, {18, 1},  {41, -0.6327f},
                   {61, 1},      {100, 0},     {380, 0}, {404, 1}};
    int frame = 0;
    for (const auto& [at, strength] : samples) {
        // The sample frames count from the start, and the exchange turns them into steps still to
        // go: 3, then 6 - 3 = 3, then 18 - 6 = 12.
        Step(at - std::exchange(frame, at));
        EXPECT_NEAR(glow->Material()->GetFloat("_Alpha"), strength, 0.02f) << "frame " << at;
        // A negative strength must draw as black, as at frame 41, while 0.5556 at frame 6 gives
        // 0.5556 * 153, about 85.
        EXPECT_NEAR(PixelAtWorld(0, 0).r, 153 * std::max(strength, 0.0f), 5) << "frame " << at;
    }
}

TEST_F(Effects, ABouncerBeatsOnceInEachPeriod) {
    struct Pictures : IWavePictures {
        Base::Action AddFilledPicture(Engine::SceneObject&) override {
            return [this] { ++waves; };
        }
        int waves = 0;
    };
    const auto pictures = std::make_shared<Pictures>();
    Base::Slot<IWavePictures>::Install(pictures);
    const auto object = Build(R"({"components": [{"type": "ObjectBouncer", "effectType": "BounceAndGlare",
        "period": 1, "animationCurve": [[0, 0], [0.5, 0.2], [1, 0]]}]})");

    StepSeconds(0.95f);
    EXPECT_EQ(pictures->waves, 0);
    StepSeconds(0.3f);
    EXPECT_EQ(pictures->waves, 1);
    // The curve's peak of 0.2 comes on top of the resting scale of 1.
    EXPECT_NEAR(object->GetTransform().LocalScale().x, 1.2f, 0.04f);
    StepSeconds(1.5f);
    EXPECT_EQ(pictures->waves, 2);
    EXPECT_FLOAT_EQ(object->GetTransform().LocalScale().x, 1);
}

TEST_F(Effects, ABannerWaitsAsideAndThenSlidesHome) {
    const auto banner = Build(R"({"rect": {}, "position": [10, 20, 0],
        "components": [{"type": "BannerAnimator", "_content": ".", "_direction": [0, -1, 0]}]})");
    StepSeconds(0.4f);
    // The banner waits 400 units away along _direction, which points down: 20 - 400 = -380.
    EXPECT_EQ(banner->GetTransform().LocalPosition().y, -380);
    StepSeconds(0.8f);
    EXPECT_NEAR(banner->GetTransform().LocalPosition().y, 20, 0.5f);
}

TEST_F(Effects, QuadsDrawTheirColours) {
    MakeCamera();
    const auto root = Build(R"({"children": [
        {"name": "Flat", "position": [-200, 0], "components": [
            {"type": "ColorQuad", "tintColor": "#ff8000", "sizeMultiplier": [2, 1]}]},
        {"name": "Fading", "position": [200, 0], "components": [{"type": "GradientQuad", "size": [100, 800]}]}]})");
    EXPECT_TRUE(IsNear(PixelAtWorld(-290, 0), {255, 128, 0, 255}));
    // The quad is 800 high around y = 0, so y = 200 lies three quarters up, and 0.75 * 255 is
    // about 191.
    EXPECT_TRUE(IsNear(PixelAtWorld(200, 200), {191, 191, 191, 255}));

    root->GetComponentInChildren<ColorQuad>()->SetTintColor({0, 0, 1, 0.5f});
    // Blue at half alpha over black: 0.5 * 255 rounds to 128.
    EXPECT_TRUE(IsNear(PixelAtWorld(-290, 0), {0, 0, 128, 255}));
}

}  // namespace

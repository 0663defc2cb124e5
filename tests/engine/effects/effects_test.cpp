/*
 * Renders lines, trails and particles built from JSON or code, then reads single pixels at world
 * positions or counts what is alive. Positions and times are chosen close to either side of an
 * expected edge, so a small change in width, speed or timing shows.
 */
#include "engine/effects/line_renderer.h"
#include "engine/effects/particle_system.h"
#include "support/screen_test.h"

namespace Engine {
namespace {

using Testing::IsNear;

constexpr Color32 BLACK{0, 0, 0, 255};
constexpr Color32 WHITE{255, 255, 255, 255};

class EffectsTest : public Testing::ScreenTest {
protected:
    // The fields are pasted behind the type in the JSON object, so they must hold at least one
    // field and no trailing comma.
    Ref<ParticleSystem> Particles(const std::string& fields) {
        return Build(R"({"components": [{"type": "Engine.ParticleSystem", )" + fields + "}]}")
            ->GetComponent<ParticleSystem>();
    }

    const Ref<Camera> camera = MakeCamera();
};

TEST_F(EffectsTest, ALineKeepsItsWidthAroundABendAndHasRoundEnds) {
    Build(R"({"position": [0, 100], "components": [{"type": "Engine.LineRenderer", "width": 80,
        "worldSpace": false, "positions": [[-300, 0], [0, 0], [0, 0], [0, 300]], "endColor": "#ff0000"}]})");
    // Half the width is 40 and the object lifts the line to y = 100. This point is 35 beyond the
    // start, inside the round end; the next is about 49.5 away, where a square end would still
    // paint.
    EXPECT_TRUE(IsNear(PixelAtWorld(-335, 100), WHITE));
    EXPECT_TRUE(IsNear(PixelAtWorld(-335, 135), BLACK));
    EXPECT_EQ(PixelAtWorld(-60, 137).r, 255);
    EXPECT_EQ(PixelAtWorld(-60, 143).r, 0);
    // This lies beside the upright part, 37 from its middle, so the repeated point at the bend
    // must not spoil the direction or the width.
    EXPECT_EQ(PixelAtWorld(37, 160).r, 255);
    EXPECT_TRUE(IsNear(PixelAtWorld(0, 420), {255, 0, 0, 255}));
}

TEST_F(EffectsTest, ATrailFollowsItsObjectFadesAwayAndIsWipedWhenSwitchedOff) {
    const auto trail = Make<TrailRenderer>();
    trail->SetWidth(20);
    trail->SetSeconds(0.25f);
    // Moves 20 units a step. A life of 0.25 seconds is 15 steps, or 300 units, so after a sweep to
    // 400 the trail reaches back to about 100: 150 is lit and 50 is not.
    const auto sweep = [&] {
        for (int x = -400; x <= 400; x += 20) {
            trail->GetTransform().SetPosition({static_cast<float>(x), 0, 0});
            Step();
        }
    };
    sweep();
    EXPECT_TRUE(IsNear(PixelAtWorld(150, 0), WHITE));
    EXPECT_TRUE(IsNear(PixelAtWorld(50, 0), BLACK));
    StepSeconds(0.3f);
    EXPECT_TRUE(IsNear(PixelAtWorld(390, 0), BLACK));

    // Lays fresh points, as the earlier ones have expired and would leave nothing to wipe.
    sweep();
    trail->Owner().SetActive(false);
    trail->Owner().SetActive(true);
    EXPECT_EQ(trail->PointCount(), 0);
}

TEST_F(EffectsTest, ParticlesAreEmittedOnTime) {
    // The looping burst fires at 0, 0.2 and 0.4 seconds, giving 3 x 7 = 21. Ten a second for 0.45
    // seconds gives 4, and the longer wait shows that no more follow.
    const struct {
        const char* fields;
        float seconds;
        int count;
    } cases[] = {{R"("burst": 7)", 0.1f, 7},
                 {R"("burst": 7, "startDelay": 0.2)", 0.1f, 0},
                 {R"("burst": 7, "playOnEnable": false)", 0.1f, 0},
                 {R"("burst": 7, "maxParticles": 5)", 0.1f, 5},
                 {R"("burst": 7, "duration": 0.2, "loop": true)", 0.5f, 21},
                 {R"("rate": 10, "duration": 0.45)", 0.9f, 4},
                 {R"("burst": 7, "lifetime": [0.1, 0.2])", 0.3f, 0}};
    for (const auto& [fields, seconds, count] : cases) {
        const auto system = Particles(fields);
        StepSeconds(seconds);
        EXPECT_EQ(system->ParticleCount(), count) << fields;
    }
}

TEST_F(EffectsTest, AParticleFliesWithTheSizeSetAfterCreation) {
    const auto system = Particles(R"("burst": 1, "colors": ["#00ff00"], "direction": 0, "spread": 0,
                                     "speed": [600, 600], "lifetime": [2, 2], "startSize": 10)");
    system->SetStartSize(100);
    // At 10 units a step, 30 of the 31 steps carry the particle to 300. With radius 50 it covers a
    // point 44 above its centre, but not the corner at 44, 44, which is about 62 away. The initial
    // size of 10 would cover neither.
    Step(31);
    EXPECT_TRUE(IsNear(PixelAtWorld(300, 44), {0, 255, 0, 255}));
    EXPECT_TRUE(IsNear(PixelAtWorld(344, 44), BLACK));
}

TEST_F(EffectsTest, AnEffectDestroysItselfOnlyAfterItsChildrenHaveEnded) {
    const auto effect = Build(R"({
        "components": [{"type": "Engine.ParticleSystem", "duration": 0, "destroyWhenDone": true}],
        "children": [{"name": "Sparks", "components": [{"type": "Engine.ParticleSystem", "burst": 1}]}]})");
    // The parent's own duration is 0, so what keeps the effect here is the child's particle; by
    // 1.2 seconds that has ended and the reference turns false.
    StepSeconds(0.9f);
    EXPECT_TRUE(effect);
    StepSeconds(0.3f);
    EXPECT_FALSE(effect);
}

}  // namespace
}  // namespace Engine

/*
 * Checks the frame objects of a story screen by running the scene for set stretches of time and
 * looking at what is visible. Show makes a frame from a template, gives it an artwork and starts
 * it. Its callback, and the one a test passes to Hide, add to two counters, so a callback that
 * comes twice is noticed as well as one that is missing. The last test steps time in the same way
 * for a finger that taps on a button.
 */
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "game/puzzle/belt.h"
#include "game/puzzle/puzzle.h"
#include "game/screens/story/create_finger.h"
#include "game/screens/story/frame_objects.h"
#include "presentation/toolkit/vq_sprite.h"
#include "screens_test.h"
#include "services/extensions/scene_extensions.h"

namespace {

using namespace Engine;

class StoryFrames : public Testing::ScreensTest {
protected:
    StoryFrames() { LaunchToGallery(); }

    Ref<SubscribeFrameObjectBase> Show(const std::string& name, const std::string& artwork) {
        const auto frame = EngineClassesExtension::Instantiate<SubscribeFrameObjectBase>(
            "Templates/TutorialFrameObjects/" + name);
        frame->Inititialize(artwork);
        frame->Show([this] { ++shown; }, 2);
        return frame;
    }

    static Ref<Kelvary::Puzzle> VisiblePictureOf(const Ref<SubscribeFrameObjectBase>& frame) {
        return frame->Owner().GetComponentInChildren<Kelvary::Puzzle>();
    }

    int shown = 0;
    int hidden = 0;
};

TEST_F(StoryFrames, SpriteFadesBothWaysInItsOwnTime) {
    const auto frame = Show("FirstFrameObject", "");
    const auto sprite = frame->Owner().GetComponentInChildren<vqBaseSprite>();
    StepSeconds(0.6f);
    EXPECT_EQ(shown, 1);
    frame->Hide([this] { ++hidden; });
    StepSeconds(0.25f);
    // The fade is half done after 0.25 s, and 0.6 s in total is enough for it to end and call
    // back.
    EXPECT_NEAR(sprite->color().a, 0.5f, 0.1f);
    StepSeconds(0.35f);
    EXPECT_EQ(hidden, 1);
}

TEST_F(StoryFrames, SphereTurnsIntoItsPictureWhoseWaveRepeatsUntilItFades) {
    const auto frame = Show("SubscribeFrameObjectSphere", "fOX");
    StepSeconds(1.9f);
    EXPECT_FALSE(VisiblePictureOf(frame));
    StepSeconds(1.3f);
    const auto picture = VisiblePictureOf(frame);
    ASSERT_TRUE(picture);
    EXPECT_EQ(frame->Owner().GetComponentInChildren<Kelvary::Belt>()->Count(), picture->PiecesCount());

    int waves = 0;
    float front = picture->Material()->GetFloat("_Progress");
    for (int step = 0; step < 7 * 60; ++step) {
        Step();
        waves += std::exchange(front, picture->Material()->GetFloat("_Progress")) > front;
    }
    EXPECT_EQ(waves, 2);

    frame->Hide([this] { ++hidden; });
    StepSeconds(0.25f);
    EXPECT_NEAR(picture->Mesh()->Colors().back().a, 0.5f, 0.1f);
    StepSeconds(4);
    // Still 1 after the repeated waves: the frame reports its arrival once, however long its
    // picture goes on.
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(hidden, 1);
}

TEST_F(StoryFrames, BurstEndsInThePicture) {
    const auto frame = Show("SubscribeFrameObjectSphereResult", "Fox");
    StepSeconds(0.3f);
    EXPECT_FALSE(VisiblePictureOf(frame));
    StepSeconds(2.5f);
    EXPECT_TRUE(VisiblePictureOf(frame));
    EXPECT_EQ(shown, 1);
}

TEST_F(StoryFrames, UnknownArtworkShowsNothingAndHoldsNobodyUp) {
    const auto frame = Show("SubscribeFrameObjectSphere", "Gryphon");
    // No time has been stepped since Show, so the callback has to come from within that call. A
    // story waiting for it would otherwise stand still.
    EXPECT_EQ(shown, 1);
    frame->Hide([this] { ++hidden; });
    StepSeconds(3);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(VisiblePictureOf(frame));
}

TEST_F(StoryFrames, FingerTapsAfterItsDelayAndThenEveryPeriod) {
    const auto button = SceneObject::Create("Invited");
    const auto hint = button->AddComponent<CreateFinger>();
    hint->Show(2.1f, 1.8f, {0, 40, 0});
    const auto finger = Find("Finger")->GetComponent<vqBaseSprite>();
    EXPECT_EQ(finger->GetTransform().Position(), Vector3(200, -90, -40));

    // The waits add up to 2, 2.5, 3.6 and 4.4 s. With a delay of 2.1 s and a period of 1.8 s, taps
    // begin at 2.1 and 3.9 s: the first moment is before them, the second and fourth are 0.4 and
    // 0.5 s into a tap, and the third is between two.
    const struct {
        float wait;
        bool isSeen;
    } moments[] = {{2, false}, {0.5f, true}, {1.1f, false}, {0.8f, true}};
    for (const auto& [wait, isSeen] : moments) {
        StepSeconds(wait);
        EXPECT_NEAR(finger->color().a, isSeen, 0.01f) << "after another " << wait << " s";
    }

    hint->Destroy();
    StepSeconds(2);
    EXPECT_FALSE(finger);
    EXPECT_EQ(button->GetTransform().LocalScale(), Vector3(1, 1, 1));
}

}  // namespace

/*
 * Follows the introductory story from beneath the loader to its end, using taps and the back key
 * as a player would. One fixture stops right after the launch, with the loader still up, and the
 * other builds on it and waits until the loader has gone. Relaunch then shows whether the story
 * counts as told.
 */
#include "game/core/loader_screen.h"
#include "game_support/game_test.h"
#include "presentation/text/text_label.h"

namespace {

class StoryBehindTheLoader : public Testing::GameTest {
protected:
    StoryBehindTheLoader() {
        // Chosen before the launch, since a first launch would otherwise start in "cn" and the
        // headings are compared in English.
        ChooseLanguage("en");
        Launch();
    }

    std::string Heading() const { return Find("Story/Heading")->GetComponent<TextLabel>()->Text(); }
};

class Story : public StoryBehindTheLoader {
protected:
    // The base constructor has already launched the game, so waiting is all that is left to do.
    Story() { WaitForLoader(); }
};

// The story is loaded and slid in beneath the loader, so the back key must not reach it while the loader,
// or the tip over it, is still up.
TEST_F(StoryBehindTheLoader, TheBackKeyClosesTheTipAndLeavesTheStoryBeneathAlone) {
    // Late enough for the story's scene to be open and early enough for the loader to be up; the
    // two assertions after the wait guard both ends.
    constexpr float STORY_IS_IN = 6;
    for (const bool opensTip : {true, false}) {
        SCOPED_TRACE(opensTip ? "with the tip open" : "with the tip closed");
        // The fixture's own launch serves the first pass.
        if (!opensTip) {
            Relaunch();
        }
        Step(2);
        if (opensTip) {
            Tap("TipIcon");
        }
        StepSeconds(STORY_IS_IN);
        ASSERT_TRUE(IsSceneOpen("StartSubscribeDialog"));
        ASSERT_TRUE(LoaderScreen::VNTipShow());
        PressBack();
        Step();
        EXPECT_FALSE(Find("TipPanel"));
        EXPECT_TRUE(Find("TipIcon"));
        WaitForLoader();
        WaitForScene("StartSubscribeDialog");
        EXPECT_EQ(Heading(), "Welcome to Mosaro");
    }
}

TEST_F(Story, DoubleTapsTurnOnePageEachAndItIsToldOnlyOnce) {
    for (const char* heading : {"Welcome to Mosaro", "Find the right angle", "Fill your gallery"}) {
        WaitForScene("StartSubscribeDialog");
        EXPECT_EQ(Heading(), heading);
        Tap("Next");
        // The second tap and the back key arrive while the page is still turning and have to be
        // ignored, or a heading would be skipped or the story left early.
        Tap("Next");
        PressBack();
    }
    WaitForScene("Gameplay");
    EXPECT_FALSE(IsSceneOpen("StartSubscribeDialog"));

    Relaunch();
    WaitForLoader();
    EXPECT_FALSE(IsSceneOpen("StartSubscribeDialog"));
}

TEST_F(Story, BackKeyLeavesEarlyAndTheStoryReturnsAtTheNextLaunch) {
    WaitForScene("StartSubscribeDialog");
    PressBack();
    // The story is already leaving, so this tap and the second back key must change nothing. Left
    // early, it does not count as told and starts again from its first page.
    Tap("Next");
    PressBack();
    WaitForScene("Gameplay");

    Relaunch();
    WaitForLoader();
    WaitForScene("StartSubscribeDialog");
    EXPECT_EQ(Heading(), "Welcome to Mosaro");
}

}  // namespace

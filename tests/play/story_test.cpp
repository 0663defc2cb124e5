#include "game_support/game_test.h"
#include "presentation/text/text_label.h"

namespace {

class Story : public Testing::GameTest {
protected:
    Story() {
        ChooseLanguage("en");
        Launch();
        WaitForLoader();
    }

    std::string Heading() const { return Find("Story/Heading")->GetComponent<TextLabel>()->Text(); }
};

TEST_F(Story, DoubleTapsTurnOnePageEachAndItIsToldOnlyOnce) {
    for (const char* heading : {"Welcome to Mosaro", "Find the right angle", "Fill your gallery"}) {
        WaitForScene("StartSubscribeDialog");
        EXPECT_EQ(Heading(), heading);
        Tap("Next");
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
    Tap("Next");
    PressBack();
    WaitForScene("Gameplay");

    Relaunch();
    WaitForLoader();
    WaitForScene("StartSubscribeDialog");
    EXPECT_EQ(Heading(), "Welcome to Mosaro");
}

}  // namespace

/*
 * Works the settings screen, its dialogs and the partner's pages as a player would, and checks
 * that choices are kept and that the bars around the screen match it. SettingsPlay opens the
 * gallery for a player past the tutorial, and its handlers collect dialog answers in one list, so
 * an answer given twice shows up. One test runs this same program again as a child process that
 * kills itself, to learn what had reached the disk by then. The two fixtures for the bars take a
 * screen size as a parameter and measure captured frames, one from the gallery on and the other
 * from the first frame after launch.
 */
#include <gmock/gmock.h>
#include <sys/wait.h>

#include <csignal>
#include <filesystem>
#include <map>

#include "base/files.h"
#include "device_services/facades/vibration.h"
#include "engine/assets/resources.h"
#include "engine/core/application.h"
#include "engine/render/shader.h"
#include "engine/ui/graphics.h"
#include "game/core/game.h"
#include "game/core/player.h"
#include "game/screens/dialogs/message_dialog.h"
#include "game/screens/dialogs/permission_dialog.h"
#include "game/screens/settings/settings.h"
#include "game_support/gallery_test.h"
#include "presentation/host.h"
#include "presentation/scenes/transaction_screen.h"
#include "presentation/toolkit/vq_sprite.h"

namespace {

using namespace Kelvary;
using testing::ElementsAre;
using Testing::LargestStepToTheBars;

class SettingsPlay : public Testing::GalleryTest {
protected:
    SettingsPlay() {
        StoreProgress(3);
        OpenGallery();
    }

    void OpenSettings() {
        Tap("Menu");
        WaitForScene("Settings");
    }

    // Each handler adds to the same list in the order of the answers. It holds a pointer to the
    // fixture, so it must not be called after the test has ended.
    Quorin::DialogHandler Record() {
        return [this](const auto&, const Quorin::DialogResult& result) { answers.push_back(result.value()); };
    }

    std::vector<std::string> answers;
};

TEST_F(SettingsPlay, EachSwitchFlipsItsOwnValueWhichOutlastsARestart) {
    const char* switches[] = {"Sound", "Music", "Vibration", "Hints", "Economy", "Theme"};
    // In the same order as the names above, since the vectors are compared position by position.
    const auto stored = [] {
        const Player& player = Player::Instance();
        return std::vector<bool>{player.SfxEnabled(), player.BgmEnabled(), player.TapticEnabled,
                                 player.HintsEnabled, player.EcoMode,      player.LightMode()};
    };
    // Reads the screen and not the player: a switch counts as on when its Off icon cannot be
    // found.
    const auto shown = [&] {
        std::vector<bool> values;
        for (const std::string name : switches) {
            values.push_back(!Find(name + "/Icon/Off"));
        }
        return values;
    };
    // The values of a new player: economy is off and the others are on.
    std::vector<bool> expected{true, true, true, true, false, true};
    OpenSettings();

    for (std::size_t i = 0; i < expected.size(); ++i) {
        // The first three switches sit in the first line and the rest in the second: index 2 is
        // Vibration and index 3 is Hints.
        Tap((i < 3 ? "FirstLine/" : "SecondLine/") + std::string(switches[i]));
        expected[i].flip();
        // All six values are compared after each tap, so a switch that also changes its neighbour
        // fails here.
        EXPECT_EQ(stored(), expected) << switches[i];
        EXPECT_EQ(shown(), expected) << switches[i];
    }
    EXPECT_FALSE(ZmVibrationManager::IsVibrationEnabled());

    Relaunch();
    WaitForLoader();
    OpenSettings();
    EXPECT_EQ(stored(), expected);
    EXPECT_EQ(shown(), expected);
}

/// The game that the next test kills with every switch flipped, two seconds after the last tap or after
/// closing the screen: it plays in that test's folder.
TEST_F(SettingsPlay, DISABLED_Victim) {
    // The test that starts this one has to set the variable. The fixture has already launched a
    // game in a folder of its own, so the restart is what moves play to the given one.
    options.dataFolder = std::getenv("MOSARO_VICTIM_FOLDER");
    RestartEngine();
    OpenGallery();
    OpenSettings();
    for (const char* each : {"FirstLine/Sound", "FirstLine/Music", "FirstLine/Vibration", "SecondLine/Hints",
                             "SecondLine/Economy", "SecondLine/Theme"}) {
        Tap(each);
    }
    if (std::getenv("MOSARO_VICTIM_CLOSES")) {
        Tap("Close");
    }
    // The time the game has to save by itself. SIGKILL cannot be caught, so no destructor and no
    // saving on exit runs afterwards.
    StepSeconds(2);
    std::raise(SIGKILL);
}

TEST_F(SettingsPlay, SwitchesOutlastAKillWithTheScreenOpenOrClosed) {
    const auto stored = [] {
        const Player& player = Player::Instance();
        return std::vector<bool>{player.SfxEnabled(), player.BgmEnabled(), player.TapticEnabled,
                                 player.HintsEnabled, player.EcoMode,      player.LightMode()};
    };
    // Resolved here because inside the command the same path would lead to the shell.
    const std::string self = std::filesystem::canonical("/proc/self/exe");
    for (const bool closes : {false, true}) {
        SCOPED_TRACE(closes ? "closed" : "open");
        // The victim flips whatever it finds in the folder, so the second round starts from the
        // flipped values and should bring the first ones back.
        std::vector<bool> expected = stored();
        expected.flip();
        // Two games must not use the folder at once, or this one could save its old values over
        // the victim's.
        StopEngine();
        // With exec the victim takes the shell's place, so its death by signal is what system()
        // reports. A shell that stayed would turn it into an ordinary exit code, 128 + 9 = 137,
        // and the check below would fail.
        const std::string command =
            "MOSARO_VICTIM_FOLDER='" + DataFolder() + "' " + (closes ? "MOSARO_VICTIM_CLOSES=1 " : "") +
            "exec '" + self +
            "' --gtest_also_run_disabled_tests --gtest_filter=SettingsPlay.DISABLED_Victim "
            "> /dev/null";
        const int status = std::system(command.c_str());
        // Confirms that the victim got as far as its kill. If it had failed earlier, the values on
        // disk would say nothing.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the victim ended by itself";

        RestartEngine();
        OpenGallery();
        EXPECT_EQ(stored(), expected);
    }
}

TEST_F(SettingsPlay, TheGalleryComesBackWhereItWasAndInTheNewTheme) {
    // Far enough down the list that the gallery has to scroll, so a return to the top would show
    // as a changed position.
    const std::string name = PlainArtworks()[10];
    ScrollTo(name);
    const auto preview = Find(name);
    const Engine::Vector2 position = ScreenPositionOf(*preview);
    const auto digit = Find(name + "/Number/Digit0")->GetComponent<vqSprite>();
    EXPECT_LT(digit->color().r, 0.5f);

    OpenSettings();
    // The gallery is switched off behind the settings and not destroyed, so the references taken
    // above stay good for the checks after the return.
    EXPECT_FALSE(preview->IsActive());
    Tap("Theme");
    Tap("Close");
    StepSeconds(3);

    EXPECT_FALSE(IsSceneOpen("Settings"));
    EXPECT_TRUE(preview->IsActive());
    EXPECT_NEAR(Engine::Vector2::Distance(ScreenPositionOf(*preview), position), 0, 0.5f);
    // The digit was dark on the light theme and must now be light on the dark one, though the
    // gallery was inactive when the theme changed.
    EXPECT_GT(digit->color().r, 0.5f);
}

// On the way back from settings, the gallery takes touch while the curtain is still drawn over it.
TEST_F(SettingsPlay, TheBackKeyWaitsUntilTheCurtainOpens) {
    OpenSettings();
    Tap("Close");
    // Stops in the short stretch where touch is already on but the curtain is still drawn. The
    // assertion after it makes sure that this stretch was really met.
    ASSERT_TRUE(StepUntil([&] { return !IsSceneOpen("Settings") && IsTouchOn(); }));
    ASSERT_TRUE(Game::Instance()->transactionScreen->IsDrawn());
    PressBack();
    StepSeconds(2);
    EXPECT_FALSE(IsSceneOpen("MessageDialog")) << "the exit question came up behind the curtain";
    // The same key works once the curtain is open, so the first press was ignored and the key is
    // not simply dead.
    PressBack();
    WaitForScene("MessageDialog");
}

TEST_F(SettingsPlay, DeletingTheAccountTakesTwoConfirmations) {
    OpenSettings();
    // Each step names a button and the one panel that must show after it. Cancelling the second
    // check leads back to the first, and cancelling the first leads to the main panel.
    const struct {
        const char* button;
        std::string panel;
    } steps[] = {
        {"DeleteAccount", "FirstCheck"},      {"FirstCheck/Cancel", "Main"},
        {"DeleteAccount", "FirstCheck"},      {"FirstCheck/OK", "SecondCheck"},
        {"SecondCheck/Cancel", "FirstCheck"}, {"FirstCheck/OK", "SecondCheck"},
    };
    for (const auto& [button, panel] : steps) {
        Tap(button);
        for (const std::string each : {"Main", "FirstCheck", "SecondCheck"}) {
            EXPECT_EQ(static_cast<bool>(Find("Settings/" + each)), each == panel) << "after " << button;
        }
    }
    // Six steps through both checks, with each one cancelled once, must not have asked the game to
    // quit.
    EXPECT_FALSE(GetRuntime().IsQuitRequested());

    Tap("SecondCheck/OK");
    EXPECT_TRUE(StepUntil([&] { return GetRuntime().IsQuitRequested(); }, 2));
}

TEST_F(SettingsPlay, EachLinkOpensItsOwnPartnerPage) {
    OpenSettings();
    const std::pair<const char*, std::string> links[] = {{"Privacy", "privacy_policy"},
                                                         {"Agreement", "eula"},
                                                         {"PersonalInformation", "app_information"},
                                                         {"ThirdParties", "third_information"},
                                                         {"Permissions", "permissions"}};
    for (const auto& [link, page] : links) {
        Tap(link);
        Step(5);
        const std::string title = Find("Card/Title")->GetComponent<Engine::Text>()->GetText();
        const std::string file =
            Base::Files::ReadText(Engine::Resources::FindFile("partner/en/" + page + ".txt"));
        // The first line of a page's file is its title, so a link that opens another page shows a
        // title that its own file does not begin with.
        EXPECT_TRUE(file.starts_with(title + "\n")) << link << " opened " << title;
        Tap("Card/Close");
        Step(5);
    }
}

TEST_F(SettingsPlay, APageOpenedWhileTheThemeFadesEndsInTheNewTheme) {
    OpenSettings();
    Tap("SecondLine/Theme");
    Tap("Privacy");
    // Runs from 1 in the light theme to 0 in the dark one. A value above 0.5 proves that the page
    // opened before the fade was half done, since a later opening would not test the change.
    const float lightnessAtOpening = Engine::Shader::Globals().GetFloat("_LightMode");
    ASSERT_GT(lightnessAtOpening, 0.5f) << "The page must open early in the fade to dark.";
    // Long enough for the fade to end. The page must have followed it instead of keeping the
    // colours it opened with.
    StepSeconds(1.5f);

    const Engine::Color32 darkCard{0x2A, 0x31, 0x50, 255}, darkInk{0xEE, 0xF0, 0xF8, 255};
    const auto colorOf = [this](const char* path) {
        return Engine::Color32::From(Find(path)->GetComponent<Engine::Graphic>()->GetColor());
    };
    EXPECT_TRUE(Testing::IsNear(colorOf("Shade/Card"), darkCard));
    EXPECT_TRUE(Testing::IsNear(colorOf("Card/Title"), darkInk));
    EXPECT_TRUE(Testing::IsNear(colorOf("Card/Body"), darkInk));
}

/// The gallery on a screen of this width and height.
class BarsPlay : public Testing::GalleryTest, public testing::WithParamInterface<std::pair<int, int>> {
protected:
    // The size is set before the gallery opens, because that launches the game.
    BarsPlay() {
        options.screenWidth = GetParam().first;
        options.screenHeight = GetParam().second;
        StoreProgress(3);
        OpenGallery();
    }

    /// Over the whole height once the theme has settled; while it fades, the top bar's lower edge changes
    /// at once.
    int LargestStep(bool isSettled) {
        return LargestStepToTheBars(Capture(), isSettled, isSettled ? 1 : 0.85f);
    }
};

// A window of another shape shows bars around the screen, which continue its gradient, so that no edge shows
// between them: in either theme, through a fade, upright and wide.
TEST_P(BarsPlay, TheBarsContinueTheScreensGradientInEitherThemeThroughAFade) {
    EXPECT_LE(LargestStep(true), 2) << "light";
    Player::Instance().SetLightMode(false);
    // Part of the way into the fade. The message prints the lightness reached, which tells how far
    // it had come.
    StepSeconds(0.3f);
    EXPECT_LE(LargestStep(false), 2) << "fading, at " << Engine::Shader::Globals().GetFloat("_LightMode");
    StepSeconds(1.5f);
    EXPECT_LE(LargestStep(true), 2) << "dark";
}

// A page of the partner's lies over the game with a shade of its own, which covers the bars as well.
TEST_P(BarsPlay, APartnersPageShadesTheBarsToo) {
    Tap("Menu");
    WaitForScene("Settings");
    Tap("Privacy");
    Step(2);
    ASSERT_TRUE(Find("PartnerPage/Shade"));
    // Below the page's card.
    EXPECT_LE(LargestStepToTheBars(Capture(), true, 0.15f), 2);
}

INSTANTIATE_TEST_SUITE_P(Screens, BarsPlay, testing::Values(std::pair{540, 960}, std::pair{1280, 720}));

/// A returning player's game on a screen of this width and height, in the light or the dark theme, from its
/// launch on: no frame has run yet.
class BarsFromTheStartPlay : public Testing::GalleryTest,
                             public testing::WithParamInterface<std::tuple<std::pair<int, int>, bool>> {
protected:
    BarsFromTheStartPlay() {
        options.screenWidth = std::get<0>(GetParam()).first;
        options.screenHeight = std::get<0>(GetParam()).second;
        StoreProgress(3);
        // The dark theme can only be chosen in a running game, so that case plays once, lets the
        // fade finish and launches again. The light theme is the default and needs no first run.
        if (!std::get<1>(GetParam())) {
            OpenGallery();
            Player::Instance().SetLightMode(false);
            StepSeconds(1.5f);
            Relaunch();
        } else {
            Launch();
        }
    }

    /// Keeps the largest step seen in each stretch of the game.
    void Look(const std::string& stretch, bool withTopRow = true, float sideShare = 0.85f) {
        // A stretch seen for the first time starts at 0. The map sorts by name, so the leading
        // digits keep the stretches in the order of play when a failure prints them.
        int& most = mostSteps[stretch];
        most = std::max(most, LargestStepToTheBars(Capture(), withTopRow, sideShare));
    }

    std::map<std::string, int> mostSteps;
};

// The bars wear the colours of what the screen shows beside them at every moment: the splash from the first
// frame, the loader as it fades into the background, and the shade of a dialog, which covers them too.
TEST_P(BarsFromTheStartPlay, NoEdgeShowsAtTheBarsFromTheFirstFrameToTheQuitDialog) {
    Step();
    Look("1 the first frame");
    // Ends when the game first accepts buttons. Frame 1 has been looked at already, and the limit
    // of 1200 frames, 20 seconds at 60 a second, turns a stuck loader into a failure.
    for (int frame = 2; !Presentation::Host().IsButtonGateOpen(); ++frame) {
        ASSERT_LT(frame, 1200) << "The loader never left.";
        Step();
        if (frame % 4 == 0) {
            Look("2 the loader");
        }
    }
    for (int frame = 1; frame <= 60; ++frame) {
        Step();
        Look("3 the loader's fade", false);
    }
    WaitForScene("Gallery");
    // Without this check, a dark run that came back light would pass while testing the light theme
    // twice.
    ASSERT_EQ(Player::Instance().LightMode(), std::get<1>(GetParam())) << "The theme was not kept.";
    Look("4 the gallery", true, 1);
    PressBack();
    for (int frame = 1; frame <= 40; ++frame) {
        Step();
        // Below the dialog, which slides in from the side.
        Look("5 the quit dialog", true, 0.3f);
    }
    ASSERT_TRUE(IsSceneOpen("MessageDialog")) << "The back key opened no dialog.";
    // Checked once at the end for all stretches together, so a failure shows the largest step of
    // each one.
    EXPECT_THAT(mostSteps,
                testing::Each(testing::Field(&std::pair<const std::string, int>::second, testing::Le(2))));
}

// Two screens and two themes make four runs, and the flag is true for the light theme.
INSTANTIATE_TEST_SUITE_P(ScreensAndThemes, BarsFromTheStartPlay,
                         testing::Combine(testing::Values(std::pair{540, 960}, std::pair{1280, 540}),
                                          testing::Bool()));

TEST_F(SettingsPlay, APageAskedForOfflineSaysWhyItCannotOpen) {
    // Set before the page is asked for, so that the request ends in a dialog and no page opens.
    Engine::Application::SetReachability(Engine::NetworkReachability::NotReachable);

    // The second argument is a text key, and its translation becomes the dialog's caption.
    Settings::OpenHtml("https://example.org", "Settings.Privacy");
    WaitForScene("MessageDialog");

    EXPECT_EQ(TextOf("Frame/Caption"), "Privacy policy");
    EXPECT_EQ(TextOf("Frame/Message"), "This page needs an internet connection.");
}

TEST_F(SettingsPlay, QueuedMessagesTakeTurnsAndEachAnswersOnce) {
    for (const char* caption : {"one", "two", "three"}) {
        // All three are queued before a frame runs, so they have to wait for each other and come
        // up in the order they were added.
        MessageDialog::Enqueue({caption, "", "OK"}, Record());
    }
    std::vector<std::string> captions;
    for (const std::string answer : {"Frame/OK", "Frame/Cancel", ""}) {
        StepSeconds(1.5f);
        captions.push_back(TextOf("Frame/Caption"));
        answer.empty() ? PressBack() : Tap(answer);
        // Comes while the answered dialog is still on its way out. It must neither answer that one
        // again nor count for the next, which would make more than three answers.
        PressBack();
    }
    StepSeconds(1.5f);

    EXPECT_THAT(captions, ElementsAre("one", "two", "three"));
    EXPECT_THAT(answers, ElementsAre("POSITIVE", "NEGATIVE", "CANCELED"));
    EXPECT_TRUE(IsTouchOn());
    // The shade is shared by the queue's dialogs as far as the player can tell, and nothing of it
    // may be left after the last one.
    EXPECT_FALSE(Find("DialogShade"));
}

TEST_F(SettingsPlay, ThePermissionDialogKeepsItsFirstAnswer) {
    PermissionDialog::Show("Exit.Text", Record());
    WaitForScene("PermissionDialog");
    EXPECT_EQ(TextOf("Frame/Message"), "Your pictures will be here when you come back.");

    Tap("Frame/Cancel");
    // The second tap hits a dialog that has already been answered. The list must still hold just
    // the first answer.
    Tap("Frame/OK");
    StepSeconds(1.5f);

    EXPECT_THAT(answers, ElementsAre("NEGATIVE"));
    EXPECT_FALSE(IsSceneOpen("PermissionDialog"));
}

}  // namespace

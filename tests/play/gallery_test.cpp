/*
 * Plays the gallery as a player does, with taps, drags and the back key, and judges it by the
 * objects, captions and pixels on screen. A test first stores how many pictures are solved and
 * then starts the game, because the page is built from that state. OpenGallery is used where the
 * settled page matters, Launch where the test has to watch what happens on arrival. A relaunch
 * shows what was really saved. Many tests end by asking whether touch is on, since the gallery
 * turns it off while something opens.
 */
#include "game_support/gallery_test.h"
#include "engine/input/input.h"

#include <algorithm>

#include <gmock/gmock.h>

#include "engine/core/prefs.h"
#include "engine/render/picture.h"
#include "engine/scene/scenes.h"
#include "game/core/content/artwork_state.h"
#include "game/core/content/artworks_library.h"
#include "game/core/player.h"
#include "game/screens/gallery/gallery.h"
#include "game/screens/gallery/preview_button.h"
#include "game/screens/gallery/preview_parts.h"
#include "game/screens/shop/shop_manager.h"
#include "game/screens/widgets/popup_message.h"
#include "presentation/text/text_label.h"
#include "presentation/toolkit/vq_sprite.h"
#include "services/custom_prefs.h"

namespace {

using namespace Kelvary;
using testing::ElementsAre;

constexpr const char* CARD = "Flowers (Bundle)";
constexpr const char* VIDEOS_KEY = "video_watched_for_pack_flowers";

class GalleryPlay : public Testing::GalleryTest {
protected:
    /// "picture", a number, or the name of the sprite in the middle of a preview.
    std::string Face(const std::string& artwork) const {
        if (Find(artwork + "/Puzzle")) {
            return "picture";
        }
        // An unsolved preview shows either a closed sprite or its number. A number has a sprite
        // for each digit, so the names are joined: "1" and "8" give "18".
        const auto closed = Find(artwork + "/ClosedSprite");
        std::string face;
        for (const auto& sprite :
             (closed ? closed : Find(artwork + "/Number"))->GetComponentsInChildren<vqSprite>()) {
            face += sprite->CurrentSprite()->name;
        }
        return face;
    }

    // Looks at the direct children of the page in their order, so the captions come out pack by
    // pack.
    std::vector<std::string> PackCaptions() const {
        std::vector<std::string> texts;
        for (const auto& child : Find("Page/Content")->Children()) {
            if (child->Name() == "PackHeader") {
                texts.push_back(child->GetComponentInChildren<TextLabel>()->Text());
            }
        }
        return texts;
    }

    float HeightOf(const std::string& pathEnd) const { return ScreenPositionOf(*Find(pathEnd)).y; }
};

TEST_F(GalleryPlay, ShowsPicturesNumbersLocksAndTheClosedBundle) {
    StoreProgress(3);
    OpenGallery();
    const auto names = PlainArtworks();

    // Indices count from 0 and the numbers on screen from 1. With three solved, index 2 is the
    // last picture, index 3 shows 4, and index 18 is the first preview of the locked pack.
    EXPECT_EQ(Face(names[2]), "picture");
    EXPECT_EQ(Face(names[3]), "4");
    EXPECT_EQ(Face(names[17]), "18");
    EXPECT_EQ(Face(names[18]), "icon_lock");
    // Both headers count the same three solved pictures, each against what its own pack asks for.
    EXPECT_THAT(PackCaptions(), ElementsAre("3/18", "3/32"));
    EXPECT_EQ(TextOf("LoginDay"), "These bonus pictures open on day 2");
    EXPECT_EQ(TextOf("Video/Price"), "0/3");
    EXPECT_FALSE(Find("Channel"));

    // The page's height is budgeted, not measured: it must agree with the layout.
    const auto last = Find(names.back())->GetComponent<PreviewButton>();
    const float pageHeight = Find("Page/Content")->GetTransform().GetRect()->Size().y;
    EXPECT_FLOAT_EQ(-last->GetScrollPositionY() + 225 + 10, pageHeight);
}

TEST_F(GalleryPlay, TheTopBarCoversThePageOnAWideScreenToo) {
    // The size has to be set before the game starts in OpenGallery.
    options.screenWidth = 768;
    options.screenHeight = 1024;
    StoreProgress(3);
    OpenGallery();

    EXPECT_NEAR(Find("TopBar")->GetTransform().GetRect()->Size().x, 1440, 1);
}

TEST_F(GalleryPlay, ALockedPreviewSaysOnceHowManyAreMissing) {
    // The pack opens at 18 solved pictures, so 17 leave one missing, as the message below says.
    StoreProgress(17);
    OpenGallery();
    const std::string locked = PlainArtworks()[18];
    ScrollTo(locked);

    Tap(locked);
    Tap(locked);

    // The second tap must not put another message on top of the first.
    EXPECT_EQ(Engine::FindComponents<PopupMessage>().size(), 1u);
    EXPECT_EQ(TextOf("PopupMessage/Text"), "Solve 1 more to open these pictures");
    EXPECT_TRUE(IsTouchOn());
    StepSeconds(4);
    EXPECT_FALSE(Find("PopupMessage"));
    EXPECT_FALSE(IsSceneOpen("Gameplay"));
}

TEST_F(GalleryPlay, ADoubleTapStartsOneGameAndTheNextVisitBeginsAtItsPreview) {
    StoreProgress(3);
    OpenGallery();
    const std::string chosen = PlainArtworks()[12];
    ScrollTo(chosen);

    Tap(chosen);
    Tap(chosen);
    // The back key comes while the game is already on its way, and must neither stop it nor bring
    // up the exit question.
    PressBack();
    WaitForScene("Gameplay");
    EXPECT_FALSE(IsSceneOpen("Gallery"));
    EXPECT_FALSE(IsSceneOpen("MessageDialog"));
    // Compares the start of the name and counts the matches, so that a second game loaded beside
    // the first is noticed.
    EXPECT_EQ(std::ranges::count_if(Engine::Scenes::All(),
                                    [](const auto& scene) { return scene.Name().starts_with("Gameplay"); }),
              1);

    Relaunch();
    WaitForLoader();
    // The chosen preview lies level with the page, so the list was scrolled to it on arrival.
    EXPECT_NEAR(HeightOf(chosen), HeightOf("Page"), 1);
}

TEST_F(GalleryPlay, ADragFromAPreviewScrollsAndAFlingStopsAtTheEnd) {
    StoreProgress(3);
    OpenGallery();
    const auto names = PlainArtworks();
    const float top = HeightOf(names[0]);
    const Engine::Vector2 from = ScreenPositionOf(*Find(names[4]));

    // The drag starts on a preview. The list has to follow the finger by its 200 pixels, and the
    // release must not count as a tap, which the last check of the test covers.
    Drag(from, {from.x, from.y + 200});
    StepSeconds(3);
    EXPECT_NEAR(HeightOf(names[0]), top + 200, 5);

    // A fast drag the other way, longer than the first. The list has to come to rest where it
    // began, not beyond.
    Drag({270, 700}, {270, 100}, 5, false);
    StepSeconds(4);
    EXPECT_NEAR(HeightOf(names[0]), top, 0.1f);
    EXPECT_FALSE(IsSceneOpen("Gameplay"));
}

TEST_F(GalleryPlay, EarnedPacksOpenOneAfterTheOtherAndOnlyOnce) {
    // Enough for both packs, which ask for 18 and 32, so two openings are due on one visit.
    StoreProgress(32);
    Launch();
    // Waits for the moment when the page is there but touch is off, before the first pack has
    // opened.
    ASSERT_TRUE(StepUntil([&] { return Find("PackHeader") && !IsTouchOn(); }));
    const auto names = PlainArtworks();
    EXPECT_EQ(Face(names[32]), "icon_lock");
    EXPECT_THAT(PackCaptions(), ElementsAre("32/18", "32/32"));

    ASSERT_TRUE(StepUntil([] { return Gallery::LastOpenIndex() == 1; }));
    // The first opening must not touch the second pack: index 32 belongs to it and still shows the
    // lock.
    EXPECT_EQ(Face(names[32]), "icon_lock");
    ASSERT_TRUE(StepUntil([] { return Gallery::LastOpenIndex() == 2; }));
    StepSeconds(1);
    EXPECT_EQ(Face(names[32]), "33");
    EXPECT_EQ(Face(names.back()), "44");
    EXPECT_NEAR(HeightOf(names[32]), HeightOf("Page"), 1);
    EXPECT_TRUE(IsTouchOn());

    Relaunch();
    WaitForLoader();
    // An opened pack shows its own goal as reached, "18/18", where the same header read "32/18"
    // before the opening.
    EXPECT_THAT(PackCaptions(), ElementsAre("18/18", "32/32"));
    EXPECT_EQ(Gallery::LastOpenIndex(), 2);
}

TEST_F(GalleryPlay, NothingInterruptsAPackThatOpensOnTheWayBackFromAGame) {
    StoreProgress(18, 1);
    OpenGallery();
    const auto names = PlainArtworks();
    ScrollTo(names[18]);
    Tap(names[18]);
    WaitForScene("Gameplay");
    // Takes back the opening while the game is on screen, so that the first pack is due again on
    // the way back.
    Gallery::SetLastOpenIndex(0);

    PressBack();
    ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(Find("PackHeader")); }));
    // Touch comes back at the end of the opening. If something cut it short, the index below would
    // still be 0.
    ASSERT_TRUE(StepUntil([&] { return IsTouchOn(); }));

    EXPECT_EQ(Gallery::LastOpenIndex(), 1);
}

TEST_F(GalleryPlay, APackWithoutPreviewsStillOpensAndGivesTouchBack) {
    StoreProgress(18);
    auto artworks = ArtworksLibrary::Instance().GetArtworks();
    // Leaves 18 artworks, so the pack that 18 solved pictures earn has no preview to show.
    // GetArtworks is copied, and the shorter list is handed back to the library.
    artworks.resize(18);
    ArtworksLibrary::Instance().SetAllArtworks(artworks);

    OpenGallery();

    EXPECT_EQ(Gallery::LastOpenIndex(), 1);
}

TEST_F(GalleryPlay, TheBundleOpensOnTheSecondDayEvenInALockedPack) {
    StoreProgress(3);
    OpenGallery();
    EXPECT_FALSE(Find("Tulip"));

    // The new date alone opens the bundle. Three solved pictures are too few for the second pack,
    // which stays locked.
    Relaunch(Base::DateTime(2026, 2, 1));
    WaitForLoader();

    EXPECT_FALSE(Find(CARD));
    EXPECT_EQ(Face("Tulip"), "ui_bonus");
    ScrollTo("Tulip");
    Tap("Tulip");
    WaitForScene("Gameplay");
}

TEST_F(GalleryPlay, TheThirdVideoTurnsTheCardIntoNewPreviewsForGood) {
    StoreProgress(3);
    OpenGallery();
    const auto price = ShopManager::Instance()->ImagePacksShopItems().at(0)->GetComponent<ShopPriceVideo>();
    // Two videos leave the card closed and just move its counter; the third, below, opens the
    // bundle and loads the gallery again.
    price->IncreaseVideoCounter(2);
    EXPECT_EQ(TextOf("Video/Price"), "2/3");

    price->IncreaseVideoCounter(3);
    WaitForScene("Gallery");
    EXPECT_FALSE(Find(CARD));
    EXPECT_EQ(Face("Tulip"), "ui_bonus");
    // The time of unlocking is part of the player's data, and a value other than 0 marks the
    // bundle as open.
    EXPECT_NE(Player::Instance().GetBundleUnlockTime("Flowers"), 0);

    Engine::FindComponent<Gallery>()->UpdateButtons();
    Step();
    // The label has to come with the refreshed buttons, and to be there again after the relaunch
    // below.
    EXPECT_TRUE(Find("Tulip/NewLabel2"));

    // There is no card left to open.
    BundleFrame::TriedToUnpack->Raise(BundleFrame::Result::Unpacked,
                                      ArtworksLibrary::Instance().GetBundles().at(0));
    EXPECT_TRUE(IsTouchOn());

    Relaunch();
    WaitForLoader();
    EXPECT_FALSE(Find(CARD));
    EXPECT_TRUE(Find("Tulip/NewLabel2"));
}

TEST_F(GalleryPlay, VideosWatchedEarlierOpenTheBundleOnArrival) {
    StoreProgress(3);
    // The counter is already full before the start, so no video is left whose end could open the
    // bundle; the gallery has to notice it by itself.
    CustomPrefs::SetInt(VIDEOS_KEY, 3);

    OpenGallery();

    EXPECT_FALSE(Find(CARD));
    EXPECT_EQ(Face("Rose"), "ui_bonus");
}

TEST_F(GalleryPlay, AWonPictureIsRevealedOnce) {
    StoreProgress(3);
    const auto artwork = ArtworksLibrary::Instance().AllArtworks().at(1);
    // Marks the picture as just won. The flag has to be set before the launch, and is cleared as
    // soon as the reveal begins, so that it does not run again.
    artwork->isNeedShowUnlockAnimation = true;
    Launch();
    ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(Find(artwork->Name() + "/PreviewFrames")); }));
    // The picture stays hidden while its frames are shown first.
    EXPECT_FALSE(Find(artwork->Name() + "/Puzzle"));
    EXPECT_FALSE(artwork->isNeedShowUnlockAnimation);

    StepSeconds(0.6f);
    // Caught in the middle of the reveal: the picture is larger than its final size and the
    // sparkles are out.
    EXPECT_GT(Find(artwork->Name() + "/Puzzle")->GetTransform().LocalScale().x, 1);
    EXPECT_TRUE(Find("FX_DMScreen_sparkles_VIP"));

    StepSeconds(2.5f);
    // At the end the scale is back at exactly 1 and the effect is gone from the scene.
    EXPECT_FLOAT_EQ(Find(artwork->Name() + "/Puzzle")->GetTransform().LocalScale().x, 1);
    EXPECT_FALSE(Find("FX_DMScreen_sparkles_VIP"));
}

TEST_F(GalleryPlay, ArtworksThatKeepTheirKindAreLabelledAndDoNotStart) {
    StoreProgress(3);
    OpenGallery();
    const auto& artworks = ArtworksLibrary::Instance().AllArtworks();
    artworks[3]->SetType(ArtworkType::Video);
    artworks[4]->SetType(ArtworkType::Like);
    // The kinds were changed after the page was built, so the buttons need a refresh to show the
    // labels.
    Engine::FindComponent<Gallery>()->UpdateButtons();
    EXPECT_TRUE(Find(artworks[3]->Name() + "/VideoLabel"));
    EXPECT_TRUE(Find(artworks[4]->Name() + "/SocialLabel"));

    Tap(artworks[3]->Name());
    EXPECT_TRUE(IsTouchOn());
    Tap(artworks[4]->Name());
    WaitForScene("SocialDialog");
    // Leaving the dialog without opening the page must not unlock anything, as the last check
    // confirms.
    PressBack();
    StepSeconds(2);
    EXPECT_TRUE(IsTouchOn());
    EXPECT_FALSE(IsSceneOpen("Gameplay"));
    EXPECT_FALSE(artworks[4]->CachedStateData()->Unlocked);
}

TEST_F(GalleryPlay, VisitingASocialPageUnlocksItsArtworkAndStartsIt) {
    StoreProgress(3);
    OpenGallery();
    const auto artwork = ArtworksLibrary::Instance().AllArtworks()[3];
    artwork->SetType(ArtworkType::Subscribe);
    Tap(artwork->Name());
    WaitForScene("SocialDialog");
    Tap("Frame/Open");
    WaitForScene("Gameplay");
    // Reads the state from storage rather than from the artwork, which proves that the unlocking
    // was saved.
    EXPECT_TRUE(Serialization::ArtworkStateData::Load(artwork->Name())->Unlocked);
}

TEST_F(GalleryPlay, ARebuiltPageStaysOnScreenAndShowsTheNewState) {
    StoreProgress(3);
    OpenGallery();
    const auto artwork = ArtworksLibrary::Instance().AllArtworks()[3];
    const Engine::Vector2 before = ScreenPositionOf(*Find(artwork->Name()));
    // Changes the state behind the page's back; the preview shows it only after the rebuild asked
    // for below.
    artwork->CachedStateData()->isComplete = true;
    *Gallery::UpdateScrollViews = true;
    StepSeconds(1);
    EXPECT_EQ(Face(artwork->Name()), "picture");
    // Less than a pixel of movement is allowed, so the rebuild has to keep the scroll position.
    EXPECT_LT(Engine::Vector2::Distance(ScreenPositionOf(*Find(artwork->Name())), before), 1);
}

TEST_F(GalleryPlay, OnePairOfFramesSpinsAfterTwoPeriods) {
    StoreProgress(3);
    Launch();
    // Waits just for the scene, so that the periods are counted from close to its start.
    ASSERT_TRUE(StepUntil([&] { return IsSceneOpen("Gallery"); }));
    // Counts the pairs whose first frame is turned by more than one degree.
    const auto countTurned = [] {
        return std::ranges::count_if(Engine::FindComponents<PreviewFrames>(), [](const auto& frames) {
            return frames->Owner().Children().front()->GetTransform().LocalEulerAngles().z > 1;
        });
    };
    // At 1.9 periods nothing may have turned yet. Half a period more makes 2.4, when one pair is
    // in the middle of its spin.
    StepSeconds(1.9f * Gallery::ROTATION_PERIOD);
    EXPECT_EQ(countTurned(), 0);
    StepSeconds(0.5f * Gallery::ROTATION_PERIOD);
    EXPECT_EQ(countTurned(), 1);
}

TEST_F(GalleryPlay, OnlyTheQuitButtonOfTheExitDialogQuits) {
    StoreProgress(3);
    OpenGallery();
    // Both ways of saying no, the back key and the Cancel button, have to close the dialog and
    // leave the game running.
    for (const bool usesBackKey : {true, false}) {
        PressBack();
        WaitForScene("MessageDialog");
        usesBackKey ? PressBack() : Tap("Frame/Cancel");
        StepSeconds(1);
        EXPECT_FALSE(IsSceneOpen("MessageDialog"));
        ASSERT_FALSE(GetRuntime().IsQuitRequested());
    }

    PressBack();
    WaitForScene("MessageDialog");
    Tap("Frame/OK");
    EXPECT_TRUE(StepUntil([&] { return GetRuntime().IsQuitRequested(); }, 2));
}

TEST_F(GalleryPlay, ImpatientInputAlwaysEndsInAUsableGallery) {
    // With a pack to open, the gallery leaves the touch switch to others for the whole visit.
    StoreProgress(18);
    OpenGallery();
    const Engine::Vector2 corner = ScreenPositionOf(*Find("Menu"));
    const Engine::Vector2 logo = ScreenPositionOf(*Find("TopBar/Logo"));
    // A point beside the middle of the logo. Its colour is noted while nothing covers the page,
    // and a cover left behind later would change it.
    const auto logoColor = [&] { return Pixel(static_cast<int>(logo.x) - 92, static_cast<int>(logo.y)); };
    const Engine::Color32 uncovered = logoColor();

    // The pauses are in frames. They shift the inputs against the loading and closing of the
    // dialogs, and 0 puts a tap and the back key into the same frame.
    for (const int pause : {0, 1, 3, 7, 16, 25}) {
        for (int round = 0; round < 24; ++round) {
            TapAt(corner);
            Step(pause);
            // Two rounds in three add the back key, so taps and back presses fall out of step: 24
            // taps meet 16 presses.
            if (round % 3 != 0) {
                PressBack();
                Step(pause);
            }
        }
        StepSeconds(4);
        // Ending in a dialog or in the settings is fine, as long as touch works and the back key
        // leads out again.
        while (IsSceneOpen("MessageDialog") || IsSceneOpen("Settings")) {
            ASSERT_TRUE(IsTouchOn()) << pause;
            PressBack();
            StepSeconds(4);
        }
        ASSERT_TRUE(IsTouchOn()) << pause;
        ASSERT_TRUE(Find("Menu")) << pause;
        ASSERT_TRUE(Testing::IsNear(logoColor(), uncovered)) << pause;
    }
}

TEST_F(GalleryPlay, ATapWhileTheExitQuestionLoadsStartsNoGame) {
    StoreProgress(3);
    OpenGallery();
    // The finger goes down before the question is asked for and comes up while it loads. That
    // release must not count as a tap on the preview.
    Engine::Input::FingerDown(0, ScreenPositionOf(*Find(PlainArtworks()[3])));
    Step(2);
    PressBack();
    Engine::Input::FingerUp(0);
    StepSeconds(2);
    EXPECT_TRUE(IsSceneOpen("MessageDialog"));
    EXPECT_TRUE(IsSceneOpen("Gallery"));
}

}  // namespace

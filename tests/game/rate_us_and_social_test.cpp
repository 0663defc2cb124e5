/*
 * Drives the rating dialog, the social dialog and the list of social links, then checks the
 * reported result, the addresses handed to the fake shell and the saved flags. The dialog tests
 * open over a launched gallery and gather answers in `results`; the link test works on the manager
 * directly. Both `results` and `shell->urls` keep growing, so a test that opens several dialogs
 * either empties them between rounds or expects the whole sequence.
 */
#include "game/core/content/artwork_data.h"
#include "game/screens/dialogs/rate_us_dialog.h"
#include "game/screens/dialogs/social_dialog.h"
#include "screens_test.h"

namespace {

using namespace Engine;
using Kelvary::ArtworkType;
using testing::ElementsAre;
using testing::IsEmpty;

using RateUsDialog = Testing::ScreensTest;

TEST_F(RateUsDialog, OnlyFourStarsOrMoreLeadToTheStoreAndOnlyTheFirstAnswerCounts) {
    WriteAsset("settings/RateUsSettings.json",
               R"({"type": "RateUs.RateUsSettings", "urlAndroid": "store:mosaro"})");
    const auto ads = InstallAds();
    LaunchToGallery();
    // In the second row Star4 and Rate give "rated" with one store visit, and the further Rate and
    // Later add nothing. In the third, Star2 replaces Star5, so Rate just closes.
    const struct {
        std::vector<std::string> taps;
        std::string result;
        std::size_t storeVisits;
    } cases[] = {
        {{"Star3", "Rate"}, "close", 0},           {{"Star4", "Rate", "Rate", "Later"}, "rated", 1},
        {{"Star5", "Star2", "Rate"}, "close", 0},  {{"Star5", "Later", "Rate"}, "close", 0},
        {{"RateInactive", "Dismiss"}, "close", 0}, {{}, "CANCELED", 0},
    };
    for (const auto& [taps, result, storeVisits] : cases) {
        SCOPED_TRACE(testing::PrintToString(taps));
        // The flag outlives the dialog: left over from an earlier row, it would fail the last one,
        // which expects it unset.
        CustomPrefs::DeleteKey(RateUs::RateUsService::WasGameRatedKey);
        Kelvary::RateUsDialog::Show(RecordResult());
        WaitForScene("RateUsDialog");
        EXPECT_THAT(ads->locks, ElementsAre("RateUs"));
        for (const std::string& name : taps) {
            Tap(name);
        }
        // Cancels the row without taps; after an answer it must change nothing.
        PressBack();
        WaitUntilClosed("RateUsDialog");

        EXPECT_THAT(std::exchange(results, {}), ElementsAre(result));
        EXPECT_EQ(std::exchange(shell->urls, {}).size(), storeVisits);
        EXPECT_THAT(ads->locks, IsEmpty());
        // A tapped answer sets the flag even when it is a low one or a dismissal; backing out
        // without a tap leaves it unset.
        EXPECT_EQ(RateUs::RateUsService::Instance()->WasGameRated(), !taps.empty());
    }
}

class SocialDialog : public Testing::ScreensTest {
protected:
    SocialDialog() { LaunchToGallery(); }

    void Open(ArtworkType type) {
        const auto artwork = std::make_shared<Kelvary::ArtworkData>();
        artwork->SetType(type);
        artwork->openURL = "https://example.org/mosaro";
        Kelvary::SocialDialog::Show(artwork, RecordResult());
        WaitForScene("SocialDialog");
    }
};

TEST_F(SocialDialog, ShowsTheArtworksVariantAndOpensItsPage) {
    Open(ArtworkType::Like);
    EXPECT_EQ(CountLabelsSaying("Like us"), 1);
    EXPECT_EQ(CountLabelsSaying("Follow us"), 0);
    Tap("Dismiss");
    WaitUntilClosed("SocialDialog");
    EXPECT_THAT(shell->urls, IsEmpty());

    Open(ArtworkType::Subscribe);
    EXPECT_EQ(CountLabelsSaying("Like us"), 0);
    EXPECT_EQ(CountLabelsSaying("Follow us"), 1);
    Tap("Open");
    WaitUntilClosed("SocialDialog");
    EXPECT_THAT(shell->urls, ElementsAre("https://example.org/mosaro"));
    EXPECT_THAT(results, ElementsAre("NEGATIVE", "POSITIVE"));
    EXPECT_TRUE(IsTouchOn());
}

TEST_F(SocialDialog, OfflineItUnlocksNothingAndSaysWhy) {
    Open(ArtworkType::Like);
    // The network goes away once the dialog is already open, so it has to be checked when the link
    // is opened.
    Application::SetReachability(NetworkReachability::NotReachable);
    FindComponent<Kelvary::SocialDialog>()->OpenURLAndClose();
    WaitForScene("MessageDialog");
    EXPECT_THAT(results, ElementsAre("NEGATIVE"));
    EXPECT_THAT(shell->urls, IsEmpty());
}

using SocialLinks = Testing::GameTest;

TEST_F(SocialLinks, OneVisitUsesUpAllLinksOfItsKind) {
    const auto manager = SubscribeManager::Instance();
    manager->links = {
        {SubscribeType::Like, "", "a"}, {SubscribeType::Subscribe, "", "b"}, {SubscribeType::Like, "", "c"}};
    // Visiting "a" uses up the Like kind, so "c" goes with it and "b" remains.
    manager->SetInactiveLink(manager->links[0]);
    ASSERT_EQ(manager->AvailableLinks().size(), 1u);
    EXPECT_EQ(manager->AvailableLinks()[0].internetLink, "b");
    EXPECT_TRUE(CustomPrefs::GetBool("prefix_open_link_Like"));

    manager->SetInactiveLink(manager->links[1]);
    EXPECT_FALSE(manager->IsAvailable());
}

}  // namespace

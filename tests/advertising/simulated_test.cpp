/*
 * Runs the simulated ad service on a rendered test screen and checks it from both ends: what the
 * player sees in labels and pixels, and what the calling code gets as answers, availability and
 * hide events. A test calls StartWith, waits until the module has loaded, requests an ad, lets
 * frames or seconds pass, closes it by button or key, then reads the collected answers. Time moves
 * only as frames are stepped, so the waits between calls are part of what is tested. The banner
 * layout and the timer are checked by direct calls, without starting the service.
 */
#include "advertising/simulated/editor_canvas.h"
#include "advertising/simulated/editor_service.h"
#include "advertising_test.h"
#include "engine/input/gestures.h"
#include "engine/ui/graphics.h"
#include "support/screen_test.h"

namespace {

using namespace Modules::Advertising;
using enum AdModule;
using enum AdActionResultType;
using Engine::SceneObject;
using Engine::Vector2;
using testing::ElementsAre;
using testing::IsEmpty;

// Reports its platform as supported, so that ads do appear in these tests. The test of the shipped
// state starts the base class instead and gets NotAvailable for each module.
struct SupportedService : EditorAdvertisingServiceImplementor {
    using EditorAdvertisingServiceImplementor::EditorAdvertisingServiceImplementor;
    bool IsSupportedByCurrentPlatform() const override { return true; }
};

class SimulatedAds : public Testing::AdvertisingTest<Testing::ScreenTest> {
protected:
    SimulatedAds() {
        MakeCamera();
        Make<Engine::GestureInput>();
        data->delayBetweenInterstitials = 0;
    }

    template <class Service = SupportedService>
    void StartWith(AdModule modules) {
        AdvertisingEditorSettings::Instance().supportedModules = modules;
        settings->AdServices = {std::make_shared<Service>(AdvertisingEditorSettings::Instance())};
        ASSERT_EQ(Start(), Status::Success);
        Ads().OnAdHide.Add([this](AdModule module, Result) { hidden.push_back(module); });
    }

    bool WaitForAd(AdModule module) {
        return WaitUntil([module] { return Ads().IsAdModuleByPlacementAvailable(module, "Default"); });
    }

    void TapClose() {
        // Press and release are a frame apart so that the finger is down for one whole step. The
        // three steps after the release give the close time to reach the answers.
        Engine::Input::FingerDown(0, {480, 900});
        Step();
        Engine::Input::FingerUp(0);
        Step(3);
    }

    void PressEscape() {
        Engine::Input::PressKey(Engine::Key::Escape);
        Step(3);
    }

    static std::string TextOf(const char* name) {
        return SceneObject::Find(name)->GetComponent<Engine::Text>()->GetText();
    }

    // Modules in the order in which their ads were hidden. The tests do not clear it, unlike the
    // answers, which TakeAnswers empties.
    std::vector<AdModule> hidden;
};

TEST_F(SimulatedAds, AsShippedNoAdIsShownAndEveryRequestIsAnswered) {
    StartWith<EditorAdvertisingServiceImplementor>(Banner | Interstitial | RewardedVideo);
    StepSeconds(3);
    for (const AdModule module : {Banner, Interstitial, RewardedVideo}) {
        Request(module);
        EXPECT_THAT(TakeAnswers(), ElementsAre(NotAvailable));
    }
    EXPECT_FALSE(Engine::FindComponent<AdvertisingEditorCanvas>());
    EXPECT_THAT(events->lines, IsEmpty());
}

TEST_F(SimulatedAds, AnInterstitialCanBeSkippedAfterFiveSecondsAndLoadsAgain) {
    StartWith(Interstitial);
    ASSERT_TRUE(WaitForAd(Interstitial));
    EXPECT_FALSE(Ads().IsAdModuleByPlacementAvailable(RewardedVideo, "Default"));
    // The wait above was for the placement "Default", while the label shows the placement named in
    // this request.
    Request(Interstitial, "Background");
    Step(2);
    EXPECT_EQ(TextOf("Kind") + " " + TextOf("Placement") + " " + TextOf("Timer"),
              "Interstitial Background 15");
    EXPECT_TRUE(Testing::IsNear(Pixel(270, 200), {0x1B, 0x20, 0x33, 255}));

    // The two taps lie on either side of the five-second mark: the first comes soon after 4.7
    // seconds and gets no answer, the second 0.3 seconds later and gets Skip.
    StepSeconds(4.7f);
    TapClose();
    EXPECT_THAT(answers, IsEmpty());
    StepSeconds(0.3f);
    TapClose();
    EXPECT_THAT(answers, ElementsAre(Skip));
    EXPECT_TRUE(Testing::IsNear(Pixel(270, 200), {0, 0, 0, 255}));

    // The next ad needs about two seconds to load after the close: it is still missing after 1.8
    // seconds and there after 2.1.
    StepSeconds(1.8f);
    EXPECT_FALSE(Ads().IsAdModuleByPlacementAvailable(Interstitial, "Default"));
    StepSeconds(0.3f);
    EXPECT_TRUE(Ads().IsAdModuleByPlacementAvailable(Interstitial, "Default"));
}

TEST_F(SimulatedAds, TheHotKeyClosesOnlyAnAdThatIsUpAndLeavesTheButtonWorking) {
    StartWith(RewardedVideo);
    ASSERT_TRUE(WaitForAd(RewardedVideo));
    Request(RewardedVideo);
    Step(2);
    PressEscape();
    // The ad is already gone at this second press, which must add neither an answer nor a hide
    // event.
    PressEscape();
    EXPECT_THAT(TakeAnswers(), ElementsAre(Success));
    EXPECT_THAT(hidden, ElementsAre(RewardedVideo));

    // The same tap gives Skip at 3 seconds and Success at 15.1. Both rounds follow a close by key,
    // so a button left dead by that close would show here.
    for (const auto& [seconds, result] : {std::pair(3.0f, Skip), std::pair(15.1f, Success)}) {
        ASSERT_TRUE(WaitForAd(RewardedVideo));
        Request(RewardedVideo);
        StepSeconds(seconds);
        TapClose();
        EXPECT_THAT(TakeAnswers(), ElementsAre(result));
    }
}

// A full-screen ad covers the game, so no screen beneath it may go back on the key that closes it.
TEST_F(SimulatedAds, AFullScreenAdTakesTheBackKeyForItself) {
    StartWith(RewardedVideo);
    ASSERT_TRUE(WaitForAd(RewardedVideo));
    // The order matters: the key press of the first round closes the ad, which leaves the second
    // round with none up.
    for (const bool isAdUp : {true, false}) {
        if (isAdUp) {
            Request(RewardedVideo);
            Step(2);
        }
        Engine::Input::PressKey(Engine::Key::Escape);
        Step();
        EXPECT_EQ(Engine::Input::WasBackPressed(), !isAdUp) << (isAdUp ? "with the ad up" : "with no ad up");
        Step(2);
    }
    EXPECT_THAT(TakeAnswers(), ElementsAre(Success));
}

TEST_F(SimulatedAds, ALoadedBannerShowsItselfOnAnOverlayThatIsRemadeWhenGone) {
    StartWith(Banner);
    const auto isBannerUp = [] { return static_cast<bool>(SceneObject::Find("Banner")); };
    ASSERT_TRUE(WaitUntil(isBannerUp));
    EXPECT_EQ(TextOf("Caption"), "BANNER: Default");
    // The two points lie four pixels apart in each direction across the banner's corner, one
    // inside and one outside, and so pin down its edge.
    EXPECT_TRUE(Testing::IsNear(Pixel(112, 46), {0x39, 0x42, 0x5F, 255}));
    EXPECT_TRUE(Testing::IsNear(Pixel(108, 42), {0, 0, 0, 255}));

    Step(2);
    Ads().TryHideAdByModule(Banner);
    EXPECT_FALSE(isBannerUp());
    // The overlay itself is destroyed here, so the next banner cannot reuse it. That banner has to
    // come within 2.1 seconds and without a request.
    Engine::DestroyNow(SceneObject::Find("AdvertisingEditorCanvas"));
    Step();
    EXPECT_THAT(hidden, ElementsAre(Banner));
    EXPECT_TRUE(StepUntil(isBannerUp, 2.1f));
}

TEST_F(SimulatedAds, ABannerKeepsClearOfTheNotchAndTheHomeButton) {
    using enum BannerPosition;
    // A shift points from its anchor into the screen: y is negative at the top and positive at the
    // bottom, and x leads from a corner towards the middle.
    const struct {
        BannerPosition position;
        Vector2 anchor, shift;
    } cases[] = {{Top, {0.5f, 1}, {0, -138}},      {Bottom, {0.5f, 0}, {0, 119}},
                 {TopLeft, {0, 1}, {480, -138}},   {TopRight, {1, 1}, {-480, -138}},
                 {BottomLeft, {0, 0}, {480, 119}}, {BottomRight, {1, 0}, {-480, 119}}};
    CustomBannerSettings banner;
    for (const auto& [position, anchor, shift] : cases) {
        banner.position = position;
        const BannerViewSettings layout = BannerView::GetBannerSettings(banner);
        EXPECT_EQ(layout.anchor, anchor) << static_cast<int>(position);
        EXPECT_EQ(layout.positionShift, shift) << static_cast<int>(position);
    }
    using Orientation = Engine::ScreenOrientation;
    // The loop leaves the position at BottomRight, so these three shifts are those of a banner in
    // that corner.
    EXPECT_EQ(BannerView::GetNotchAreaSizeShift(banner, Orientation::PortraitUpsideDown), Vector2(0, 63));
    EXPECT_EQ(BannerView::GetNotchAreaSizeShift(banner, Orientation::LandscapeLeft), Vector2(-63, 0));
    EXPECT_EQ(BannerView::GetNotchAreaSizeShift(banner, Orientation::LandscapeRight), Vector2(0, 0));
}

TEST_F(SimulatedAds, ABannerIsScaledByAWholeNumberForItsDensity) {
    // A custom density of 400 doubles 728x90 to 1456x180. The SamsungS8 row also carries a custom
    // value, 160, yet gives 4, and a custom value of 0 still gives a usable 3.
    const struct {
        DeviceDPI device;
        int customDpi;
        float multiplier;
    } cases[] = {{DeviceDPI::SamsungS8, 160, 4},
                 {DeviceDPI::Custom, 0, 3},
                 {DeviceDPI::Custom, 400, 2},
                 {DeviceDPI::None, 560, 4}};
    CustomBannerSettings banner;
    banner.sizeType = BannerSizeType::BannerType_728x90;
    for (const auto& [device, customDpi, multiplier] : cases) {
        banner.currentDeviceDPI = device;
        banner.customDeviceDPI = customDpi;
        EXPECT_EQ(BannerView::GetBannerSettings(banner).size, Vector2(728, 90) * multiplier) << customDpi;
    }
}

TEST(SimpleTimer, FiresOnceAlsoWhenItLandsExactlyOnZero) {
    int calls = 0;
    SimpleTimer timer(1, [&] { ++calls; });
    timer.CustomUpdate(0.5f);
    EXPECT_EQ(calls, 0);
    // Halves add up exactly in floating point, so this update lands on zero itself. The one after
    // it must not fire again.
    timer.CustomUpdate(0.5f);
    timer.CustomUpdate(0.5f);
    EXPECT_EQ(calls, 1);
    // A reset to zero fires inside the call, without waiting for an update.
    timer.ResetTimer(0, [&] { ++calls; });
    EXPECT_EQ(calls, 2);
}

}  // namespace

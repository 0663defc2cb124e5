/*
 * Drives the ad side of the plugin with scripted SDK messages and checks which calls it makes in
 * return. A test sends a configuration naming positions, priorities and intervals, reports what
 * became of each fetch or show, and steps time for the retries and time-outs. The expected calls
 * are those since the previous check, in order, so each check also proves that nothing else was
 * sent in between.
 */
#include "base/value.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "partner_sdk/ads/vantor_sdk_ad.h"
#include "scripted_sdk.h"

namespace {

using Base::Value;
using testing::ElementsAre;

constexpr int REWARD = 1;
constexpr int BANNER = 2;
constexpr int INTERSTITIAL = 3;
constexpr int NATIVE = 4;

struct Position {
    std::string id;
    int type;
    int subType = 1;
};

class Ads : public PluginTest {
protected:
    // Every test starts logged in, and the calls of the login itself do not show up in the first
    // check.
    Ads() { LogIn(); }

    /// An answer whose one period is just this second.
    static Value Configuration(const std::vector<Position>& positions, const char* priorities = "[]",
                               const char* intervals = "[]") {
        Value byId = Value::Object();
        for (const auto& [id, type, subType] : positions) {
            // The type goes in as a number but the sub-type as text, and the whole map is embedded
            // below as JSON text rather than as an object.
            byId.Set(id,
                     Value::Object(
                         {{"ad_type", type}, {"channel_ad", "unit"}, {"sub_type", std::to_string(subType)}}));
        }
        const std::int64_t now = Engine::Time::UnixSeconds();
        // Start and end are the same second and the period still counts as running in it, so an
        // answer has to be sent before time is stepped.
        const Value period =
            Value::Object({{"start_time", now}, {"end_time", now}, {"ad_position", ToJson(byId)}});
        return Value::Object({{"message", "success"},
                              {"data", Value::Array({period})},
                              {"priority_configs", Base::ParseJson(priorities)},
                              {"interval_configs", Base::ParseJson(intervals)}});
    }

    void Configure(const Value& answer) { Send("load_ad_config_success", ToJson(answer)); }

    // Extra fields in `more` need their own leading comma, as they are put right behind the
    // status.
    void Report(const char* type, const char* id, const char* status, const char* more = "") {
        Send("adStatus", Base::Format(R"({{"ad_type":"{0}","ad_position_id":"{1}","ad_status":"{2}"{3}}})",
                                      type, id, status, more));
    }

    // The expected text of a fetch call: "Inter" and "a" give fetchInterAd("a","unit"), with the
    // unit that Configuration puts into each position.
    static std::string Fetch(const char* kind, const char* id) {
        return Base::Format(R"(fetch{0}Ad("{1}","unit"))", kind, id);
    }
};

// Type 5 and sub-type 0 are dropped. For r2 the first matching priority, 3, holds and not the
// later 9; positions without one get the largest int. The list keeps the answer's order, but the
// fetch takes the lower number first, so r2 goes before r1.
TEST_F(Ads, TheConfigurationSetsPositionsPrioritiesAndIntervals) {
    Configure(Configuration(
        {{"r1", REWARD, 1},
         {"r2", REWARD, 2},
         {"bad", 5},
         {"worse", BANNER, 0},
         {"n", NATIVE},
         {"b", BANNER}},
        R"([{"ad_type":1,"priority":[{"sub_type":1,"sort":5},{"sub_type":2,"sort":3},{"sub_type":2,"sort":9}]}])"));
    std::vector<std::string> listed;
    for (const auto& position : VantorSDKAD::Instance()->VantorADPositions) {
        listed.push_back(Base::Format("{0} {1}", position->AdPositionId(), position->Sort()));
    }
    EXPECT_THAT(listed, ElementsAre("r1 5", "r2 3", "n 2147483647", "b 2147483647"));
    EXPECT_SDK_CALLS(Fetch("Banner", "b"), Fetch("Reward", "r2"));
}

// The step moves the clock past the period's only second. The answer still counts as a success,
// just with nothing in it to show.
TEST_F(Ads, APeriodThatHasEndedGivesNothingToFetch) {
    const Value answer = Configuration({{"b", BANNER}});
    StepSeconds(1);
    Configure(answer);
    EXPECT_TRUE(VantorSDKAD::Instance()->Sucess());
    EXPECT_FALSE(VantorADBannerLogic::Instance()->ShowAd());
    EXPECT_ANY_THROW(VantorADBannerLogic::Instance()->isShowAd(true));
    EXPECT_SDK_CALLS();
}

// Each of the five answers is faulty in its own way; the third only by the capital S in its
// message. Each leads to a new request after about 60 seconds. The failure after the loop is the
// sixth and gets none.
TEST_F(Ads, FailuresAreRetriedFiveTimes) {
    for (const char* answer : {"", "{", R"({"message":"Success","data":[{}],"priority_configs":[]})",
                               R"({"message":"success","data":[],"priority_configs":[]})",
                               R"({"message":"success","data":[{}]})"}) {
        Send("load_ad_config_success", answer);
        StepSeconds(59);
        EXPECT_SDK_CALLS();
        StepSeconds(2);
        EXPECT_SDK_CALLS(R"(initAd("1"))") << answer;
    }
    Send("load_ad_config_fail");
    StepSeconds(61);
    EXPECT_SDK_CALLS();
}

TEST_F(Ads, AFailedAnswersPositionsAreNotListedTwice) {
    // The null priorities make the answer fail although its position is good; the second answer
    // must still leave one entry.
    Configure(Configuration({{"i", INTERSTITIAL}}, "null"));
    EXPECT_FALSE(VantorSDKAD::Instance()->Sucess());
    Configure(Configuration({{"i", INTERSTITIAL}}));
    EXPECT_EQ(VantorSDKAD::Instance()->VantorADPositions.size(), 1u);
}

TEST_F(Ads, AFailedOrSilentFetchMovesOnAndIntervalsHold) {
    // "b" inherits the interval before its unreadable one, and the larger of the two for "a" wins.
    Configure(Configuration({{"a", INTERSTITIAL}, {"b", INTERSTITIAL}}, "[]",
                            R"([{"ad_position":"a","interval":"150"},{"ad_position":"b","interval":"?"},
                                {"ad_position":"a","interval":"1"}])"));
    // The failure of a moves on to b at once, without waiting for the next pass.
    Report("interstitial", "a", "adFetchFail");
    EXPECT_SDK_CALLS(Fetch("Inter", "a"), Fetch("Inter", "b"));

    // The time-out at 60 s and the pass at 120 s both find nothing allowed.
    StepSeconds(179);
    EXPECT_SDK_CALLS();
    // By now 181 seconds have gone by, so the pass at 180 is the first one beyond the interval of
    // 150, and it begins with a again.
    StepSeconds(2);
    EXPECT_SDK_CALLS(Fetch("Inter", "a"));
}

TEST_F(Ads, ARewardCountsOnlyForTheAdThatWasWatched) {
    // An interval of 0 lets the second round fetch the same position again without any time being
    // stepped.
    Configure(Configuration({{"r", REWARD}}, "[]", R"([{"ad_position":"r","interval":0}])"));
    const auto reward = VantorADRewardLogic::Instance();
    std::vector<bool> watched;
    reward->SetAdFinshResult([&](bool isComplete, const std::string&) { watched.push_back(isComplete); });
    // The first close says that the ad was watched to the end. The second leaves the field out,
    // which counts as not watched.
    for (const char* closing : {R"(,"is_complete":true)", ""}) {
        EXPECT_FALSE(reward->ShowAd());
        Report("reward", "r", "adFetchSuccess");
        EXPECT_TRUE(reward->IsADReady());
        EXPECT_TRUE(reward->ShowAd());
        Report("reward", "r", "adShowSuccess");
        // While an ad is on screen another show is refused.
        EXPECT_FALSE(reward->ShowAd());
        EXPECT_SDK_CALLS(Fetch("Reward", "r"), R"(showRewardAd("r"))");
        Report("reward", "r", "adClose", closing);
    }
    EXPECT_THAT(watched, ElementsAre(true, false));
}

TEST_F(Ads, AFailedShowStartsTwoPasses) {
    Configure(Configuration({{"a", INTERSTITIAL}, {"b", INTERSTITIAL}}, "[]",
                            R"([{"ad_position":"a","interval":0}])"));
    Report("interstitial", "a", "adFetchSuccess");
    VantorADInterstitialLogic::Instance()->ShowAd();
    Report("interstitial", "a", "adShowFail");
    // After the failed show both positions are fetched: a again, as its interval is 0, and b as
    // well.
    EXPECT_SDK_CALLS(Fetch("Inter", "a"), R"(showInterAd("a"))", Fetch("Inter", "a"), Fetch("Inter", "b"));
}

TEST_F(Ads, StrayMessagesChangeNothingButTheirOwnPosition) {
    Configure(Configuration({{"a", REWARD}, {"b", REWARD}}));
    const auto reward = VantorADRewardLogic::Instance();
    // Drops the fetches that the configuration caused, so that the last check sees only what
    // follows.
    sdk->TakeCalls();
    for (const char* text : {"", "[", "[1]", "{}", R"({"ad_type":99})"}) {
        Send("adStatus", text);
    }
    Send("unheardOf");
    Report("Reward", "a", "adFetchFail");
    Report("reward", "unknown", "adFetchFail");
    Report("reward", "a", "adFetchFail", R"(,"ad_view_config":"{")");
    Report("reward", "b", "adFetchSuccess");
    // Nothing so far has moved the state on: neither the malformed messages, the type with a
    // capital letter, the unknown position and the unreadable view config, nor the success of b.
    EXPECT_EQ(reward->VNADStateEnum, VNADStateEnum::adFetch);

    // Type and status may also come as numbers. After this report the show goes through and takes
    // b, whose fetch succeeded.
    Report("1", "a", "3");
    EXPECT_TRUE(reward->ShowAd());
    EXPECT_SDK_CALLS(R"(showRewardAd("b"))");
}

TEST_F(Ads, AWantedBannerIsShownAndReplaced) {
    const auto banner = VantorADBannerLogic::Instance();
    banner->SetAdEnable(true);
    Configure(Configuration({{"b", BANNER}}, "[]", R"([{"ad_position":"b","interval":5}])"));
    Report("banner", "b", "adFetchSuccess");
    EXPECT_SDK_CALLS(Fetch("Banner", "b")) << "a wish before the configuration is lost";

    // Wishing twice still gives a single show call.
    banner->SetAdEnable(true);
    banner->SetAdEnable(true);
    Report("banner", "b", "adShowSuccess");
    // The interval of 5 has passed, but the banner is not replaced until between 9 and 11 seconds.
    StepSeconds(9);
    EXPECT_SDK_CALLS(R"(showBannerAd(2,"b"))");

    StepSeconds(2);
    // The new place applies to the replacement, which is sent with 8 where the first had 2. It
    // shows without another wish, since the first one still holds.
    banner->SetBannerLocation(VNBannerLocationEnum::MiddleDown);
    Report("banner", "b", "adFetchSuccess");
    banner->SetAdEnable(false);
    EXPECT_SDK_CALLS(R"(isShowBannerAd(false,"b"))", Fetch("Banner", "b"), R"(showBannerAd(8,"b"))",
                     R"(isShowBannerAd(false,"b"))");
}

TEST_F(Ads, AMissingBannerIsTriedAgainAndAClosedOneNeverFinishes) {
    Configure(Configuration({{"b", BANNER}}));
    const auto banner = VantorADBannerLogic::Instance();
    std::vector<bool> shown;
    banner->SetAdBannerEnableCallBack([&](bool isShown, const std::string&) { shown.push_back(isShown); });
    banner->SetAdFinshResult([](bool, const std::string&) { FAIL(); });
    // Nothing is ready yet, and the fetch that then succeeds does not show the banner by itself.
    // The wish is tried again between 29 and 31 seconds.
    banner->SetAdEnable(true);
    Report("banner", "b", "adFetchSuccess");
    StepSeconds(29);
    EXPECT_SDK_CALLS(Fetch("Banner", "b"));
    StepSeconds(2);
    EXPECT_SDK_CALLS(R"(showBannerAd(2,"b"))");

    Report("banner", "b", "adShowSuccess");
    Report("banner", "b", "adClose");
    // Closing is told to the enable callback only. The finish callback stays silent, and the state
    // remains at the successful show.
    EXPECT_THAT(shown, ElementsAre(true, false));
    EXPECT_EQ(banner->VNADStateEnum, VNADStateEnum::adShowSuccess);
}

TEST_F(Ads, TheFirstSampleScreenShowsAReadyAd) {
    const std::string sample = R"({"components": [
        {"type": "Engine.Button"}, {"type": "VNSDKDemo", "nativeButton": "."}]})";
    const auto first = Build(sample)->GetComponent<Engine::Button>();
    const auto second = Build(sample)->GetComponent<Engine::Button>();
    Configure(Configuration({{"i", INTERSTITIAL}}));
    first->Clicked.Raise();
    Report("interstitial", "i", "adFetchSuccess");
    // An ad is ready now, yet the click on the second screen brings no call; the next click on the
    // first one does.
    second->Clicked.Raise();
    EXPECT_SDK_CALLS(Fetch("Inter", "i"));

    first->Clicked.Raise();
    EXPECT_SDK_CALLS(R"(showInterAd("i"))");
    Report("interstitial", "i", "adClose");
    // Closing the ad also clears the finish callback that the sample had set.
    EXPECT_FALSE(VantorADInterstitialLogic::Instance()->OnAdFinshResult);
}

}  // namespace

/*
 * Checks the bridge to the SDK and the services built on it: login, configuration, events, error
 * forwarding and screenshots. Messages are sent in as the SDK would send them, and a scripted SDK
 * records the outgoing calls as text and supplies chosen results. Most tests depend on the login,
 * because the first successful one reads the configuration that the other services need. Where a
 * test causes errors on purpose, it takes them from the log itself.
 */
#include "base/date_time.h"
#include "base/errors.h"
#include "base/files.h"
#include "engine/core/prefs.h"
#include "engine/core/time.h"
#include "partner_sdk/analytics/vantor_big_query.h"
#include "partner_sdk/analytics/vantor_sdk_event.h"
#include "partner_sdk/bridge/vnsdk.h"
#include "partner_sdk/vantor_sdk_init.h"
#include "partner_sdk/vantor_sdk_util.h"
#include "scripted_sdk.h"
#include "support/screen_test.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::SizeIs;
using testing::StartsWith;

using UnboundBridge = Testing::EngineTest;

// No SDK is installed here. Two of the four messages reach the login listener, and the exit
// listener is not heard, which gives "xx". Queries answer with empty values instead of failing.
TEST_F(UnboundBridge, AnswersEmptyAndStillStoresListeners) {
    VNSDK& bridge = VNSDK::Instance();
    std::string heard;
    bridge.Init();
    bridge.SetListener([&](const std::string& text) { heard += text; }, {}, {});
    bridge.setExitWindowListen([&](const std::string&) { heard += "exit"; });
    for (const char* message : {"loginSuccess", "onLoginSuccess", "isExitWindow", "pushToken"}) {
        Engine::PostMessage("VNSdk", message, "x");
    }
    Step();
    EXPECT_EQ(heard, "xx");
    EXPECT_EQ(bridge.getConfigKeys(), "");
    EXPECT_FALSE(bridge.checkCanLogout());
}

TEST_F(PluginTest, OperationsKeepTheirArgumentsOrderAndKinds) {
    EXPECT_SDK_CALLS("setLoginListener()");
    VNSDK& bridge = VNSDK::Instance();
    // The last argument does not reach the SDK, and the call arrives there under the name login.
    bridge.appLogin(1, "r", 2, 3, 4, "unsent");
    bridge.screenshot(std::nullopt);
    bridge.startVibrate(5);
    bridge.jumpPhotoAlbum(true, 6);
    bridge.share(7, "a", "b", "c", "d", "e", "f", "g", {});
    bridge.SetShareListener({}, {}, {});
    // This operation and the next make no call at all, so the list below ends with the share
    // listener.
    bridge.SetIsFirstRun({});
    bridge.closeBannerAd();
    // The text shows the kinds too: a missing string is null, and the vibration time is a long,
    // marked by L.
    EXPECT_SDK_CALLS(R"(login(1,"r",2,3,4))", "getCaptureCompleted(null)", "startVibrate(5L)",
                     "jumpPhotoAlbum(true,6)", R"(share(7,"a","b","c","d","e","f","g"))",
                     "setOnShareListener()");
    sdk->results["getEnginePlayerViewHeight"] = 960;
    EXPECT_EQ(bridge.getEnginePlayerViewHeight(), 960);
}

TEST_F(PluginTest, EachAnswerReachesTheListenerOfItsRequest) {
    std::vector<std::string> heard;
    std::vector<std::string> messages;
    // Each message carries its own name, which only a listener for that name notes.
    const auto on = [&](const std::string& names) -> VNSDK::Listener {
        // One listener may serve several messages, with their names parted by spaces. It keeps its
        // own copy of the list, as it is called after this function has returned.
        const std::vector<std::string> own = Base::Split(names, ' ');
        messages.insert(messages.end(), own.begin(), own.end());
        return [&heard, own](const std::string& text) {
            heard.push_back(std::ranges::count(own, text) > 0 ? text : "misrouted " + text);
        };
    };
    VNSDK& bridge = VNSDK::Instance();
    bridge.SetShareListener(on("shareSuccess"), on("shareCancel"), on("shareError"));
    bridge.share(0, {}, {}, {}, {}, {}, {}, {}, on("ENGINE_SHARE_CALLBACK"));
    bridge.setLoaderListener(on("loaderSuccess"), on("loaderFail"));
    bridge.getFriendList(on("getFriendsList"));
    bridge.setSensorListener(on("gravityMsg"), on("gyroscopeMsg"));
    bridge.initMap(on("locationMsg"));
    bridge.setPhotoAlbumListener(on("photoAlbumSuccess photoAlbumError"));
    bridge.setPushListener(on("pushMsg pushToken pushErrorMsg"));
    bridge.SetIsFirstRun(on("is_first_run"));
    bridge.getHotUpdateConfig(1, on("getHotUpdateConfigCallback"));
    // Both kinds of request share one listener, so the later one takes this one's place.
    bridge.isRealNameVerify([](const std::string&) { FAIL() << "replaced"; });
    bridge.isRealNameVerifyUseCache(on("verifyResultCallback"));
    bridge.startVerifyActivity(on("startVerifyActivityCallback"), on("startVerifyActivityFailed"));
    bridge.idCardVerification({}, {}, on("verifyIDCardCallback"), on("verifyIDCardFailed"));
    bridge.setRemainingTimeListener(on("remainingTimeCallback"));
    bridge.setRealNameSuccessListener(on("realNameResultCallback"));
    bridge.getABTestVersion(on("getABTestVersionCallBack"));
    bridge.requestPermission({}, on("permissionRequestResult"));
    // Sent in the order in which the listeners were made. Equal lists therefore mean that each
    // message was heard exactly once and by the right listener.
    for (const std::string& message : messages) {
        Send(message, message);
    }
    EXPECT_EQ(heard, messages);
}

TEST_F(PluginTest, TheExitWindowQuitsEvenBeforeTheLogin) {
    Send("isExitWindow");
    EXPECT_TRUE(GetRuntime().IsQuitRequested());
}

TEST_F(PluginTest, StartsOnceUnderOnePersistentRoot) {
    // The plugin has already started, so a second start must add no component to the list below.
    VantorPlugin::Instance().Init();
    std::vector<std::string> paths;
    for (const auto& component : Engine::FindComponents<VantorBehaviour>()) {
        paths.push_back(component->Owner().Path());
    }
    EXPECT_THAT(
        paths,
        ElementsAre("VantorSDKInit", "VantorSDKInit/VantorSDKUtil", "VantorSDKInit/VantorSDKAD",
                    "VantorSDKInit/VantorSDKAD/VantorADBannerLogic",
                    "VantorSDKInit/VantorSDKAD/VantorADRewardLogic",
                    "VantorSDKInit/VantorSDKAD/VantorADInterstitialLogic", "VantorSDKInit/VantorSDKEvent"));
}

TEST_F(PluginTest, TheLoginFollowsEachReportAndPreparesOnce) {
    const auto login = VantorSDKInit::Instance();
    int configurationsRead = 0;
    VantorSDKUtil::Instance()->AddVantorConfigDataAction([&] { ++configurationsRead; });
    sdk->TakeCalls();

    // The number 7 is stored as text, and the user id, which is left out, stays without a value.
    Send("onLoginSuccess", R"({"open_id": 7})");
    EXPECT_SDK_CALLS(R"(initAd("1"))", "getConfigKeys()", R"(initAliyunParameter("","",""))");
    EXPECT_EQ(login->Open_id, "7");
    EXPECT_EQ(login->User_id, std::nullopt);

    // Unlike logoutSuccess below, this report does not end the login.
    Send("onLogoutSuccess");
    EXPECT_TRUE(login->Sucess());
    for (const char* report : {"logoutSuccess", "loginError"}) {
        Send(report);
        EXPECT_FALSE(login->Sucess());
        // A success whose text cannot be read still logs in, and the earlier id is kept.
        Send("loginSuccess", "not JSON");
        EXPECT_TRUE(login->Sucess());
        EXPECT_SDK_CALLS("showLogin()");
    }
    EXPECT_EQ(login->Open_id, "7");
    // Three logins came through, but the preparation ran only for the first.
    EXPECT_EQ(configurationsRead, 1);
}

TEST_F(PluginTest, OnlyOneChannelHasALeisureEntry) {
    // Does nothing before the login; the call in the list comes from the plugin's start.
    VantorSDKUtil::Instance()->OppoLeisure();
    EXPECT_SDK_CALLS("setLoginListener()");
    LogIn();
    VantorSDKUtil::Instance()->OppoLeisure();
    EXPECT_SDK_CALLS("oppoLeisure()");
}

TEST_F(PluginTest, AnEventBecomesOneRecord) {
    const auto events = VantorSDKEvent::Instance();
    events->VNSendEvent("early", {});
    EXPECT_SDK_CALLS("setLoginListener()");

    LogIn();
    // The second report does not change the record, which still carries the id o1 from the first
    // login.
    Send("onLoginSuccess", R"({"open_id":"later"})");
    events->VNSendEvent("first", {{"stale", "x"}});
    Engine::Time::SetWallClock(Base::DateTime(2026, 3, 4, 12, 6, 7, Base::DateTimeKind::Utc));
    // The caller cannot override the registration time, a value that is missing becomes null, and
    // nothing from the event before is carried over.
    events->VNSendEvent("win", {{"level", "3"}, {"regtime", "forged"}, {"mode", std::nullopt}});
    EXPECT_THAT(sdk->TakeCalls().back(), StartsWith(R"(sendAliyun("","app-1001","win","app-1001",)"));

    // The date is local but the time of day in the record is UTC, so the date is worked out here
    // to suit whatever zone the test runs in.
    const std::string localDate = Engine::Time::Now().ToString("yyyy-MM-dd");
    EXPECT_EQ(std::get<std::string>(sdk->lastArguments.back()), R"({
  "app_id": 1001,
  "distributor_id": 3,
  "platform_id": 6,
  "channel_id": 2,
  "event_id": 0,
  "event_date": ")" + localDate + R"(",
  "event_time": "2026-03-04 12:06:07",
  "open_id": "o1",
  "server_id": "",
  "role_id": "",
  "role_name": "",
  "role_level": 0,
  "log_data": "{\n  \"evnet_id\": \"win\",\n  \"regtime\": \"1769860800\",\n  \"app_version\": null,\n  \"level\": \"3\",\n  \"mode\": null\n}",
  "is_test": 0
})");
}

TEST_F(PluginTest, ABadConfigurationStopsTheAnalyticsButNotTheGame) {
    // The id is not a number, so the configuration is refused as a whole: events are not sent and
    // the first-run mark is not written. The login itself still counts.
    sdk->results["getConfigKeys"] = R"({"app_id":"abc"})";
    LogIn();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("app_id")));
    VantorSDKEvent::Instance()->VNSendEvent("win", {});
    EXPECT_SDK_CALLS();
    EXPECT_TRUE(VantorSDKInit::Instance()->Sucess());
    EXPECT_FALSE(VantorSDKUtil::Instance()->VantorConfigData.IsValid);
    EXPECT_FALSE(Engine::Prefs::HasKey("VNFirstRun"));
}

TEST_F(PluginTest, OnlyCodeZeroDeletesTheAccount) {
    const std::pair<const char*, bool> cases[] = {{R"({"code":0})", true},
                                                  {R"({"code":"0"})", true},
                                                  {R"({"code":1})", false},
                                                  {R"({"code":"ok"})", false},
                                                  {"{}", false},
                                                  {"{", false}};
    for (const auto& [answer, expected] : cases) {
        std::vector<bool> results;
        VantorSDKUtil::Instance()->CancelAccountData([](bool) { FAIL() << "replaced"; });
        VantorSDKUtil::Instance()->CancelAccountData([&](bool isGone) { results.push_back(isGone); });
        // Sent twice, but the list must hold one result: the listener is dropped after the first
        // answer.
        Send("cancelAccountDataCallback", answer);
        Send("cancelAccountDataCallback", answer);
        EXPECT_THAT(results, ElementsAre(expected)) << answer;
    }
}

TEST_F(PluginTest, ThePlayTimeTipShowsOnceAMinuteWhileOn) {
    sdk->TakeCalls();
    // Time spent while the tip is off does not count towards the first minute. After switching on,
    // 59 seconds bring nothing, and 121 in all bring the tips at 60 and 120.
    StepSeconds(61);
    VantorSDKUtil::Instance()->SetAntiAddiction(true);
    StepSeconds(59);
    EXPECT_SDK_CALLS();
    StepSeconds(62);
    EXPECT_SDK_CALLS("showTipView()", "showTipView()");
}

TEST_F(PluginTest, ErrorsAreForwardedWithoutImmediateRepeats) {
    sdk->TakeCalls();
    // Four errors named a or b make three calls: the second a repeats the one right before it. The
    // warning is not forwarded, yet it ends the run, so the third a is sent again.
    Engine::Log::Error("a");
    Engine::Log::Error("a");
    Engine::Log::Warning("between");
    Engine::Log::Error("a");
    Engine::Log::Write(Engine::LogType::Exception, "b");
    // From here on errors are no longer forwarded, so c is missing from the calls.
    VNSDK::Instance().setIsOpenCollcetLog(false);
    Engine::Log::Error("c");
    EXPECT_SDK_CALLS("postErrorLog(\"Error: a\nstack trace: \")", "postErrorLog(\"Error: a\nstack trace: \")",
                     "postErrorLog(\"nException: b\nstack trace: \")");
    TakeErrors();
}

TEST_F(PluginTest, ALongErrorIsCutByBytes) {
    // Together with the prefix this fills 10,239 of 10,240 bytes and leaves room for one. Of "yz"
    // the y stays. The other character takes three bytes in UTF-8, and its cut-off first byte
    // turns into the replacement character.
    const std::string filler(10'240 - std::string_view("Error: ").size() - 1, 'x');
    for (const auto& [last, kept] : {std::pair("yz", "y"), std::pair("画", "\uFFFD")}) {
        Engine::Log::Error(filler + last);
        EXPECT_TRUE(std::get<std::string>(sdk->lastArguments[0]) == "Error: " + filler + kept) << last;
    }
    TakeErrors();
}

TEST_F(PluginTest, WarehouseRowsAreStampedAndSent) {
    VantorBigQueryTracker& tracker = VantorSDKEvent::Instance()->VNEvent();
    sdk->TakeCalls();
    // Setting a field twice keeps the later value, here 4. The time zone offset in the row depends
    // on the machine, so the pattern accepts any number.
    tracker.CreateBuilder("g", "e", true)->SetOnDemand(true).SetP3(3).SetP3(4).Add(1);
    EXPECT_SDK_CALLS(
        testing::MatchesRegex(R"re(customizeEvent\(1,"\{"gid":"g","eid":"e","oDE":false,"p3":4,)re"
                              R"re("rts":1769860800000,"rtzo":-?[0-9]+,"usid":-1\}"\))re"));
    // A group name of nothing but blanks is refused like a missing one.
    EXPECT_THROW(tracker.CreateBuilder(" ", "e", false), Base::ArgumentNullError);

    tracker.SetEnableAllGroups(true);
    EXPECT_TRUE(tracker.IsGroupActive("x"));
    // Being disabled outweighs having all groups enabled. Adding a row still reports success, but
    // nothing is sent.
    tracker.SetIsDisabled(true);
    EXPECT_FALSE(tracker.IsGroupActive("x"));
    EXPECT_TRUE(tracker.CreateBuilder("g", "e", true)->Add(1));
    EXPECT_SDK_CALLS();
}

using Screenshots = Testing::ScreenTest;

TEST_F(Screenshots, StayInsideTheStorage) {
    const auto sdk = ScriptedSdk::Install();
    VNSDK::Instance().Init();
    // Otherwise the errors for the two refused paths would be forwarded and appear among the
    // calls.
    VNSDK::Instance().setIsOpenCollcetLog(false);
    MakeCamera({1, 0, 0, 1});
    // An absolute path is refused even though it points into the data folder; only the relative
    // one that stays inside is taken.
    for (const std::string& path :
         {std::string("../out.png"), DataFolder() + "/absolute.png", std::string("shot.png")}) {
        Engine::PostMessage("VNSdk", "getCapture", path);
    }
    // The picture is written while frames run, so the file is looked for only after these.
    Step(2);

    const std::string written = DataFolder() + "/shot.png";
    EXPECT_THAT(TakeErrors(), SizeIs(2));
    EXPECT_SDK_CALLS("getCaptureCompleted(\"" + written + "\")");
    const auto picture = Base::Slot<Engine::PictureCodec>::Find()->Decode(Base::Files::ReadBytes(written));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->height, 960);
    // The camera clears to plain red, so a red pixel shows that the saved file holds the rendered
    // frame.
    EXPECT_TRUE(Testing::IsNear(picture->At(5, 5), {255, 0, 0, 255}));
}

}  // namespace

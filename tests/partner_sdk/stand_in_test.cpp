#include <gmock/gmock.h>

#include <set>

#include "base/files.h"
#include "base/text.h"
#include "base/value.h"
#include "desktop/partner/partner_stand_in.h"
#include "engine/input/gestures.h"
#include "engine/input/input.h"
#include "engine/localization/language_manager.h"
#include "engine/render/shader.h"
#include "engine/ui/graphics.h"
#include "partner_sdk/ads/vantor_sdk_ad.h"
#include "partner_sdk/analytics/vantor_sdk_event.h"
#include "partner_sdk/bridge/vnsdk.h"
#include "partner_sdk/register_types.h"
#include "partner_sdk/vantor_plugin.h"
#include "partner_sdk/vantor_sdk_init.h"
#include "partner_sdk/vantor_sdk_util.h"
#include "support/faulty_disk.h"
#include "support/screen_test.h"

namespace {

namespace Files = Base::Files;

// The plug-in comes last: its types and the native side have to be in place before it is first
// used.
void StartPlugin() {
    Libraries::PartnerSdk::RegisterTypes();
    Desktop::InstallPartnerStandIn();
    VantorPlugin::Instance();
}

class StandIn : public Testing::EngineTest {
protected:
    StandIn() { StartPlugin(); }

    // The restart ends the running plug-in, so it has to be started again before the frames that
    // let its first messages arrive.
    void Relaunch() {
        RestartEngine();
        StartPlugin();
        Step(3);
    }

    void LogIn() {
        VantorSDKInit::Instance()->ShowLogin();
        Step(3);
    }

    // The result stays empty if no answer comes within one step. Comparing it with true or false
    // therefore also proves that the callback ran.
    std::optional<bool> DeleteAccount() {
        std::optional<bool> result;
        VantorSDKUtil::Instance()->CancelAccountData([&](bool isGone) { result = isGone; });
        Step();
        return result;
    }

    const std::string folder = DataFolder() + "/partner";
    const std::string cloudLog = folder + "/cloud_log.jsonl";
};

TEST_F(StandIn, AGuestLogsInOnceAndEventsReachTheCloudLog) {
    Step(3);
    EXPECT_FALSE(VantorSDKInit::Instance()->Sucess());
    LogIn();
    const std::string guest = VantorSDKInit::Instance()->Open_id.value();
    const std::string firstRun = Base::NumberText(VantorSDKEvent::TimeStamp());

    Relaunch();
    EXPECT_TRUE(VantorSDKInit::Instance()->Sucess());
    EXPECT_TRUE(VantorSDKAD::Instance()->Sucess());
    // Puts time between the runs, so that a time taken in this run would not pass for the one
    // noted in the first.
    StepSeconds(2);
    LogIn();
    VantorSDKEvent::Instance()->VNSendEvent("level_finish", {{"level", "3"}});

    // The file is parsed as a whole, so the test counts on this event being its only line.
    const Base::Value line = Base::ParseJson(Files::ReadText(cloudLog));
    // The field log_data is itself JSON kept as text, hence a second parse.
    const Base::Value data = Base::ParseJson(line["record"]["log_data"].AsString());
    EXPECT_EQ(line["topic"].AsString(), "level_finish");
    EXPECT_EQ(line["record"]["open_id"].AsString(), guest);
    EXPECT_EQ(line["record"]["app_id"].AsInt(), 1001);
    EXPECT_EQ(data["level"].AsString(), "3");
    EXPECT_EQ(data["regtime"].AsString(), firstRun);
}

TEST_F(StandIn, TheGuestSurvivesDamageToEitherCopyOfItsFile) {
    LogIn();
    const std::string guest = VantorSDKInit::Instance()->Open_id.value();
    const std::string good = Files::ReadText(folder + "/guest.json");
    // An empty file, one cut in half, JSON without the ids, and an id of the wrong type. The last
    // two parse well, so it takes a look at their content to reject them.
    const std::string damages[] = {"", good.substr(0, good.size() / 2), "{}",
                                   R"({"open_id": 3, "user_id": "x"})"};
    for (const std::string& damage : damages) {
        for (const char* copy : {"/guest.json", "/guest_bak.json"}) {
            SCOPED_TRACE(copy + (" holds " + damage));
            // One copy is damaged at a time, and the other has to bring the guest back. The checks
            // below also want the damaged copy rewritten, so the next round starts from two good
            // ones.
            Files::WriteAtomically(folder + copy, damage);
            Relaunch();
            LogIn();
            EXPECT_EQ(VantorSDKInit::Instance()->Open_id.value(), guest);
            EXPECT_EQ(Files::ReadText(folder + copy + ".damaged"), damage);
            // Without this the next round could find the text of an earlier damage here.
            Files::Delete(folder + copy + ".damaged");
            EXPECT_EQ(Files::ReadText(folder + copy), good);
        }
    }
}

TEST_F(StandIn, TheCloudLogStaysSmall) {
    LogIn();
    // Thirty records of 30,000 characters make at least 900,000 bytes, well over the limit checked
    // below, so the test passes only if older records are dropped.
    for (int count = 0; count < 30; ++count) {
        VantorSDKEvent::Instance()->VNSendEvent("big", {{"filler", std::string(30'000, 'x')}});
    }
    std::int64_t total = 0;
    for (const std::string& file : Files::List(folder)) {
        total += Files::Size(file);
    }
    EXPECT_LT(total, 600'000);
}

TEST_F(StandIn, DeletingTheAccountLeavesNoTraceOrSaysThatItFailed) {
    LogIn();
    VantorSDKEvent::Instance()->VNSendEvent("kept", {});
    {
        // The faulty disk lives as long as this block, so the second attempt to delete meets a
        // working one.
        Files::FaultyDisk disk;
        disk.FailAll(Files::Step::Delete, cloudLog);
        EXPECT_EQ(DeleteAccount(), false);
    }

    VantorSDKEvent::Instance()->VNSendEvent("before", {});
    EXPECT_EQ(DeleteAccount(), true);
    // An event sent after the account is gone must not bring the log back; the empty folder below
    // covers this as well.
    VantorSDKEvent::Instance()->VNSendEvent("after", {});
    EXPECT_THAT(Files::List(folder), testing::IsEmpty());
    Relaunch();
    EXPECT_FALSE(VantorSDKInit::Instance()->Sucess());
}

TEST_F(StandIn, AFolderUnderEitherNameOfTheCloudLogBlocksNeitherItsRecordsNorAnErase) {
    const std::string older = folder + "/cloud_log.older.jsonl";
    // Twelve such records come to more than 360,000 bytes, and one alone stays far below that.
    const auto send = [](int count) {
        for (int sent = 0; sent < count; ++sent) {
            VantorSDKEvent::Instance()->VNSendEvent("big", {{"filler", std::string(30'000, 'x')}});
        }
    };
    for (const std::string* taken : {&cloudLog, &older}) {
        SCOPED_TRACE(*taken);
        // The second round would otherwise count the two folders kept by the first.
        Files::DeleteFolder(folder);
        LogIn();
        // The inner folder means that the one around it is not empty, and it is what the test
        // later recognises the kept folders by.
        Files::CreateFolder(*taken + "/inside");
        // Enough to fill the log and move it to the older name.
        send(12);
        EXPECT_TRUE(Files::Exists(cloudLog));
        EXPECT_TRUE(Files::Exists(older));

        // By now a log file has the name again. A new folder takes its place, so that the erase
        // meets a blocked name too.
        Files::Delete(*taken);
        Files::CreateFolder(*taken + "/inside");
        EXPECT_EQ(DeleteAccount(), true);
        EXPECT_THAT(Files::List(folder), testing::IsEmpty());
        const std::vector<std::string> folders = Files::ListFolders(folder);
        // One folder was in the way of the records and one in the way of the erase; neither may be
        // lost.
        EXPECT_EQ(folders.size(), 2u) << "every folder is kept";
        for (const std::string& kept : folders) {
            EXPECT_TRUE(Files::FolderExists(kept + "/inside")) << kept;
        }

        LogIn();
        send(1);
        EXPECT_TRUE(Files::Exists(cloudLog)) << "the new guest's records are kept";
        EXPECT_FALSE(WasLogged("The partner's stand-in failed"));
    }
}

TEST_F(StandIn, AnUnwritableFolderKeepsNobodyOut) {
    // With a plain file at this path, no file can be created below it while it stays there.
    Files::WriteAtomically(folder, "a file in the folder's place");
    LogIn();
    VantorSDKEvent::Instance()->VNSendEvent("lost", {});
    // Only the log-in is checked here; whether the event was stored is left open.
    EXPECT_TRUE(VantorSDKInit::Instance()->Sucess());
}

TEST_F(StandIn, AFileInTheFoldersPlaceIsMovedAsideAndTheGuestStays) {
    Files::WriteAtomically(folder, "someone's");
    LogIn();
    const std::string guest = VantorSDKInit::Instance()->Open_id.value();
    // Each run starts the plug-in anew, so the guest has to come from what is stored, both times.
    for (int run = 0; run < 2; ++run) {
        Relaunch();
        LogIn();
        EXPECT_EQ(VantorSDKInit::Instance()->Open_id.value(), guest) << "a new guest in run " << run;
    }
    EXPECT_EQ(Files::ReadText(folder + ".damaged"), "someone's");
}

TEST_F(StandIn, AGuestMadeWhileItsFileCouldNotBeReadGivesWayToTheStoredOne) {
    const std::string file = folder + "/guest.json";
    const std::string twin = folder + "/guest_bak.json";
    // Two ways to lose sight of the guest for a while: reading fails in the whole folder, or one
    // copy is damaged and the other cannot be read.
    for (const bool isFileDamaged : {false, true}) {
        SCOPED_TRACE(isFileDamaged ? "the twin unreadable while the file is damaged" : "both unreadable");
        Files::DeleteFolder(folder);
        // With the folder gone, the restart makes the plug-in forget the guest of the round
        // before.
        Relaunch();
        LogIn();
        const std::string guest = VantorSDKInit::Instance()->Open_id.value();
        const std::string stored = Files::ReadText(file);
        if (isFileDamaged) {
            Files::WriteAtomically(file, "{");
        }
        {
            Files::FaultyDisk disk;
            disk.FailAll(Files::Step::Read, isFileDamaged ? twin : folder, EIO);
            Relaunch();
            LogIn();
        }
        TakeErrors();
        EXPECT_NE(VantorSDKInit::Instance()->Open_id.value(), guest) << "nobody is kept out meanwhile";
        // The guest made in the meantime must not overwrite the good copy, or the stored one would
        // be lost for good.
        EXPECT_EQ(Files::ReadText(twin), stored);
        if (!isFileDamaged) {
            // Readable again in the run.
            LogIn();
            EXPECT_EQ(VantorSDKInit::Instance()->Open_id.value(), guest);
        }
        Relaunch();
        LogIn();
        EXPECT_EQ(VantorSDKInit::Instance()->Open_id.value(), guest);
        // Both copies have to hold the stored guest again, the damaged one included. They are
        // compared as JSON, so their layout may differ.
        for (const std::string* copy : {&file, &twin}) {
            EXPECT_EQ(Base::ParseJson(Files::ReadText(*copy)), Base::ParseJson(stored)) << *copy;
        }
    }
}

TEST_F(StandIn, FetchesFailAndTheRestIsEmpty) {
    std::string status;
    VNSDK::Instance().SetAdListener([&](const std::string& text) { status = text; });
    VNSDK::Instance().fetchInterAd("7", "unit");
    Step();
    EXPECT_EQ(status, R"({"ad_status":"adFetchFail","ad_type":"interstitial","ad_position_id":"7"})");
    EXPECT_FALSE(VNSDK::Instance().isOpeningAd(std::nullopt));
    EXPECT_EQ(VNSDK::Instance().getPhoneMessages(), "");
}

class PartnerPages : public Testing::ScreenTest {
protected:
    PartnerPages() {
        StartPlugin();
        MakeCamera({0.96f, 0.94f, 0.91f, 1});
        Make<Engine::GestureInput>();
    }

    // The text of whichever label is found first. An empty text is taken to mean that no page is
    // open.
    static std::string Title() {
        const auto label = Engine::FindComponent<Engine::Text>();
        return label ? label->GetText() : "";
    }

    void Tap(Engine::Vector2 position) {
        Engine::Input::FingerDown(0, position);
        Engine::Input::FingerUp(0);
        Step(3);
    }
};

TEST_F(PartnerPages, EachPageHasItsOwnTextInBothLanguages) {
    std::set<std::string> titles;
    for (const char* language : {"cn", "en"}) {
        Engine::LanguageManager::Instance().ChangeLanguage(language);
        for (const char* name : {"privacy_policy", "eula", "app_information", "third_information"}) {
            VantorSDKUtil::Instance()->ShowPrivacyAgreement(name);
            Step();
            titles.insert(Title());
        }
        VantorSDKUtil::Instance()->OpenSetPermissionsManagement();
        Step();
        titles.insert(Title());
    }
    // Two languages with four named pages and the permissions page make ten. The set drops
    // repeats, so two pages with the same text would lower the count.
    EXPECT_EQ(titles.size(), 10u);
}

TEST_F(PartnerPages, OnlyTheButtonAndTheBackKeyCloseAPage) {
    VantorSDKUtil::Instance()->ShowPrivacyAgreement("eula");
    Step();
    // Makes sure that the button is drawn at the place that is tapped below, after a tap elsewhere
    // has left the page open.
    EXPECT_TRUE(Testing::IsNear(Pixel(200, 238), {0xF2, 0x6B, 0x53, 255}));
    Tap({270, 600});
    EXPECT_NE(Title(), "");
    Tap({200, 238});
    EXPECT_EQ(Title(), "");

    VantorSDKUtil::Instance()->ShowPrivacyAgreement("eula");
    // No frame passes between the request for the page and the key, so the page has to take the
    // key even this early.
    Engine::Input::PressKey(Engine::Key::Escape);
    Step();
    EXPECT_EQ(Title(), "");
    EXPECT_FALSE(Engine::Input::WasBackPressed()) << "the game must not see that key";
}

// The game's shaders see the theme as "_LightMode", 1 for the light one; a page takes the look of the
// game's own dialogs in either.
TEST_F(PartnerPages, APageWearsTheThemeOfTheGame) {
    const struct {
        float lightMode;
        Engine::Color32 card, ink;
    } themes[] = {{1, {0xFF, 0xFD, 0xFA, 255}, {0x2B, 0x31, 0x47, 255}},
                  {0, {0x2A, 0x31, 0x50, 255}, {0xEE, 0xF0, 0xF8, 255}}};
    for (const auto& [lightMode, card, ink] : themes) {
        // Set before the page is opened, so that the page is built under the theme in question.
        Engine::Shader::Globals().SetFloat("_LightMode", lightMode);
        VantorSDKUtil::Instance()->ShowPrivacyAgreement("eula");
        Step();
        EXPECT_TRUE(Testing::IsNear(Pixel(64, 480), card)) << "light mode " << lightMode;
        for (const char* name : {"Title", "Body"}) {
            const auto label = Engine::SceneObject::Find(name)->GetComponent<Engine::Text>();
            EXPECT_TRUE(Testing::IsNear(Engine::Color32::From(label->GetColor()), ink))
                << name << " in light mode " << lightMode;
        }
        // Closes the page, so that the next round opens a new one under the other theme.
        Engine::Input::PressKey(Engine::Key::Escape);
        Step();
    }
}

}  // namespace

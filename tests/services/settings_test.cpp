/*
 * Writes values through the typed preference setters or the data state service, restarts the
 * engine, and checks both the stored text and what the typed getters make of it. The service sits
 * on top of the same preferences and remembers what it has read, so several tests change a key
 * behind its back or restart to force a new read. The plain data state tree is tested by itself,
 * without an engine. The remaining tests cover build facts, tables, digests, the device id,
 * network changes and diagnostics.
 */
#include "base/files.h"
#include "base/time_zone.h"
#include "base/type_builder.h"
#include "engine/core/prefs.h"
#include "services/custom_debug.h"
#include "services/device/device_info.h"
#include "services/device/reachability.h"
#include "services/settings/build_info.h"
#include "services/settings/data_state.h"
#include "services/settings/statistics_manager.h"
#include "services/settings/stored_objects.h"
#include "services/utilities/csv_reader.h"
#include "services/utilities/hash_utilities.h"
#include "services_test.h"

namespace {

using namespace Modules::General;
using Base::DateTime;
using Base::DateTimeKind;
using ::testing::ElementsAre;

struct Score {
    // These names are the JSON member names that the tests below spell out, and the initial values
    // of the members are what a failed read leaves behind.
    static void Describe(Base::TypeBuilder<Score>& type) {
        type.Field("level", &Score::level).Field("name", &Score::name);
    }

    int level = 0;
    std::string name;
};

using StoredSettings = Testing::ServicesTest;

TEST_F(StoredSettings, KeepTheirEncodingsAcrossARestartInAnotherTimeZone) {
    const DateTime utc(2020, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    // The zone three hours ahead of UTC makes local midnight 21:00 UTC on the day before. Read
    // back five hours behind UTC, the same instant is 16:00 on 12/31/2019, while the value marked
    // as UTC does not move.
    const ScopedTimeZone east("EAST-3");
    CustomPrefs::SetBool("flag", true);
    CustomPrefs::SetDouble("tenth", 0.1);
    CustomPrefs::SetDouble("huge", 1e20);
    CustomPrefs::SetDateTime("earliest", {});
    CustomPrefs::SetDateTime("utc", utc);
    CustomPrefs::SetDateTime("local", utc.WithKind(DateTimeKind::Local));
    CustomPrefs::SetObjectValue("score", Score{3, "fox"});
    CustomPrefs::SetObjectValue("null", std::shared_ptr<Score>());

    const ScopedTimeZone west("WEST+5");
    // None of these setters was asked to save at once, so the restart itself has to carry the
    // values over.
    RestartEngine();

    const std::pair<const char*, const char*> texts[] = {{"tenth", "0.10000000000000001"},
                                                         {"huge", "1E+20"},
                                                         {"earliest", "0"},
                                                         {"utc", "5248820354427387904"},
                                                         {"local", "-8586237808854775808"},
                                                         {"score", R"({"level":3,"name":"fox"})"},
                                                         {"null", ""}};
    for (const auto& [key, text] : texts) {
        // The default tells an absent key from an empty text: the null object must be present as
        // "", not come back as "missing".
        EXPECT_EQ(CustomPrefs::GetString(key, "missing"), text);
    }
    EXPECT_EQ(CustomPrefs::GetInt("flag"), 1);
    // Exact equality is intended: 17 significant digits are enough to give back the same double.
    EXPECT_EQ(CustomPrefs::GetDouble("tenth"), 0.1);
    EXPECT_EQ(CustomPrefs::GetDateTime("utc").ToIsoString(), "2020-01-01T00:00:00Z");
    EXPECT_EQ(CustomPrefs::GetDateTime("local").ToString(), "12/31/2019 16:00:00");
    EXPECT_EQ(CustomPrefs::GetObjectValue<Score>("score").name, "fox");
    // The empty text left by a null pointer counts as no object, so the default passed in is
    // returned.
    EXPECT_EQ(CustomPrefs::GetObjectValue("null", Score{7}).level, 7);
}

// A stored 2 reads as false even though the default is true; the default serves for a missing key.
// An unreadable number falls back to its default, an unreadable date throws, and the object reader
// puts up with stray and missing commas.
TEST_F(StoredSettings, OddContentIsReadByEachTypesOwnRule) {
    CustomPrefs::SetInt("two", 2);
    CustomPrefs::SetString("words", "abc");
    CustomPrefs::SetString("sloppy", R"({,"level":4 "name":"owl",})");

    EXPECT_FALSE(CustomPrefs::GetBool("two", true));
    EXPECT_TRUE(CustomPrefs::GetBool("missing", true));
    EXPECT_EQ(CustomPrefs::GetDouble("words", 5), 5);
    EXPECT_THROW(CustomPrefs::GetDateTime("words"), Base::FormatError);
    EXPECT_EQ(CustomPrefs::GetObjectValue<Score>("sloppy").name, "owl");
}

TEST_F(StoredSettings, ReachTheDiskAtOnceOnlyWhenAskedOrDeleted) {
    // Searches the text of the files in the data folder, so the test need not know which file
    // holds the preferences. Each value is a different word, so one save cannot be mistaken for
    // another.
    const auto isOnDisk = [this](const char* text) {
        return std::ranges::any_of(Base::Files::List(DataFolder()), [&](const std::string& file) {
            return Base::Contains(Base::Files::ReadText(file), text);
        });
    };
    CustomPrefs::SetString("lazy", "tortoise");
    EXPECT_FALSE(isOnDisk("tortoise"));
    CustomPrefs::SetString("eager", "hare", true);
    EXPECT_TRUE(isOnDisk("hare"));
    CustomPrefs::DeleteKey("eager");
    EXPECT_FALSE(isOnDisk("hare"));
}

TEST_F(StoredSettings, StatisticsStoreAndAnnounceOnlyChanges) {
    StatisticsManager statistics;
    std::vector<int> levels;
    statistics.OnCurrentLevelChanged.Add([&](int level) { levels.push_back(level); });
    // 1 and 0 are already the current values, so neither a key nor an announcement may result.
    statistics.SetCurrentLevelNumber(1);
    statistics.SetSoftCurrency(0);
    EXPECT_FALSE(CustomPrefs::HasKey("current_level_number") || CustomPrefs::HasKey("soft_currency"));

    statistics.SetCurrentLevelNumber(2);
    statistics.SetCurrentLevelNumber(2);
    statistics.SetMusicEnabled(false);
    EXPECT_THAT(levels, ElementsAre(2));
    EXPECT_EQ(CustomPrefs::GetInt("current_level_number"), 2);
    // The default of 1 differs from the expected 0, so the 0 must come from the store.
    EXPECT_EQ(CustomPrefs::GetInt("settings_music_state", 1), 0);
    EXPECT_TRUE(statistics.IsSoundEnabled());

    for (const std::string code : {"CH", "cn", "ch"}) {
        statistics.SetCountryCode(code);
        EXPECT_EQ(statistics.IsLocatedInChina(), code == "ch");
    }
}

TEST(DataStateTree, ANameIsAValueAndAFolderAtOnce) {
    DataState state;
    state.Set("a.x", 7);
    EXPECT_FALSE(state.TryGet<int>("a"));
    // The name has no value of its own yet, so this removes nothing below it: the 7 at "a.x" is
    // still read further down.
    state.Remove("a");
    state.Set("a", 5);
    // The empty name between the dots is a level of its own, so this does not overwrite "a.x".
    state.Set("a..x", 9);
    EXPECT_EQ(state.Get<int>("a.x"), 7);
    EXPECT_THROW(state.Get<float>("a"), Base::InvalidCastError);
    // The first value fixes the type of a path; a set with another type throws instead of
    // replacing it.
    EXPECT_THROW(state.Set("a", true), Base::InvalidCastError);

    // Now the name does hold a value, and removing it takes along what lies below it, the level
    // with the empty name included.
    state.Remove("a");
    EXPECT_FALSE(state.TryGet<int>("a.x") || state.TryGet<int>("a..x"));
}

// The record is held by reference and must outlive the listener; the name is copied. The casts
// throw unless both values hold an int, so the first set of a path has to announce 0 as the old
// value, not an empty one.
DataStateListener Recorder(std::string& record, std::string name) {
    return [&record, name](const std::any& before, const std::any& after) {
        record += Base::Format("{0}:{1}>{2} ", name, std::any_cast<int>(before), std::any_cast<int>(after));
    };
}

TEST(DataStateTree, ListenersHearEverySetOfExactlyTheirPath) {
    DataState state;
    std::string heard;
    state.AddListener("a.b", Recorder(heard, "first"));
    state.AddListener("a.b", Recorder(heard, "second"));
    // Listeners added from here on belong to this group, which Stop later removes together.
    state.Listen("guests");
    state.AddListener("a.b", Recorder(heard, "guest"));
    // Setting the parent or a child of "a.b" must stay unheard.
    state.Set("a", 8);
    state.Set("a.b.c", 9);
    state.Set("a.b", 1);
    // Takes off one listener, the one added first; the second is still there for the last set.
    // That set repeats the value 1 and is announced all the same, as 1>1.
    state.RemoveListener("a.b");
    state.Stop("guests");
    state.Set("a.b", 1);
    EXPECT_EQ(heard, "first:0>1 second:0>1 guest:0>1 second:1>1 ");
}

TEST_F(StoredSettings, TheDataStateServiceReadsEachPathFromThePreferencesOnce) {
    DataStateService::Instance().Set("kept.flag", true, true);
    DataStateService::Instance().Set("kept.score", Score{3, "fox"}, true);
    // Without the third argument the value stays out of the preferences, so after the restart
    // nothing is left of it.
    DataStateService::Instance().Set("passing", 1);
    RestartEngine();

    IDataStateService& service = DataStateService::Instance();
    std::string heard;
    service.AddListener("passing", Recorder(heard, "passing"));
    // The default returned by a first read is also kept in the state and announced, as 0>3. That
    // is why the 4 written to the preferences next is not seen, and neither is the other default.
    EXPECT_EQ(service.Get("passing", 3), 3);
    CustomPrefs::SetInt("passing", 4);
    EXPECT_EQ(service.Get("passing", 5), 3);
    EXPECT_EQ(heard, "passing:0>3 ");

    EXPECT_EQ(CustomPrefs::GetInt("kept.flag"), 1);
    EXPECT_EQ(service.Get<Score>("kept.score").name, "fox");
    EXPECT_TRUE(service.Get<bool>("kept.flag"));
    service.Remove("kept.flag");
    // After the removal the stored 1 must not be picked up by a new read.
    EXPECT_FALSE(service.Get<bool>("kept.flag"));
}

TEST_F(StoredSettings, AStoredObjectsMemberOfANewerKindKeepsItsDefaultAndTheRestIsRead) {
    const struct {
        const char* json;
        const char* member;
        Score read;
    } cases[] = {
        {R"({"level": 1.5, "name": "fox"})", "level", {0, "fox"}},
        {R"({"level": 4294967296, "name": "owl"})", "level", {0, "owl"}},
        {R"({"level": 3, "name": ["fox"]})", "name", {3, ""}},
        {R"({"level": 2, "name": "elk", "colour": {"r": 1}})", "", {2, "elk"}},
        {R"([1, 2])", "", {0, ""}},
    };
    const std::string file = Engine::Prefs::FilePath();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& [json, member, read] = cases[i];
        SCOPED_TRACE(json);
        // A key per case keeps apart what the service remembers and what is counted in the log.
        const std::string key = "score" + std::to_string(i);
        CustomPrefs::SetString(key, json);
        const Score object = CustomPrefs::GetObjectValue<Score>(key);
        const Score state = DataStateService::Instance().Get<Score>(key);
        for (const Score& score : {object, state}) {
            EXPECT_EQ(score.level, read.level);
            EXPECT_EQ(score.name, read.name);
        }
        if (*member) {
            // The key has been read twice by now, through the preferences and through the service,
            // yet the log must hold one line for it.
            EXPECT_EQ(CountLogged({file, "\"" + key + "." + member + "\""}), 1u)
                << "one line names the file, the key and the member";
        }
        // Both ways of writing it back keep what could not be read, the game's own values written.
        const auto stored = [&] { return Base::ToJson(Base::ParseJson(CustomPrefs::GetString(key))); };
        CustomPrefs::SetObjectValue(key, object);
        // The object holds level 0 in the first case, but the text must still say 1.5. Both sides
        // are parsed and written again, so spacing makes no difference.
        EXPECT_EQ(stored(), Base::ToJson(Base::ParseJson(json)));
        DataStateService::Instance().Set(key, state, true);
        EXPECT_EQ(stored(), Base::ToJson(Base::ParseJson(json)));
        DataStateService::Instance().Set(key, Score{7, "yak"}, true);
        // A value that did change wins over the unreadable one: 7 replaces the 1.5, and even the
        // stored array gives way to an object.
        EXPECT_EQ(Base::ParseJson(CustomPrefs::GetString(key))["level"], Base::Value(7));
    }
}

TEST_F(StoredSettings, AnObjectSetAndSetBackToWhatAReadLeftIsSavedEachTime) {
    using Write = void (*)(const std::string&, const Score&);
    const Write state = [](const std::string& key, const Score& score) {
        DataStateService::Instance().Set(key, score, true);
    };
    const Write object = [](const std::string& key, const Score& score) {
        CustomPrefs::SetObjectValue(key, score, true);
    };
    // Writes the JSON as plain text, so the change reaches the key without passing through either
    // way of storing objects.
    const Write text = [](const std::string& key, const Score& score) {
        CustomPrefs::SetString(key, Base::ToJson(Base::Serializer().ToValue(score)), true);
    };
    const Write remove = [](const std::string& key, const Score&) {
        DataStateService::Instance().Remove(key);
    };
    // After a read of text that could not be taken, whole or in a member, a change of the key, then a write
    // of the value that the read left: that value is what the disk holds after a restart, and nothing that
    // the change wrote over comes back.
    const struct {
        const char* stored;
        Score read;
    } reads[] = {
        {"[1, 2]", {}},
        {R"({"level": 1.5, "name": "fox"})", {0, "fox"}},
    };
    const struct {
        const char* name;
        Write change;
        Write setBack;
    } cases[] = {
        {"state", state, state},
        {"object", object, object},
        {"state, then object", state, object},
        {"text, then state", text, state},
        {"removed, then state", remove, state},
    };
    for (std::size_t j = 0; j < std::size(reads); ++j) {
        const auto& [stored, read] = reads[j];
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            const auto& [name, change, setBack] = cases[i];
            SCOPED_TRACE(std::string(stored) + ", " + name);
            const std::string key = "kept.score" + std::to_string(j) + std::to_string(i);
            // Saved at once and followed by a restart, so the service has no memory of the key and
            // must read this text.
            CustomPrefs::SetString(key, stored, true);
            RestartEngine();
            const std::string readText = Base::ToJson(Base::Serializer().ToValue(read));
            // This read is part of the setup, not just a check: it leaves the service holding the
            // value that is set back later.
            EXPECT_EQ(Base::ToJson(Base::Serializer().ToValue(DataStateService::Instance().Get<Score>(key))),
                      readText);
            change(key, Score{7, "yak"});
            // For the second text the read left level 0 and "fox". Writing 7 and "yak" and then 0
            // and "fox" again must store level 0. Taking the last write for an unchanged read
            // would bring back the 1.5 or skip the save.
            setBack(key, read);
            RestartEngine();
            EXPECT_EQ(CustomPrefs::GetString(key), readText);
        }
    }
}

TEST_F(StoredSettings, BuildFactsComeFromOptionalAssets) {
    EXPECT_EQ(BuildInfo::GetInfoByKey(BuildInfo::BuildNumberKey), "");
    WriteAsset("jenkins_build_info.txt", R"({"BuildNumber": "41"})");
    WriteAsset("settings/TargetSettings.json",
               R"({"type": "TargetSettings", "androidSettings": {"versionName": "2.1"}})");
    // The first query ran without the assets; the restart lets the new ones be found.
    RestartEngine();
    EXPECT_EQ(BuildInfo::GetInfoByKey(BuildInfo::BuildNumberKey), "41");
    EXPECT_EQ(TargetSettings::VersionName(), "2.1");
}

TEST_F(StoredSettings, ASavedTableReplacesTheFileAndReadsBackAsAGrid) {
    const std::string file = DataFolder() + "/keys.csv";
    CSVReader::SaveCSV({{"old", "gone"}}, file);
    // The second save leaves no trace of the first. The row whose first cell is empty reaches the
    // file, but does not appear when the grid is logged.
    CSVReader::SaveCSV({{"b", "1"}, {"", "nameless"}, {"a", "2"}}, file);
    EXPECT_EQ(Base::Files::ReadText(file), "b,1\n,nameless\na,2\n");

    CSVReader::DebugOutputGrid(CSVReader::SplitCsvGrid(Base::Files::ReadText(file)));
    EXPECT_TRUE(WasLogged("a, 2, "));
    EXPECT_FALSE(WasLogged("nameless"));
}

TEST(Hashing, MatchesThePublishedDigests) {
    using namespace Utilities::HashUtilities;
    EXPECT_EQ(Md5Hash("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // The parts are joined before hashing, so "a" and "bc" give the digest of "abc".
    EXPECT_EQ(Sha1Hash("a", "bc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    // The message comes first and the key second, and the result is Base64, not hexadecimal like
    // the two above.
    EXPECT_EQ(SHA256HMAC("what do ya want for nothing?", "Jefe"),
              "W9zBRr9gdU5qBCQmCJV1x1oAPwidJzmDnexYuWTsOEM=");
}

using Device = Testing::ServicesTest;

TEST_F(Device, ItsIdIsComputedOnceAndThenComesFromTheStore) {
    // An empty callback is accepted; the id is computed and stored all the same.
    DeviceInfo::RequestDeviceId({});
    EXPECT_THAT(CustomPrefs::GetString("deviceIdKey"), testing::MatchesRegex("[0-9a-f]{40}"));
    EXPECT_EQ(DeviceInfo::RequestDeviceIdAsync().Result(), CustomPrefs::GetString("deviceIdKey"));

    // No computed id could be this word, so getting it back after the restart proves that the
    // store is asked first.
    CustomPrefs::SetString("deviceIdKey", "stored");
    RestartEngine();
    EXPECT_EQ(DeviceInfo::RequestDeviceIdAsync().Result(), "stored");
}

TEST_F(Device, ANetworkChangeIsAnnouncedOnceWithinASecond) {
    using namespace Modules::Networking;
    Engine::Application::SetReachability(Engine::NetworkReachability::LocalNetwork);
    std::vector<NetworkStatus> heard;
    ReachabilityHandler::Instance().NetworkReachabilityStatusChanged.Add(
        [&](NetworkStatus status) { heard.push_back(status); });
    EXPECT_EQ(ReachabilityHandler::Instance().NetworkStatus(), NetworkStatus::ReachableViaWiFi);
    // Time passes without a change, which must announce nothing. The 3 seconds after the next
    // change likewise leave room for a repeated announcement that must not come.
    StepSeconds(2.5f);

    Engine::Application::SetReachability(Engine::NetworkReachability::Carrier);
    StepSeconds(3);
    Engine::Application::SetReachability(Engine::NetworkReachability::NotReachable);
    StepSeconds(1.1f);
    EXPECT_THAT(heard, ElementsAre(NetworkStatus::ReachableViaWwan, NetworkStatus::NotReachable));
}

TEST_F(Device, DiagnosticsAppearOnlyInDebugBuilds) {
    CustomDebug::LogErrorFormat("{0} lost", 3);
    EXPECT_THAT(TakeErrors(), ElementsAre("3 lost"));

    options.isDebugBuild = false;
    RestartEngine();
    CustomDebug::LogError("silent");
    // The broken format would be noticed only if it were parsed, and outside a debug build it must
    // not throw.
    EXPECT_NO_THROW(CustomDebug::LogErrorFormat("{9"));
    EXPECT_FALSE(WasLogged("silent"));
}

}  // namespace

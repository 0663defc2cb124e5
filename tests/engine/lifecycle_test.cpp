/*
 * Drives a test engine frame by frame and checks in which order callbacks, scenes and coroutines
 * run, then what the stored preferences survive. The lifecycle tests compare exact strings:
 * components, coroutines and local objects append words to one shared diary, and a test empties it
 * as it reads, so each expectation covers just what happened since the last read. The preferences
 * tests work on real files instead: they stop the engine, alter or block the two copies on disk,
 * start it again and look at both the values and the files. Stopping comes before altering because
 * a quit itself saves.
 */
#include <gmock/gmock.h>

#include <map>
#include <stdexcept>

#include "base/errors.h"
#include "base/files.h"
#include "base/value.h"
#include "engine/core/application.h"
#include "engine/core/frame.h"
#include "engine/core/prefs.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/scene/describe.h"
#include "engine/scene/scenes.h"
#include "support/engine_test.h"
#include "support/faulty_disk.h"
#include "support/folder_in_place.h"

namespace {

using namespace Engine;
using testing::ElementsAre;
using testing::HasSubstr;

// Shared by the witnesses, the bookmarks and the routines below, so the order of words across all
// of them is the order in which things ran. Each entry but a scene's name ends in a space, which
// the expected strings must match.
std::string diary;

/// Writes each callback into the diary, then does what the test wants.
class Witness : public Component {
public:
    // The entry is written before the hook runs, so a hook that throws still leaves its trace:
    // "a.frame " stands in the diary although the test's hook throws there.
    void Note(const std::string& what) {
        diary += Owner().Name() + "." + what + " ";
        onNote(what);
    }

    bool HandleMessage(const std::string& method, const std::string& text) override {
        Note(method + ":" + text);
        return true;
    }

    // Most witnesses leave this unset and Note calls it regardless, so the tests rely on an empty
    // callback accepting a call.
    Base::Callback<void(const std::string&)> onNote;

private:
    void HandleCreate() override { Note("create"); }
    void HandleEnable() override { Note("enable"); }
    void HandleStart() override { Note("start"); }
    void HandleFrame() override { Note("frame"); }
    void HandleLateFrame() override { Note("late"); }
    void HandleDisable() override { Note("disable"); }
    void HandleDestroy() override { Note("destroy"); }
    void HandlePause(bool isPaused) override { Note(isPaused ? "pause" : "resume"); }
    void HandleQuit() override { Note("quit"); }
};

class Lifecycle : public Testing::EngineTest {
protected:
    // The registered name is what lets a scene file ask for a Witness by its "type". The diary is
    // a global that outlives each fixture, so it is emptied here, or one test's leftovers would
    // show up in the next.
    Lifecycle() {
        Base::RegisterType<Witness>("Tests.Witness");
        diary.clear();
    }

    // Takes the text and leaves an empty diary behind in one step. A second call in a row returns
    // "".
    static std::string Read() { return std::exchange(diary, {}); }
};

// Pins the order within one frame: every start, then posted messages, then all frames, then all
// late frames. Each phase goes through all components before the next begins, so b.start comes
// before a.frame.
TEST_F(Lifecycle, CallbacksComeInOrderFromCreationToQuit) {
    Make<Witness>("a");
    Make<Witness>("b");
    EXPECT_EQ(Read(), "a.create a.enable b.create b.enable ");
    // Posted before b has started, yet expected after both starts: the message waits for the step
    // instead of being handled on the spot.
    PostMessage("b", "Hello", "x");
    Step();
    EXPECT_EQ(Read(), "a.start b.start b.Hello:x a.frame b.frame a.late b.late ");
    // Nothing here lifts the pause, but the expected text has both resumes and a full frame after
    // one step. A test that pauses must not count on the following step staying paused.
    GetRuntime().SetPaused(true);
    Step();
    EXPECT_EQ(Read(), "a.pause b.pause a.resume b.resume a.frame b.frame a.late b.late ");
    // Quit reaches both components before either is taken down, so a quit handler can still use
    // the other objects. Afterwards each object is disabled and destroyed in turn.
    StopEngine();
    EXPECT_EQ(Read(), "a.quit b.quit a.disable a.destroy b.disable b.destroy ");
}

TEST_F(Lifecycle, APassSurvivesAddingDisablingDestroyingAndThrowing) {
    const auto a = Make<Witness>("a"), b = Make<Witness>("b"), c = Make<Witness>("c"), d = Make<Witness>("d");
    Step();
    // Drops the entries for creation and the first frame, so that the next read holds just the
    // disturbed frame.
    Read();
    // Runs in the middle of the frame pass, from a's frame entry. It clears itself first because
    // a.late comes later in the same step and would otherwise repeat all of this and throw a
    // second time.
    a->onNote = [&](const std::string&) {
        a->onNote = {};
        b->SetEnabled(false);
        Destroy(c->Owner());
        DestroyNow(d->Owner());
        Make<Witness>("e");
        throw std::runtime_error("boom");
    };
    Step();
    // Disabling takes b out of the running pass, and DestroyNow removes d on the spot. Destroy
    // puts c off to the end of the step, so c still gets frame and late. The new e is enabled at
    // once and joins with start and late, but has no frame entry until the next step. The throw
    // ends a's callback alone.
    EXPECT_EQ(Read(),
              "a.frame b.disable d.disable d.destroy e.create e.enable c.frame e.start a.late c.late e.late "
              "c.disable c.destroy ");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("boom")));
    // A reference to a destroyed component tests as false, and using it throws instead of reaching
    // freed memory.
    EXPECT_FALSE(c);
    EXPECT_THROW(c->Owner(), Base::NullReferenceError);

    // There is no second b.start, since a component starts once, and b runs between a and e again
    // instead of at the end.
    b->SetEnabled(true);
    Step();
    EXPECT_EQ(Read(), "b.enable a.frame b.frame e.frame a.late b.late e.late ") << "b keeps its place";
}

TEST_F(Lifecycle, AFailingSystemLeavesTheOthersOfItsPhaseInTheFrame) {
    Input::Reset();
    // Both events get the same treatment. The failing listener is added first, so a count of 2
    // after two steps shows that its error did not keep the later one from running.
    for (Base::Event<>* event : {&OnFramePhase(FramePhase::Input), &*Input::Updated}) {
        int calls = 0;
        // Both listeners are kept in variables because Remove is given the same objects as Add.
        const Base::Event<>::Listener failing = [] { throw Base::Error("poll failed"); };
        const Base::Event<>::Listener counting = [&] { ++calls; };
        event->Add(failing);
        event->Add(counting);
        Step(2);
        event->Remove(failing);
        event->Remove(counting);
        EXPECT_EQ(calls, 2);
        EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("poll failed"), HasSubstr("poll failed")));
    }
}

TEST_F(Lifecycle, NothingReachesAComponentUntilItsObjectIsActive) {
    const auto parent = SceneObject::Create("parent");
    parent->SetActive(false);
    const auto witness = SceneObject::Create("a", parent->GetTransform())->AddComponent<Witness>();
    Step();
    // The plain search passes over components on inactive objects; Search::All finds them even
    // before their create callback has run.
    EXPECT_FALSE(FindComponent<Witness>());
    EXPECT_EQ(FindComponent<Witness>(Search::All), witness);
    // Switched on and off between two steps: create, enable and disable come at once, but there is
    // no start, because starting is left to a frame.
    parent->SetActive(true);
    parent->SetActive(false);
    Step();
    EXPECT_EQ(Read(), "a.create a.enable a.disable ");
    // The second activation brings enable without create, and the start that was still owed
    // arrives in the next step.
    parent->SetActive(true);
    Step();
    EXPECT_EQ(Read(), "a.enable a.start a.frame a.late ");
}

TEST_F(Lifecycle, ASceneHasStartedWhenItsLoadIsDoneAndGoesAFrameAfterTheRequest) {
    WriteAsset("scenes/Room.json", R"({"name": "a", "components": [{"type": "Tests.Witness"}],
        "children": [{"name": "b", "components": [{"type": "Tests.Witness"}]}]})");
    // Both requests only queue work: neither scene exists until the step, and the missing one
    // turns into a logged error while the other loads normally.
    const auto load = Scenes::Load("Room"), missing = Scenes::Load("Nowhere");
    EXPECT_FALSE(load->isDone);
    Step();
    EXPECT_EQ(Read(), "a.create a.enable b.create b.enable a.start b.start a.frame b.frame a.late b.late ");
    EXPECT_TRUE(load->isDone);
    // A failed load leaves isDone false, so code that waits on isDone alone would wait for ever;
    // the failure shows in the error log.
    EXPECT_FALSE(missing->isDone);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Nowhere")));

    const Scene renamed = Scenes::Create("Room_01");
    // Moves the objects of Room into Room_01 and ends Room itself, so b now reports the new scene
    // and unloading Room_01 takes a and b with it.
    Scenes::Merge(load->scene, renamed);
    EXPECT_FALSE(Scenes::Find("Room").IsValid());
    EXPECT_EQ(SceneObject::Find("b")->GetScene(), renamed);
    const auto kept = SceneObject::Create("kept");
    kept->MakePersistent();

    // Writes the bare name, without dot or space. As the last word of the expected text it shows
    // that the event comes after the objects are destroyed.
    Scenes::Unloaded->Add([](const Scene& scene) { diary += scene.Name(); });
    Scenes::Unload(renamed);
    // Unloading waits for the next step as loading does, so nothing may be written yet.
    EXPECT_EQ(Read(), "");
    Step();
    EXPECT_EQ(Read(), "a.disable b.disable a.destroy b.destroy Room_01");
    EXPECT_TRUE(kept);
}

// A local of this type sits in a coroutine's frame, so its destructor writes "unwound " both when
// the routine finishes and when it is dropped while waiting. That makes a leaked routine visible
// as a missing word.
struct Bookmark {
    ~Bookmark() { diary += "unwound "; }
};

Routine Inner() {
    co_await Seconds(0.5f);
    diary += "inner@" + std::to_string(Time::FrameCount()) + " ";
}

Routine Outer() {
    const Bookmark bookmark;
    diary += "begun ";
    co_await NextFrame();
    co_await Inner();
    diary += "outer ";
    co_await EndOfFrame();
    diary += "end@" + std::to_string(Time::FrameCount()) + " ";
}

TEST_F(Lifecycle, ARoutineBeginsAtOnceAndWaitsForFramesSecondsAndOtherRoutines) {
    const RoutineHandle routine = Make<Component>()->StartRoutine(Outer());
    EXPECT_EQ(Read(), "begun ");
    // The half second starts counting after the first NextFrame: one frame plus 30 gives 31, which
    // fits steps of 1/60 second. Outer carries on in the frame in which Inner ends, and its end of
    // frame falls in that same frame, so both entries say 31.
    Step(40);
    EXPECT_EQ(Read(), "inner@31 outer end@31 unwound ");
    EXPECT_FALSE(routine.IsRunning());
}

TEST_F(Lifecycle, AWaitingRoutineEndsWithItsOwner) {
    // Four ways to end a waiting routine: destroying its component, destroying the object later in
    // the frame, switching the object off, and stopping it by the name given at its start.
    const Base::Callback<void(Ref<Component>)> endings[] = {
        [](Ref<Component> owner) { DestroyNow(owner); },
        [](Ref<Component> owner) { Destroy(owner->Owner()); },
        [](Ref<Component> owner) { owner->Owner().SetActive(false); },
        [](Ref<Component> owner) { owner->StopRoutines("outer"); },
    };
    for (const auto& end : endings) {
        const auto owner = Make<Component>();
        owner->StartRoutine(Outer(), "outer");
        // Five frames put the routine inside Inner, which needs about 30 more. The 60 steps after
        // the ending would carry it past that wait, so a routine still alive would write "inner@".
        Step(5);
        end(owner);
        Step(60);
        EXPECT_EQ(Read(), "begun unwound ");
    }
}

// The routine destroys its own owner while it is running. It goes on to its next co_await, so
// "survived " is written, but is not resumed from there, and its locals are unwound.
Routine DestroyOwner(Ref<Component> owner) {
    const Bookmark bookmark;
    co_await NextFrame();
    DestroyNow(owner->Owner());
    diary += "survived ";
    co_await NextFrame();
    diary += "resumed ";
}

Routine Fail() {
    co_await NextFrame();
    throw std::runtime_error("boom");
}

// The exception passes through the co_await into this routine, so "resumed " is not written, and
// the log gets one error for the pair, not one for each.
Routine AwaitFailure() {
    co_await Fail();
    diary += "resumed ";
}

TEST_F(Lifecycle, ARoutineThatKillsItsOwnerOrThrowsEndsCleanly) {
    const auto owner = Make<Component>();
    owner->StartRoutine(DestroyOwner(owner));
    Make<Component>()->StartRoutine(AwaitFailure());
    Step(3);
    EXPECT_EQ(Read(), "survived unwound ");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("boom")));
}

// The id must be kept somewhere even though a folder occupies the path of its file, and that
// folder must still exist afterwards.
TEST_F(Lifecycle, TheDeviceIdLastsFromLaunchToLaunchThoughAFolderHeldItsName) {
    Testing::PutFolderInPlaceOf(DataFolder() + "/device_id");
    const std::string id = Application::DeviceId();
    RestartEngine();
    EXPECT_EQ(Application::DeviceId(), id);
    EXPECT_EQ(Testing::CountPutFolders(DataFolder()), 1) << "the folder is kept";
}

// Each cover is laid over what lies under it by its own alpha, from the lowest order up, whatever the order
// in which they came, and one that has gone no longer counts.
TEST_F(Lifecycle, TheBarsTakeTheirCoversFromTheLowestOrderUp) {
    // Only the addresses matter: each names one cover for adding and removing, so the equal values
    // do no harm. They are added in the order 3, 1, 2 to show that the order number decides.
    const int shade = 0, sky = 0, fade = 0;
    Screen::SetSurroundColors(Color::Black(), Color::White());
    Screen::AddSurroundCover(&fade, 3, [] { return Screen::SurroundCover{{1, 1, 1, 0.5f}, {0, 0, 1, 0}}; });
    Screen::AddSurroundCover(&shade, 1, [] {
        return Screen::SurroundCover{{0, 0, 0, 0.5f}, {0, 0, 0, 0.5f}};
    });
    Screen::AddSurroundCover(&sky, 2, [] { return Screen::SurroundCover{{1, 0, 0, 1}, {0, 1, 0, 0.5f}}; });
    const auto bars = [] {
        return std::pair{Color32::From(Screen::SurroundTop()), Color32::From(Screen::SurroundBottom())};
    };
    // Top: black stays black under shade, sky covers it with red, and half white gives (1, 0.5,
    // 0.5), so 255, 128, 128. Bottom: white halves to 0.5, half green gives (0.25, 0.75, 0.25),
    // and fade has alpha 0 there, so 64, 191, 64.
    EXPECT_EQ(bars(), std::pair(Color32{255, 128, 128, 255}, Color32{64, 191, 64, 255}));
    Screen::RemoveSurroundCover(&sky);
    // Without sky the top is black under half white and the bottom is white under half black; both
    // come to 0.5, or 128.
    EXPECT_EQ(bars(), std::pair(Color32{128, 128, 128, 255}, Color32{128, 128, 128, 255}));
    Screen::RemoveSurroundCover(&shade);
    Screen::RemoveSurroundCover(&fade);
    EXPECT_EQ(bars(), std::pair(Color32{0, 0, 0, 255}, Color32{255, 255, 255, 255}));
}

using Preferences = Testing::EngineTest;

TEST_F(Preferences, KeepTheirKindAndExactValueAcrossARestart) {
    Prefs::SetInt("count", -7);
    Prefs::SetFloat("volume", 0.1f);
    Prefs::SetString("name", "拼图 \"x\"");
    Prefs::SetInt("gone", 1);
    Prefs::DeleteKey("gone");
    EXPECT_FALSE(Base::Files::Exists(DataFolder() + "/preferences.json"))
        << "a write must not touch the disk";
    RestartEngine();
    EXPECT_EQ(Prefs::GetInt("count"), -7);
    EXPECT_EQ(Prefs::GetFloat("volume"), 0.1f);
    EXPECT_EQ(Prefs::GetString("name"), "拼图 \"x\"");
    // The key exists but holds a float, and reading it as an integer gives the caller's default,
    // not a rounded 0.
    EXPECT_EQ(Prefs::GetInt("volume", 5), 5);
    EXPECT_FALSE(Prefs::HasKey("gone"));
}

TEST_F(Preferences, EitherCopyBringsBackTheLastSaveAndTheDamageIsSetAside) {
    Prefs::SetInt("match_count", 3);
    Prefs::SetString("first_launch_time", "5248820354427387904");
    ASSERT_TRUE(Prefs::Save());
    StopEngine();
    const std::string copies[] = {DataFolder() + "/preferences.json", DataFolder() + "/preferences_bak.json"};
    // Both copies must later match this text byte for byte, whichever of them was damaged.
    const std::string good = Base::Files::ReadText(copies[0]);
    // Cut, garbled, empty, an empty document, and one of another kind.
    const std::string damages[] = {good.substr(0, good.size() / 2),
                                   "{\"integers\": {\"match_count\": 3x",
                                   "",
                                   "{}",
                                   R"({"name": "Rose", "Progress": []})",
                                   "[]"};
    for (const std::string& damage : damages) {
        for (const std::string& damaged : copies) {
            SCOPED_TRACE(damaged + " holds " + damage);
            Base::Files::WriteAtomically(damaged, damage);
            RestartEngine();
            EXPECT_EQ(Prefs::GetInt("match_count"), 3);
            EXPECT_EQ(Prefs::GetString("first_launch_time"), "5248820354427387904");
            StopEngine();
            EXPECT_EQ(Base::Files::ReadText(damaged + ".damaged"), damage);
            // Frees the name for the next round. With the old file still there, the next damage
            // would be set aside under a numbered suffix instead.
            Base::Files::Delete(damaged + ".damaged");
            for (const std::string& copy : copies) {
                EXPECT_EQ(Base::Files::ReadText(copy), good) << "both copies are whole again";
            }
        }
    }
}

TEST_F(Preferences, AreSavedWhenEitherCopyCanBeWrittenAndSaySoOnceWhenNeitherCan) {
    // Each case gives a part of a path whose sync fails, whether a save still counts as done, and
    // the file to search for the last value. The bare "/preferences" is part of both names, so it
    // blocks both copies.
    const struct {
        const char* failing;
        bool isSaved;
        const char* holder;
    } cases[] = {{"/preferences_bak.json", true, "/preferences.json"},
                 {"/preferences.json.", true, "/preferences_bak.json"},
                 {"/preferences", false, "/preferences.json"}};
    int count = 0;
    for (const auto& [failing, isSaved, holder] : cases) {
        SCOPED_TRACE(failing);
        ++count;
        {
            // The faults last as long as this object, so the disk works again once the block ends.
            Base::Files::FaultyDisk disk;
            disk.FailAll(Base::Files::Step::Sync, failing, ENOSPC);
            // Each save has something new, and a full disk is said once, not at each of them.
            for (int save = 0; save < 3; ++save) {
                Prefs::SetInt("count", count * 10 + save);
                EXPECT_EQ(Prefs::Save(), isSaved);
            }
        }
        const std::vector<std::string> errors = TakeErrors();
        EXPECT_EQ(errors.size(), isSaved ? 0 : 1);
        EXPECT_EQ(CountLogged({"The preferences were not saved"}), isSaved ? 0u : 1u);
        // The last of the three saves in each round: 12, 22, then 32. In the third round the file
        // must not contain it, since neither copy could be written.
        const std::string saved = "\"count\": " + std::to_string(count * 10 + 2);
        EXPECT_EQ(Base::Files::ReadText(DataFolder() + holder).find(saved) != std::string::npos, isSaved);
    }
    StopEngine();
    // The value 32 was refused on each save above, so it reached the disk when the engine stopped.
    // Deleting the second copy makes sure that it is read from the first.
    Base::Files::Delete(DataFolder() + "/preferences_bak.json");
    RestartEngine();
    EXPECT_EQ(Prefs::GetInt("count"), 32) << "saved at the quit";
}

TEST_F(Preferences, WhatARunAddsWhileTheyCannotBeReadIsAddedToWhatTheyHold) {
    using Kind = Engine::Growing::Kind;
    Prefs::DeclareGrowing("grown.wins", Kind::Count);
    Prefs::DeclareGrowing("grown.seconds", Kind::Count);
    Prefs::DeclareGrowing("grown.shown", Kind::Flag);
    // The last argument makes the name a prefix, so it covers keys such as "grown.opened_news"
    // that are not declared one by one.
    Prefs::DeclareGrowing("grown.opened_", Kind::Flag, true);
    // Counts are added (3 and 2 give 5), and flags stay set if either side set them (1 and 0 give
    // 1). The undeclared "grown.level" keeps its stored 5, and the 9 set during the blocked run is
    // dropped.
    const struct {
        const char* key;
        float stored;
        float made;
        float joined;
        bool isFloat;
    } cases[] = {
        {"grown.wins", 3, 2, 5, false},        {"grown.seconds", 10.5f, 4.25f, 14.75f, true},
        {"grown.shown", 0, 1, 1, false},       {"grown.opened_news", 0, 1, 1, false},
        {"grown.opened_shop", 1, 0, 1, false}, {"grown.level", 5, 9, 5, false},
    };
    const auto set = [](const auto& value, float number) {
        value.isFloat ? Prefs::SetFloat(value.key, number)
                      : Prefs::SetInt(value.key, static_cast<int>(number));
    };
    const auto get = [](const auto& value) {
        return value.isFloat ? Prefs::GetFloat(value.key) : static_cast<float>(Prefs::GetInt(value.key));
    };
    for (const auto& value : cases) {
        set(value, value.stored);
    }
    ASSERT_TRUE(Prefs::Save());
    StopEngine();
    {
        Base::Files::FaultyDisk disk;
        for (const char* copy : {"/preferences.json", "/preferences_bak.json"}) {
            disk.FailAll(Base::Files::Step::Read, DataFolder() + copy);
        }
        RestartEngine();
        for (const auto& value : cases) {
            set(value, value.made);
        }
        // While neither copy can be read, new values are held apart from the stored ones, so that
        // a save cannot replace what is on disk with the little this run knows.
        EXPECT_TRUE(Prefs::IsHeldBack());
    }
    TakeErrors();
    ASSERT_TRUE(Prefs::Save());
    EXPECT_FALSE(Prefs::IsHeldBack());
    // The first round checks the joined values in memory, the second after a restart. A sum of 5
    // that stays 5 shows that the run's additions are not counted again.
    for (const bool isRestarted : {false, true}) {
        for (const auto& value : cases) {
            EXPECT_EQ(get(value), value.joined) << value.key << (isRestarted ? " after a restart" : "");
        }
        RestartEngine();
    }
}

TEST_F(Preferences, AValueOfANewerKindKeepsItsDefaultAndTheRestLoads) {
    // One value that does not fit its section, such as 4294967296, which is past a 32-bit integer.
    // An empty key means that the whole section is replaced by the value.
    const struct {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"integers", "sessions", "4294967296"},
        {"integers", "sessions", "1.5"},
        {"integers", "sessions", "\"7\""},
        {"floats", "gain", "\"loud\""},
        {"floats", "gain", "1e60"},
        {"texts", "when", "5248820354427387904"},
        {"texts", "when", "{\"iso\": \"2026\"}"},
        {"floats", "", "[0.5]"},
    };
    const std::string file = DataFolder() + "/preferences.json";
    for (const auto& [section, key, value] : cases) {
        const std::string place = *key ? std::string(section) + "." + key : section;
        SCOPED_TRACE(place + " = " + value);
        std::map<std::string, std::string> sections = {{"integers", R"("story": 1, "wins": 6)"},
                                                       {"floats", R"("volume": 0.5)"},
                                                       {"texts", R"("theme": "dark")"}};
        std::string& changed = sections[section];
        // With a key, the value joins the good members, as in "volume": 0.5, "gain": "loud";
        // without one it takes their place.
        changed = *key ? changed + ", \"" + key + "\": " + value : value;
        std::string text;
        for (const auto& [name, members] : sections) {
            // Member lists begin with a quote and need braces around them; a replaced section such
            // as [0.5] is already a complete value.
            const bool isObject = members.empty() || members[0] == '"';
            text +=
                (text.empty() ? "{\"" : ", \"") + name + "\": " + (isObject ? "{" + members + "}" : members);
        }
        text += "}";
        // The same place comes up in several cases and the log keeps earlier lines, so the count
        // is compared with its state before this restart.
        const std::size_t saidBefore = CountLogged({file, "\"" + place + "\""});
        StopEngine();
        // Both copies get the same text, so the second cannot stand in for the first.
        for (const std::string& copy : {file, DataFolder() + "/preferences_bak.json"}) {
            Base::Files::WriteAtomically(copy, text);
        }
        RestartEngine();
        EXPECT_FALSE(Prefs::HasKey(key));
        EXPECT_EQ(Prefs::GetInt("sessions", -1), -1);
        EXPECT_EQ(Prefs::GetInt("story"), 1);
        EXPECT_EQ(Prefs::GetString("theme"), "dark");
        // A single bad member leaves its neighbours readable, but a section of the wrong kind
        // loses all its members, and volume falls back to 0.
        EXPECT_EQ(Prefs::GetFloat("volume"), *key ? 0.5f : 0);
        EXPECT_EQ(CountLogged({file, "\"" + place + "\""}), saidBefore + 1)
            << "one line names file and value";
        EXPECT_FALSE(Base::Files::Exists(file + ".damaged"));
        Prefs::SetInt("wins", 7);
        ASSERT_TRUE(Prefs::Save());
        RestartEngine();
        EXPECT_EQ(Prefs::GetInt("story"), 1) << "the next save keeps the rest";
        EXPECT_EQ(Prefs::GetInt("wins"), 7);
        EXPECT_EQ(Prefs::GetString("theme"), "dark");
        const Base::Value saved = Base::ParseJson(Base::Files::ReadText(file));
        const Base::Value& held = *key ? saved[section][key] : saved[section];
        // Both sides go through the same writer, so spacing does not matter, only the value.
        EXPECT_EQ(Base::ToJson(held), Base::ToJson(Base::ParseJson(value))) << "written back as it was read";
        if (*key) {
            // Once the game gives the key a value of its own, that is what is saved.
            Prefs::SetString(key, "new");
            ASSERT_TRUE(Prefs::Save());
            RestartEngine();
            EXPECT_EQ(Prefs::GetString(key), "new");
            // The new value is a string, so it is stored under texts and the unreadable entry must
            // leave its old section. For texts itself the key is expected to remain, hence the
            // exception.
            EXPECT_FALSE(Base::ParseJson(Base::Files::ReadText(file))[section].Has(key) &&
                         std::string(section) != "texts");
        }
    }
}

TEST_F(Preferences, WithNoGoodCopyLeftTheyStartEmptyAndKeepTheDamage) {
    const std::string file = DataFolder() + "/preferences.json";
    const struct {
        std::string contents, suffix;
    } cases[] = {{R"({"integers": {"count": 3)", ".damaged"},
                 {"[]", ".damaged2"},
                 {"", ".damaged3"},
                 {"\xEF\xBB\xBF\xEF\xBB\xBF"
                  R"({"integers": {"count": 3}, "floats": {}, "texts": {}})",
                  ".damaged4"}};
    for (const auto& [contents, suffix] : cases) {
        StopEngine();
        // The previous round's save wrote a good second copy, which would otherwise bring the
        // values back.
        Base::Files::Delete(DataFolder() + "/preferences_bak.json");
        Base::Files::WriteAtomically(file, contents);
        RestartEngine();
        EXPECT_FALSE(Prefs::HasKey("count"));
        Prefs::SetInt("count", 1);
        EXPECT_TRUE(Prefs::Save());
        // Set-aside files gather under rising suffixes, so earlier damage is not overwritten.
        // Reading raw bytes lets the leading byte order marks count in the comparison.
        EXPECT_EQ(Base::TextOf(Base::Files::ReadBytes(file + suffix)), contents);
        EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr(file + " is damaged")));
    }
}

}  // namespace

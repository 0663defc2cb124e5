#include "engine/core/kept_file.h"

#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <chrono>
#include <set>
#include <sstream>

#include "base/digests.h"
#include "base/errors.h"
#include "base/files.h"
#include "base/streams.h"
#include "base/value.h"
#include "engine/core/unfinished_save.h"
#include "support/engine_test.h"
#include "support/faulty_disk.h"

namespace {

namespace Files = Base::Files;
using Files::FaultyDisk;
using Files::Step;
using testing::AnyOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Optional;

/// A file whose text is whole when it ends in ".".
class KeptFileTest : public Testing::EngineTest {
protected:
    static void CheckEnd(const std::string& text) {
        if (!text.ends_with('.')) {
            throw Base::FormatError("no end");
        }
    }

    std::string Text(const std::string& path) const { return Base::TextOf(Files::ReadBytes(path)); }

    /// How many lines of the log since the last call hold this text.
    int CountLogged(const std::string& part) {
        const std::vector<std::string>& lines = Logged();
        const auto count =
            std::count_if(lines.begin() + static_cast<std::ptrdiff_t>(_seen), lines.end(),
                          [&](const std::string& line) { return line.find(part) != line.npos; });
        return static_cast<int>(count);
    }

    void ForgetLogged() { _seen = Logged().size(); }

    const std::string path = DataFolder() + "/a.json";
    const std::string twin = DataFolder() + "/a_bak.json";
    const Engine::KeptFile kept{path, CheckEnd};

private:
    std::size_t _seen = 0;
};

TEST_F(KeptFileTest, OfTwoWholeCopiesThatDifferTheNewerSaveWins) {
    // Brought back by a copy that does not carry the stamp, by a rewrite in place that leaves a stale one,
    // and by a move that keeps the older save's own.
    enum class Restore { Copied, RewrittenInPlace, MovedBack };
    for (const std::string* restored : {&path, &twin}) {
        for (const Restore restore : {Restore::Copied, Restore::RewrittenInPlace, Restore::MovedBack}) {
            SCOPED_TRACE(*restored + " restored in way " + std::to_string(static_cast<int>(restore)));
            kept.Write("older.");
            const std::string older = DataFolder() + "/older";
            ASSERT_EQ(link(restored->c_str(), older.c_str()), 0);
            kept.Write("newer.");
            if (restore == Restore::MovedBack) {
                Files::MoveOver(older, *restored);
            } else {
                Files::Delete(older);
                if (restore == Restore::Copied) {
                    Files::WriteAtomically(*restored, "older.");
                } else {
                    Base::FileStream(*restored, Base::FileMode::Create).Write(Base::ByteView("older."));
                }
            }
            ForgetLogged();
            EXPECT_THAT(kept.Read(), Optional(std::string("newer.")));
            const std::string& used = restored == &path ? twin : path;
            EXPECT_EQ(CountLogged("the newer, in " + used + ", is used"), 1);
            EXPECT_EQ(Text(path), "newer.");
            EXPECT_EQ(Text(twin), "newer.");
        }
    }
    // Where neither carries a number, as on a file system that keeps none, the file is written first; the log
    // does not claim to know which is newer.
    kept.Write("older.");
    kept.Write("newer.");
    Base::FileStream(twin, Base::FileMode::Create).Write(Base::ByteView("older."));
    for (const std::string* copy : {&path, &twin}) {
        removexattr(copy->c_str(), "user.mosaro.save");
    }
    ForgetLogged();
    EXPECT_THAT(kept.Read(), Optional(std::string("newer.")));
    EXPECT_EQ(
        CountLogged("neither carries its save's number: " + path + ", which a save writes first, is used"),
        1);
    EXPECT_EQ(CountLogged("the newer"), 0);
    EXPECT_EQ(Text(twin), "newer.");
}

TEST_F(KeptFileTest, AStopAtAnyStepLeavesTheSaveOrTheOneBeforeAndAnEraseNeverComesBack) {
    const struct {
        const char* name;
        std::function<void()> change;
        std::optional<std::string> after;
    } changes[] = {{"a save", [&] { kept.Write("new."); }, "new."},
                   {"an erase", [&] { kept.Delete(); }, std::nullopt}};
    for (const auto& [name, change, after] : changes) {
        bool isChanged = false;
        int steps = 0;
        for (int nth = 1;; ++nth) {
            SCOPED_TRACE(std::string(name) + " stopped at its step " + std::to_string(nth));
            kept.Write("old.");
            const FaultyDisk::Ending ending = FaultyDisk::InChild([&](FaultyDisk& disk) {
                disk.StopAt(nth);
                change();
            });
            ASSERT_NE(ending, FaultyDisk::Ending::Threw);
            // Once the file is no longer the old save, the old save must not come back.
            const bool isFileChanged = !Files::Exists(path) || Text(path) != "old.";
            const bool isOnlyTheFileNew = Files::Exists(path) && isFileChanged && Text(twin) == "old.";
            ForgetLogged();
            const std::optional<std::string> text = kept.Read();
            EXPECT_EQ(CountLogged("the newer, in " + path + ", is used"), isOnlyTheFileNew ? 1 : 0);
            EXPECT_THAT(text, AnyOf(std::optional<std::string>("old."), after));
            EXPECT_EQ(kept.Exists(), text.has_value());
            EXPECT_FALSE((isChanged || isFileChanged) && text != after) << "the state before came back";
            isChanged = isChanged || text == after;
            if (text && Files::Exists(twin) && text != Text(twin)) {
                ADD_FAILURE() << "the copies were not made one again";
            }
            if (ending == FaultyDisk::Ending::Done) {
                EXPECT_EQ(text, after);
                break;
            }
            ++steps;
            TakeErrors();
        }
        EXPECT_GT(steps, 1) << name << " was stopped inside";
        kept.Delete();
    }
}

TEST_F(KeptFileTest, ACopyThatCannotBeReadIsLeftAsItIsAndSaidOnce) {
    for (const std::string* unreadable : {&path, &twin}) {
        SCOPED_TRACE(*unreadable);
        kept.Write("old.");
        ForgetLogged();
        {
            FaultyDisk disk;
            disk.FailAll(Step::Read, *unreadable, EACCES);
            EXPECT_THAT(kept.Read(), Optional(std::string("old.")));
            kept.Write("new.");
            kept.Write("newest.");
            EXPECT_THAT(disk.Calls(), testing::Not(Contains(testing::EndsWith(" to " + *unreadable))))
                << "it was written over";
            EXPECT_EQ(CountLogged(*unreadable + " cannot be read (Cannot read " + *unreadable +
                                  ": Permission denied.), and is left as it is"),
                      1);
        }
        EXPECT_EQ(Text(*unreadable), "old.");
        EXPECT_THAT(kept.Read(), Optional(std::string("newest."))) << "once readable, it is older";
        EXPECT_EQ(Text(*unreadable), "newest.");
        EXPECT_THAT(Files::List(DataFolder()), ElementsAre(path, twin)) << "nothing was set aside or left";
    }

    // With neither readable nothing is used, no save is kept, and the old one waits for a mended disk.
    {
        FaultyDisk disk;
        disk.FailAll(Step::Read, DataFolder(), EIO);
        EXPECT_EQ(kept.Read(), std::nullopt);
        EXPECT_THAT(TakeErrors(),
                    ElementsAre(HasSubstr(path + " cannot be read"), HasSubstr(twin + " cannot be read")));
        EXPECT_TRUE(kept.Write("made without them."));
        EXPECT_THAT(TakeErrors(), IsEmpty()) << "each copy was said once";
    }
    // Without a rule to take them up by, what was stored holds.
    EXPECT_THAT(kept.Read(), Optional(std::string("newest.")));
}

TEST_F(KeptFileTest, AFolderInACopysPlaceOrInItsSetAsideNameIsMovedAside) {
    const std::vector<std::vector<std::string>> cases = {{path},
                                                         {twin},
                                                         {path, twin},
                                                         {path, path + ".damaged"},
                                                         {twin, twin + ".damaged", twin + ".damaged2"},
                                                         {path + ".erased"}};
    for (const std::vector<std::string>& folders : cases) {
        SCOPED_TRACE(folders.back());
        Files::DeleteFolder(DataFolder());
        Files::CreateFolder(DataFolder());
        for (const std::string& folder : folders) {
            Files::CreateFolder(folder + "/inside");
        }
        kept.Write("saved.");
        EXPECT_THAT(kept.Read(), Optional(std::string("saved.")));
        EXPECT_EQ(Text(path), "saved.");
        EXPECT_EQ(Text(twin), "saved.");
        const std::vector<std::string> kept = Files::ListFolders(DataFolder());
        EXPECT_EQ(kept.size(), folders.size()) << "every folder is kept";
        for (const std::string& folder : kept) {
            EXPECT_TRUE(Files::FolderExists(folder + "/inside")) << folder << " is kept whole";
        }
    }
    // An erase moves a file to that name, so a folder there is no erase: the twin stays, and is used.
    kept.Write("kept.");
    Files::Delete(path);
    Files::CreateFolder(path + ".erased/inside");
    EXPECT_TRUE(kept.Exists());
    EXPECT_THAT(kept.Read(), Optional(std::string("kept.")));
    EXPECT_EQ(Text(twin), "kept.");
}

TEST_F(KeptFileTest, AFolderUnderAnyOfItsNamesBlocksNeitherAnEraseNorTheSavesAfterIt) {
    const std::string erased = path + ".erased";
    const struct {
        const char* name;
        std::function<void()> erase;
    } cases[] = {
        {"in the file's place",
         [&] {
             Files::Delete(path);
             Files::CreateFolder(path + "/inside");
             kept.Delete();
         }},
        {"in the twin's place",
         [&] {
             Files::Delete(twin);
             Files::CreateFolder(twin + "/inside");
             kept.Delete();
         }},
        {"in the twin's place after a stopped erase",
         [&] {
             Files::MoveOver(path, erased);
             Files::Delete(twin);
             Files::CreateFolder(twin + "/inside");
         }},
        {"under the erased name",
         [&] {
             Files::CreateFolder(erased + "/inside");
             kept.Delete();
         }},
        {"under the erased name before any erase", [&] { Files::CreateFolder(erased + "/inside"); }}};
    for (const auto& [name, erase] : cases) {
        SCOPED_TRACE(name);
        Files::DeleteFolder(DataFolder());
        Files::CreateFolder(DataFolder());
        kept.Write("old.");
        EXPECT_NO_THROW(erase());
        const bool isErased = !std::string(name).ends_with("before any erase");
        EXPECT_EQ(kept.Exists(), !isErased);
        EXPECT_EQ(kept.Read(), isErased ? std::nullopt : std::optional<std::string>("old."));
        EXPECT_NO_THROW(kept.Write("new."));
        EXPECT_THAT(kept.Read(), Optional(std::string("new.")));
        EXPECT_EQ(Text(path), "new.");
        EXPECT_EQ(Text(twin), "new.");
        const std::vector<std::string> folders = Files::ListFolders(DataFolder());
        ASSERT_EQ(folders.size(), 1u) << "the folder is kept";
        EXPECT_TRUE(Files::FolderExists(folders[0] + "/inside"));
        kept.Delete();
        EXPECT_FALSE(kept.Exists());
        EXPECT_THAT(Files::List(DataFolder()), IsEmpty());
    }
    EXPECT_THAT(TakeErrors(), IsEmpty());
}

TEST_F(KeptFileTest, WhenOnlyOneCopyCannotBeWrittenTheSaveIsKeptInTheOther) {
    // Each step of each copy's write fails alone, as a full disk, a failing disk or an immutable file does.
    const struct {
        Files::Step step;
        const char* suffix;
        int error;
    } faults[] = {{Step::Write, ".", ENOSPC}, {Step::Sync, ".", EIO}, {Step::Rename, "", EPERM}};
    int round = 0;
    for (const std::string* failing : {&path, &twin}) {
        const std::string& other = failing == &path ? twin : path;
        for (const auto& [step, suffix, error] : faults) {
            SCOPED_TRACE(*failing + " failing at its " + Files::NameOf(step));
            const std::string saved = "save " + std::to_string(++round) + ".";
            kept.Write("old.");
            ForgetLogged();
            {
                FaultyDisk disk;
                const std::string part = step == Step::Rename ? " to " + *failing : *failing + suffix;
                disk.FailAll(step, part, error);
                EXPECT_TRUE(kept.Write(saved));
                EXPECT_TRUE(kept.Write(saved)) << "a second save that fails the same way";
            }
            EXPECT_EQ(CountLogged(*failing + " could not be written"), 1) << "said once";
            EXPECT_EQ(CountLogged("the save is kept in " + other + " alone"), 1);
            EXPECT_EQ(Text(*failing), "old.");
            EXPECT_EQ(Text(other), saved);
            ForgetLogged();
            EXPECT_THAT(kept.Read(), Optional(saved)) << "the copy that holds the last save is used";
            EXPECT_EQ(Text(*failing), saved) << "and the other is made one with it again";
        }
    }
    EXPECT_THAT(TakeErrors(), IsEmpty());

    // Only when neither copy takes the save is it an error, said once however often it is tried.
    kept.Write("old.");
    {
        FaultyDisk disk;
        disk.FailAll(Step::Write, DataFolder(), ENOSPC);
        EXPECT_THROW(kept.Write("lost."), Base::IoError);
        EXPECT_FALSE(kept.Write("lost."));
        EXPECT_FALSE(kept.Write("lost."));
    }
    EXPECT_THAT(kept.Read(), Optional(std::string("old.")));
    EXPECT_TRUE(kept.Write("mended."));
    {
        FaultyDisk disk;
        disk.FailAll(Step::Write, DataFolder(), ENOSPC);
        EXPECT_THROW(kept.Write("lost."), Base::IoError) << "once mended, a new failure is news";
    }
    EXPECT_THAT(kept.Read(), Optional(std::string("mended.")));
}

TEST_F(KeptFileTest, WhereNoSaveCanCarryANumberTheLogSaysSoOnceAndTheSavesAreKept) {
    const Engine::KeptFile other{DataFolder() + "/b.json", CheckEnd};
    {
        FaultyDisk disk;
        disk.KeepNoAttributes();
        for (const char* saved : {"first.", "second."}) {
            EXPECT_TRUE(kept.Write(saved));
            EXPECT_TRUE(other.Write(saved));
        }
    }
    EXPECT_EQ(CountLogged("carry no save numbers"), 1) << "once for the folder, whatever is saved there";
    EXPECT_EQ(CountLogged(DataFolder() + " carry no save numbers"), 1);
    for (const std::string& copy : {path, twin}) {
        EXPECT_EQ(Text(copy), "second.");
        EXPECT_EQ(Files::StampedNumberOf(copy), std::nullopt);
    }
    EXPECT_THAT(kept.Read(), Optional(std::string("second.")));
    EXPECT_THAT(other.Read(), Optional(std::string("second.")));
    EXPECT_THAT(TakeErrors(), IsEmpty());
}

TEST_F(KeptFileTest, ASaveIsNumberedAboveEverySaveBeforeItWhateverCouldBeRead) {
    /// Keeps a copy as it is now, with its extended attributes, to put it back later as a restore would.
    const auto keep = [&](const std::string& copy) {
        const std::string kept = copy + ".kept";
        Files::Delete(kept);
        EXPECT_EQ(link(copy.c_str(), kept.c_str()), 0);
        return kept;
    };
    const struct {
        const char* name;
        /// Done after the first save; gives the older copy that is put back after the second.
        std::function<std::string()> before;
        std::function<void(FaultyDisk&)> during;
        const std::string* restored;
    } cases[] = {
        {"the file missing and the twin unreadable",
         [&] {
             const std::string older = keep(twin);
             Files::Delete(path);
             return older;
         },
         [&](FaultyDisk& disk) { disk.FailAll(Step::Read, twin, EIO); }, &twin},
        {"the folder copied without extended attributes, and an older copy put back with them",
         [&] {
             const std::string older = keep(twin);
             kept.Write("between.");
             for (const std::string* copy : {&path, &twin}) {
                 Base::FileStream(*copy + ".copy", Base::FileMode::Create).Write(Files::ReadBytes(*copy));
                 Files::MoveOver(*copy + ".copy", *copy);
             }
             return older;
         },
         [](FaultyDisk&) {}, &twin},
        {"the file damaged and the twin unreadable",
         [&] {
             const std::string older = keep(twin);
             Base::FileStream(path, Base::FileMode::Create).Write(Base::ByteView("cut"));
             return older;
         },
         [&](FaultyDisk& disk) { disk.FailAll(Step::Read, twin, EACCES); }, &twin},
    };
    for (const auto& [name, before, during, restored] : cases) {
        SCOPED_TRACE(name);
        Files::DeleteFolder(DataFolder());
        Files::CreateFolder(DataFolder());
        // Numbers that a count of the saves would give lower to the save after.
        for (int save = 0; save < 3; ++save) {
            kept.Write("old.");
        }
        EXPECT_THAT(kept.Read(), Optional(std::string("old.")));
        const std::string older = before();
        {
            FaultyDisk disk;
            during(disk);
            EXPECT_TRUE(kept.Write("new."));
        }
        Files::MoveOver(older, *restored);
        EXPECT_THAT(kept.Read(), Optional(std::string("new."))) << "an older save came back";
        EXPECT_EQ(Text(path), "new.");
        EXPECT_EQ(Text(twin), "new.");
        TakeErrors();
    }
}

TEST_F(KeptFileTest, ACopyMovedToTheOtherNameIsNotTakenForTheNewerSave) {
    // An earlier version of the game keeps its save before by moving the file over the twin, and then
    // writes the file anew without a number: the file holds the last save, and nothing is wrong.
    const struct {
        const char* name;
        int saves;
    } cases[] = {{"one save of the earlier version", 1}, {"two", 2}};
    for (const auto& [name, saves] : cases) {
        SCOPED_TRACE(name);
        kept.Write("ours.");
        for (int save = 1; save <= saves; ++save) {
            Files::MoveOver(path, twin);
            Files::WriteAtomically(path, "earlier " + std::to_string(save) + ".");
        }
        const std::string last = "earlier " + std::to_string(saves) + ".";
        const std::size_t lines = Logged().size();
        ForgetLogged();
        EXPECT_THAT(kept.Read(), Optional(last));
        EXPECT_EQ(Text(twin), last);
        EXPECT_EQ(CountLogged("the newer"), 0);
        for (std::size_t line = lines; line < Logged().size(); ++line) {
            EXPECT_THAT(Logged()[line], testing::Not(HasSubstr("arning"))) << "nothing alarming";
        }
    }
    // A copy moved back to its own name is its own again, and its number counts.
    kept.Write("older.");
    Files::MoveOver(path, DataFolder() + "/older");
    kept.Write("newer.");
    Files::MoveOver(DataFolder() + "/older", path);
    EXPECT_THAT(kept.Read(), Optional(std::string("newer.")));
    EXPECT_THAT(TakeErrors(), IsEmpty());
}

/// A record of wins and finished pictures, kept while its copies cannot be read.
class HeldBackTest : public KeptFileTest {
protected:
    /// The run saves `made` while `unreadable` cannot be read, the file damaged first where `isFileDamaged`.
    void SaveWhileUnreadable(bool isFileDamaged, const std::string& unreadable, bool isReadFirst = true) {
        RestartEngine();
        progress.Delete();
        progress.Write(saved);
        if (isFileDamaged) {
            Files::WriteAtomically(path, "damaged");
        }
        RestartEngine();
        {
            FaultyDisk disk;
            disk.FailAll(Step::Read, unreadable, EIO);
            if (isReadFirst) {
                EXPECT_EQ(progress.Read(), std::nullopt);
            }
            EXPECT_TRUE(progress.Write(made)) << "kept where nothing is written over";
            EXPECT_TRUE(progress.IsHeldBack());
            EXPECT_THAT(disk.Calls(), testing::Not(Contains(testing::EndsWith(" to " + twin))))
                << "written over";
        }
        TakeErrors();
    }

    const Engine::KeptFile progress{path, [](const std::string& text) { Base::ParseJson(text); },
                                    Engine::TakeUpJson({{{"wins"}, Engine::Growing::Kind::Count},
                                                        {{"done", "A"}, Engine::Growing::Kind::Flag},
                                                        {{"done", "B"}, Engine::Growing::Kind::Flag}})};
    const std::string saved = R"({"wins":2,"done":{"A":true,"B":false},"music":false})";
    /// Made on defaults, as nothing could be read.
    const std::string made = R"({"wins":1,"done":{"A":false,"B":true},"music":true,"new":4})";
    const Base::Value both =
        Base::ParseJson(R"({"wins":3,"done":{"A":true,"B":true},"music":false,"new":4})");
};

TEST_F(HeldBackTest, ASaveMadeWhileTheCopiesCouldNotBeReadLosesNeitherItNorThem) {
    const struct {
        const char* name;
        bool isFileDamaged;
        /// Which copies cannot be read.
        std::string unreadable;
        bool isReadFirst;
        /// Or only at the next launch.
        bool isMendedInTheRun;
    } cases[] = {
        {"the twin unreadable and the file damaged, mended at the next launch", true, twin, true, false},
        {"the twin unreadable and the file damaged, mended before the next save", true, twin, true, true},
        {"both unreadable, mended at the next launch", false, DataFolder(), true, false},
        {"both unreadable, mended before the next save", false, DataFolder(), true, true},
        {"both unreadable and saved before any read, mended before the next save", false, DataFolder(), false,
         true},
    };
    for (const auto& [name, isFileDamaged, unreadable, isReadFirst, isMendedInTheRun] : cases) {
        SCOPED_TRACE(name);
        SaveWhileUnreadable(isFileDamaged, unreadable, isReadFirst);
        EXPECT_EQ(Base::ParseJson(Text(twin)), Base::ParseJson(saved));
        std::optional<std::string> taken;
        if (isMendedInTheRun) {
            std::string takenUp;
            EXPECT_TRUE(progress.Write(made, &takenUp));
            EXPECT_EQ(Base::ParseJson(takenUp), both) << "given back to the caller";
            EXPECT_FALSE(progress.IsHeldBack());
        } else {
            RestartEngine();
            taken = progress.Read();
            ASSERT_TRUE(taken);
            EXPECT_EQ(Base::ParseJson(*taken), both);
        }
        for (const std::string* copy : {&path, &twin}) {
            EXPECT_EQ(Base::ParseJson(Text(*copy)), both) << *copy;
        }
        EXPECT_FALSE(Files::Exists(path + ".held"));
        // Taken up once: the saves from there on are the caller's, and a launch adds nothing again.
        EXPECT_TRUE(progress.Write(R"({"wins":5})"));
        RestartEngine();
        EXPECT_THAT(progress.Read(), Optional(std::string(R"({"wins":5})")));
    }
    EXPECT_THAT(TakeErrors(), IsEmpty());
}

TEST_F(HeldBackTest, ATakeUpStoppedAtAnyStepOrByAPowerCutNeitherLosesNorCountsTwice) {
    for (const bool isAtALaunch : {true, false}) {
        for (const bool isFileDamaged : {true, false}) {
            for (const bool isPowerCut : {false, true}) {
                int steps = 0;
                for (int nth = 1;; ++nth) {
                    SCOPED_TRACE(std::string(isAtALaunch ? "at a launch, " : "by the run's next save, ") +
                                 (isFileDamaged ? "made in the damaged file's place" : "held beside both") +
                                 (isPowerCut ? ", a power cut" : ", a stop") + " at step " +
                                 std::to_string(nth));
                    ASSERT_LT(nth, 100) << "the take-up never ends";
                    SaveWhileUnreadable(isFileDamaged, isFileDamaged ? twin : DataFolder());
                    if (isAtALaunch) {
                        RestartEngine();
                    }
                    const FaultyDisk::Ending ending = FaultyDisk::InChild([&](FaultyDisk& disk) {
                        if (isPowerCut) {
                            disk.LoseUnsyncedAtStop();
                        }
                        disk.StopAt(nth);
                        if (isAtALaunch) {
                            progress.Read();
                        } else {
                            progress.Write(made);
                        }
                    });
                    ASSERT_NE(ending, FaultyDisk::Ending::Threw);
                    RestartEngine();
                    const std::optional<std::string> text = progress.Read();
                    ASSERT_TRUE(text);
                    EXPECT_EQ(Base::ParseJson(*text), both);
                    TakeErrors();
                    if (ending == FaultyDisk::Ending::Done) {
                        break;
                    }
                    ++steps;
                }
                EXPECT_GT(steps, 1) << "it was stopped inside";
            }
        }
    }
}

TEST_F(KeptFileTest, TakingUpKeepsTheStoredValuesAndWhatARunCanOnlyAddTo) {
    using Kind = Engine::Growing::Kind;
    const std::vector<Engine::Growing> growing = {
        {{"n"}, Kind::Count}, {{"f"}, Kind::Flag}, {{"o", "g"}, Kind::Flag}, {{"big"}, Kind::Count}};
    const struct {
        const char *stored, *made, *taken;
        /// The save that `made` went on from, where there is one.
        const char* base = nullptr;
    } cases[] = {
        {R"({"n":2,"f":false,"x":1})", R"({"n":3,"f":true,"x":9})", R"({"n":5,"f":true,"x":1})"},
        {R"({"n":2,"f":true})", R"({"n":0,"f":false})", R"({"n":2,"f":true})"},
        {R"({"o":{"g":false,"h":1}})", R"({"o":{"g":true,"h":2,"i":3},"j":4})",
         R"({"o":{"g":true,"h":1,"i":3},"j":4})"},
        // Of another kind on either side, the stored value holds.
        {R"({"n":"two","f":1})", R"({"n":3,"f":true})", R"({"n":"two","f":1})"},
        {R"({"o":[1]})", R"({"o":{"g":true}})", R"({"o":[1]})"},
        {R"({"big":2147483647})", R"({"big":1})", R"({"big":2147483648})"},
        {R"({"big":9223372036854775807})", R"({"big":1})", R"({"big":9223372036854775807})"},
        // Made from an older save than the stored one: only what it counted above that is added.
        {R"({"n":5,"f":false,"x":1})", R"({"n":4,"f":true,"x":9})", R"({"n":7,"f":true,"x":1})",
         R"({"n":2,"f":false,"x":1})"},
        {R"({"n":5})", R"({"n":3})", R"({"n":8})", R"({"x":1})"},
        {R"({"n":5.5})", R"({"n":4})", R"({"n":7.5})", R"({"n":2})"},
        {R"({"n":5})", R"({"n":1})", R"({"n":5})", R"({"n":3})"},
        // The stored save is older than the base: nothing that `made` holds is lost.
        {R"({"n":2})", R"({"n":4})", R"({"n":4})", R"({"n":3})"},
    };
    for (const auto& [stored, made, taken, base] : cases) {
        const std::optional<Base::Value> from = base ? std::optional(Base::ParseJson(base)) : std::nullopt;
        EXPECT_EQ(Engine::TakeUpDocuments(Base::ParseJson(stored), Base::ParseJson(made), growing,
                                          from ? &*from : nullptr),
                  Base::ParseJson(taken))
            << stored << " and " << made << " from " << (base ? base : "nothing");
    }
}

TEST_F(KeptFileTest, AnEraseIsOneStepAlsoWhenTheFileIsMissing) {
    for (int nth = 1;; ++nth) {
        SCOPED_TRACE("stopped at step " + std::to_string(nth));
        kept.Write("old.");
        Files::Delete(path);
        Files::CreateFolder(path + "/inside");
        const FaultyDisk::Ending ending = FaultyDisk::InChild([&](FaultyDisk& disk) {
            disk.StopAt(nth);
            kept.Delete();
        });
        ASSERT_NE(ending, FaultyDisk::Ending::Threw);
        // Until the erase's own step nothing else may change, so whatever is read is all or nothing.
        const bool isTouched = !Files::FolderExists(path) || !Files::Exists(twin);
        EXPECT_EQ(kept.Read(), isTouched ? std::nullopt : std::optional<std::string>("old."));
        for (const std::string& folder : Files::ListFolders(DataFolder())) {
            Files::DeleteFolder(folder);
        }
        TakeErrors();
        if (ending == FaultyDisk::Ending::Done) {
            break;
        }
    }
}

TEST_F(KeptFileTest, SetAsideNamesNeverWrapAtTheLargestNumber) {
    for (const char* largest : {"9223372036854775807", "18446744073709551615"}) {
        SCOPED_TRACE(largest);
        Files::DeleteFolder(DataFolder());
        Files::CreateFolder(DataFolder());
        Files::WriteAtomically(path + ".damaged" + largest, "someone's.");
        for (int save = 1; save <= 2; ++save) {
            Base::FileStream(path, Base::FileMode::Create).Write(Base::ByteView("cut"));
            EXPECT_TRUE(kept.Write("saved " + std::to_string(save) + "."));
            EXPECT_EQ(Text(path), "saved " + std::to_string(save) + ".");
        }
        EXPECT_EQ(Text(path + ".damaged" + largest), "someone's.") << "never written over";
        const std::string newest = Files::SetAsideName(path);
        EXPECT_NE(newest, path + ".damaged") << "no wrap to the first name";
        EXPECT_FALSE(Files::IsTaken(newest));
    }
}

TEST_F(KeptFileTest, ACopyTooLargeToBeASaveIsSetAsideWithoutFillingTheMemory) {
    kept.Write("saved.");
    // Sparse, so that it takes no room on the disk; read whole, its bytes would take this much memory.
    constexpr off_t LARGE = off_t{1} << 30;
    ASSERT_EQ(truncate(path.c_str(), LARGE), 0);
    rusage own{};
    getrusage(RUSAGE_SELF, &own);
    const FaultyDisk::Ending ending = FaultyDisk::InChild([&](FaultyDisk&) {
        if (kept.Read() != "saved.") {
            throw Base::FormatError("the twin was not used");
        }
    });
    EXPECT_EQ(ending, FaultyDisk::Ending::Done);
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    EXPECT_LT(children.ru_maxrss - own.ru_maxrss, LARGE / 1024 / 8) << "kilobytes more than the test's own";
    EXPECT_EQ(Files::Size(path + ".damaged"), LARGE) << "kept as it was";
    EXPECT_EQ(Text(path), "saved.");
}

TEST_F(HeldBackTest, AnOlderVersionsUnfinishedSaveWaitsWhileTheCopiesCannotBeReadAndKeepsTheRun) {
    const std::string temp = DataFolder() + "/a_tmp.json";
    const std::string newest = R"({"wins":5,"done":{"A":true,"B":false},"music":false})";
    const Engine::KeptFile::Check check = [](const std::string& text) { Base::ParseJson(text); };
    for (const bool isFileDamaged : {false, true}) {
        SCOPED_TRACE(isFileDamaged ? "the twin unreadable, the file damaged" : "neither copy readable");
        RestartEngine();
        // As an older version left it: both copies unstamped, and its newest save in the temporary copy.
        Files::WriteAtomically(path, isFileDamaged ? "damaged" : saved);
        Files::WriteAtomically(twin, saved);
        Files::WriteAtomically(temp, newest);
        {
            FaultyDisk disk;
            disk.FailAll(Step::Read, "/a_bak.json", EIO);
            if (!isFileDamaged) {
                disk.FailAll(Step::Read, "/a.json", EIO);
            }
            // Taken now, it would be what the run goes on with, and its wins would count again at the
            // take-up.
            EXPECT_EQ(Engine::TakeUnfinishedSave(progress, temp, check), std::nullopt);
            EXPECT_TRUE(progress.IsHeldBack());
            EXPECT_EQ(Text(temp), newest) << "neither taken nor removed";
            // The run goes on from the defaults, and saves.
            EXPECT_TRUE(progress.Write(made));
        }
        TakeErrors();
        RestartEngine();
        // Once they can be read, the unfinished save is the stored one, and what the run added is kept.
        const std::string expected =
            Base::ToJson(Base::ParseJson(R"({"wins":6,"done":{"A":true,"B":true},"music":false,"new":4})"));
        const std::optional<std::string> taken = Engine::TakeUnfinishedSave(progress, temp, check);
        ASSERT_TRUE(taken);
        EXPECT_EQ(Base::ToJson(Base::ParseJson(*taken)), expected);
        EXPECT_FALSE(Files::Exists(temp));
        RestartEngine();
        EXPECT_EQ(Base::ToJson(Base::ParseJson(progress.Read().value_or("{}"))), expected);
        TakeErrors();
        progress.Delete();
    }
}

}  // namespace

namespace {

TEST_F(HeldBackTest, WhatTheLastVersionKeptBesideACopyIsReadAndJoinedOnce) {
    const std::string held = path + ".held";
    const std::string newer = R"({"wins":5,"done":{"A":true,"B":true}})";
    const struct {
        const char* name;
        /// The file, and the held save when there is one, with their save numbers; the twin holds `saved`
        /// under number 10.
        std::string file;
        std::uint64_t fileNumber;
        bool isFileAlone;
        std::string held;
        std::uint64_t heldNumber;
        bool isHeldAlone;
        Base::Value expected;
    } cases[] = {
        {"a held save made alone", saved, 10, false, made, 20, true, both},
        {"a held save made alone, numbered below the copies", saved, 10, false, made, 5, true, both},
        {"a held save without a number", saved, 10, false, made, 0, false, both},
        {"a held save made after a read, newer than the copies", saved, 10, false, newer, 20, false,
         Base::ParseJson(newer)},
        {"a held save made after a read, which a later save took up", saved, 10, false, newer, 5, false,
         Base::ParseJson(saved)},
        {"a file saved alone beside its twin", made, 20, true, "", 0, false, both},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RestartEngine();
        progress.Delete();
        Files::WriteAtomically(path, c.file, c.fileNumber, c.isFileAlone);
        Files::WriteAtomically(twin, saved, 10);
        if (!c.held.empty()) {
            Files::WriteAtomically(held, c.held, c.heldNumber, c.isHeldAlone);
        }
        RestartEngine();
        const std::optional<std::string> text = progress.Read();
        ASSERT_TRUE(text);
        EXPECT_EQ(Base::ParseJson(*text), c.expected);
        for (const std::string* copy : {&path, &twin}) {
            EXPECT_EQ(Base::ParseJson(Text(*copy)), c.expected) << *copy;
        }
        EXPECT_FALSE(Files::Exists(held));
        RestartEngine();
        EXPECT_EQ(Base::ParseJson(progress.Read().value_or("{}")), c.expected) << "joined once";
        TakeErrors();
    }
}

TEST_F(HeldBackTest, AHeldSaveMadeFromAnOlderSaveAddsWhatItMadeOnce) {
    const std::string held = path + ".held";
    // The twin's save is newer than the file's, which a run went on from while the twin could not be read.
    const std::string newer = R"({"wins":3,"done":{"A":true,"B":false},"music":false})";
    const std::string run = R"({"wins":4,"done":{"A":true,"B":true},"music":true})";
    const std::string digest = Base::ToHex(Base::Md5(saved));
    const struct {
        const char* name;
        /// Its first line, and what follows.
        std::string mark;
        std::string body;
        bool isFileDamaged;
        std::int64_t wins;
    } cases[] = {
        {"with the save it went on from", digest + " - " + std::to_string(saved.size()), saved + run, false,
         5},
        {"with the save it went on from, whose copy is damaged",
         digest + " - " + std::to_string(saved.size()), saved + run, true, 5},
        {"as the last version kept it, beside the save it went on from", digest + " -", run, false, 5},
        // Nothing tells what it counted since: the counts stay as either holds them, never added twice.
        {"as the last version kept it, the save it went on from damaged", digest + " -", run, true, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RestartEngine();
        progress.Delete();
        Files::WriteAtomically(path, c.isFileDamaged ? std::string("damaged") : saved, 10);
        Files::WriteAtomically(twin, newer, 20);
        Files::WriteAtomically(held, "mosaro held " + c.mark + "\n" + c.body);
        RestartEngine();
        const std::optional<std::string> text = progress.Read();
        ASSERT_TRUE(text);
        const Base::Value expected = Base::ParseJson(R"({"wins":)" + std::to_string(c.wins) +
                                                     R"(,"done":{"A":true,"B":true},"music":false})");
        EXPECT_EQ(Base::ParseJson(*text), expected);
        for (const std::string* copy : {&path, &twin}) {
            EXPECT_EQ(Base::ParseJson(Text(*copy)), expected) << *copy;
        }
        EXPECT_FALSE(Files::Exists(held));
        RestartEngine();
        EXPECT_EQ(Base::ParseJson(progress.Read().value_or("{}")), expected) << "joined once";
        TakeErrors();
    }
}

/// A player's record kept as the game keeps its files: each launch goes on with what the file gives, or the
/// defaults, a win counts one and finishes picture B, and a save goes on with what it takes up. `U(x)` makes
/// x unreadable, or readable again; `E(x)` too, as a failing disk does, which leaves its number readable.
class SequenceTest : public HeldBackTest {
protected:
    /// The files as the case begins.
    enum class From { Saved, OneWin, OlderUnfinished, TwinNewer };

    void Begin(From from) {
        RestartEngine();
        progress.Delete();
        for (const std::string& stale : Files::List(DataFolder())) {
            Files::Delete(stale);
        }
        if (from == From::OlderUnfinished) {
            // As an older version left it: both copies unstamped, and its newest save in the temporary copy.
            Files::WriteAtomically(path, saved);
            Files::WriteAtomically(twin, saved);
            Files::WriteAtomically(temp, R"({"wins":5,"done":{"A":true,"B":false},"music":false})");
        } else if (from == From::TwinNewer) {
            // The last save reached the twin alone, as the file could not be written.
            Files::WriteAtomically(path, saved, 10);
            Files::WriteAtomically(twin, R"({"wins":3,"done":{"A":true,"B":false},"music":false})", 20);
        } else {
            progress.Write(from == From::Saved ? saved : R"({"wins":1,"done":{"A":true,"B":false}})");
        }
        _unreadable.clear();
        _isUnstamped = false;
        _isClockBack = false;
        Arm();
    }

    void Run(const std::string& event) {
        if (event == "Launch") {
            RestartEngine();
            Arm();
            std::optional<std::string> text = Engine::TakeUnfinishedSave(progress, temp, check);
            text = text ? text : progress.Read();
            _player = text ? Base::ParseJson(*text) : Base::ParseJson(R"({"wins":0,"done":{}})");
        } else if (event == "Win") {
            _player.Set("wins", Base::Value(_player["wins"].AsInt64() + 1));
            _player.Find("done")->Set("B", true);
        } else if (event == "Save") {
            std::string takenUp;
            try {
                progress.Write(Base::ToJson(_player), &takenUp);
            } catch (const Base::IoError&) {
            }
            if (!takenUp.empty()) {
                _player = Base::ParseJson(takenUp);
            }
        } else if (event == "NoAttributes" || event == "ClockBack") {
            (event == "ClockBack" ? _isClockBack : _isUnstamped) = true;
            Arm();
        } else if (event.starts_with("Damage(")) {
            Files::WriteAtomically(PathOf(event.substr(7, event.size() - 8)), "damaged");
        } else {
            ASSERT_TRUE(event.starts_with("U(") || event.starts_with("E(")) << event;
            const std::string name = event.substr(0, 1) == "E" ? event : event.substr(2, event.size() - 3);
            if (!_unreadable.erase(name)) {
                _unreadable.insert(name);
            }
            Arm();
        }
    }

    /// With everything readable again: a launch and a save, and then another launch.
    void ExpectWins(std::int64_t wins, bool isFinished) {
        _unreadable.clear();
        Arm();
        Run("Launch");
        Run("Save");
        for (const std::string* copy : {&path, &twin}) {
            const Base::Value stored = Base::ParseJson(Text(*copy));
            EXPECT_EQ(stored["wins"].AsInt64(), wins) << *copy;
            EXPECT_EQ(stored["done"]["B"] == Base::Value(true), isFinished) << *copy;
        }
        for (const std::string& left : Files::List(DataFolder())) {
            EXPECT_THAT(left, AnyOf(path, twin, testing::HasSubstr(".damaged"))) << "left beside the copies";
        }
        Run("Launch");
        EXPECT_EQ(_player["wins"].AsInt64(), wins) << "at a second launch";
        _disk.reset();
        TakeErrors();
    }

    const std::string temp = DataFolder() + "/a_tmp.json";
    const Engine::KeptFile::Check check = [](const std::string& text) { Base::ParseJson(text); };

private:
    std::string PathOf(const std::string& name) const {
        return name == "file" ? path : name == "twin" ? twin : name == "tmp" ? temp : path + ".held";
    }

    /// The disk anew, with the faults of now.
    void Arm() {
        _disk.reset();
        _disk.emplace();
        if (_isUnstamped) {
            _disk->KeepNoAttributes();
        }
        if (_isClockBack) {
            // As players set it to open the daily pictures.
            _disk->SetClockBack(std::chrono::hours(24));
        }
        for (const std::string& name : _unreadable) {
            if (name == "kept") {
                // Whatever holds saves beside the copies.
                _disk->FailAll(Step::Read, ".held", EACCES);
                _disk->FailAll(Step::Read, ".apart-", EACCES);
            } else if (name.starts_with("E(")) {
                _disk->FailAll(Step::Read, PathOf(name.substr(2, name.size() - 3)), EIO);
            } else {
                _disk->LockOut(PathOf(name));
            }
        }
    }

    std::optional<FaultyDisk> _disk;
    std::set<std::string> _unreadable;
    bool _isUnstamped = false;
    bool _isClockBack = false;
    Base::Value _player;
};

TEST_F(SequenceTest, EveryWinSavedIsThereOnceWhateverCouldBeReadBetween) {
    const struct {
        const char* events;
        From from;
        std::int64_t wins;
    } cases[] = {
        // The copies come back one at a time, at a launch or within the run.
        {"U(file) U(twin) Launch Win Save U(file) Launch Save U(twin) Launch Save", From::Saved, 3},
        {"U(file) U(twin) Launch Win Save Win Save U(file) Launch Win Save Win Save", From::Saved, 6},
        {"U(file) U(twin) Launch Win Save U(file) Save Win Save U(twin) Save", From::Saved, 4},
        // What is kept beside them cannot be read at a launch.
        {"U(file) U(twin) Launch Win Save U(file) U(twin) U(kept) Launch Win Save U(kept) Launch Save",
         From::Saved, 4},
        {"U(file) Launch U(twin) U(kept) Win Save Launch Save", From::Saved, 3},
        // No extended attributes, so no save numbers.
        {"NoAttributes U(file) U(twin) Launch Win Save U(file) U(twin) Launch Save", From::Saved, 3},
        {"NoAttributes U(file) Launch Win Save U(twin) Launch Win Save", From::Saved, 4},
        // The run's save holds the same bytes as the stored one, and is no less its own progress.
        {"U(file) U(twin) Launch Win Win Save U(file) U(twin) Save", From::Saved, 4},
        // Given back while nothing could be read, and saved again.
        {"U(file) Launch U(twin) Save Launch Save", From::OneWin, 1},
        // A save kept in the file alone is newer than the twin that can be read later.
        {"Launch Win U(twin) Save U(file) U(twin) Launch Save", From::Saved, 3},
        // An older version's unfinished save.
        {"U(file) U(twin) Launch U(twin) Save", From::OlderUnfinished, 5},
        {"U(file) Damage(twin) Launch U(file) Save", From::OlderUnfinished, 5},
        {"U(tmp) Launch Save", From::OlderUnfinished, 5},
        {"ClockBack Damage(twin) U(tmp) Launch Damage(file) Win Save U(tmp) Save", From::OlderUnfinished, 6},
        // The clock set back, with copies that hide their numbers.
        {"ClockBack U(file) U(twin) Launch Win Save U(file) U(twin) Launch Save", From::Saved, 3},
        {"ClockBack Damage(file) U(twin) Launch Win Save U(twin) Launch Save", From::Saved, 3},
        {"U(file) U(twin) Launch Win Save U(file) U(twin) Launch Save", From::OlderUnfinished, 6},
        // The run goes on from the file while the twin, which cannot be read, holds a newer save.
        {"U(twin) Launch Win Win Save U(twin) Launch Save", From::TwinNewer, 5},
        {"U(twin) Launch Win Save U(twin) Win Save Launch Save", From::TwinNewer, 5},
        {"U(twin) Launch Win Save Launch Win Save U(twin) Launch Save", From::TwinNewer, 5},
        {"U(twin) Launch Win Save U(file) U(twin) Launch Win Save U(file) Launch Save", From::TwinNewer, 5},
        {"E(twin) Launch Win Win Save E(twin) Launch Save", From::TwinNewer, 5},
        {"E(twin) Launch Win Save E(twin) Win Save Launch Save", From::TwinNewer, 5},
    };
    for (const auto& [events, from, wins] : cases) {
        SCOPED_TRACE(events);
        Begin(from);
        std::istringstream stream(events);
        for (std::string event; stream >> event;) {
            Run(event);
        }
        const std::int64_t stored = from == From::Saved       ? 2
                                    : from == From::OneWin    ? 1
                                    : from == From::TwinNewer ? 3
                                                              : 5;
        ExpectWins(wins, wins > stored);
    }
}

}  // namespace

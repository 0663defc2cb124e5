#include <gmock/gmock.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <random>
#include <span>

#include "base/files.h"
#include "base/streams.h"
#include "base/value.h"
#include "game/core/content/artworks_library.h"
#include "game/core/player.h"
#include "game/core/statistics_manager.h"
#include "game_support/autopilot_test.h"
#include "reliability/disk.h"
#include "reliability/effort.h"
#include "support/faulty_disk.h"

namespace {

namespace Files = Base::Files;
/// A file's bytes and its extended attributes, which the game may keep beside them. Only the bytes count as
/// what the file holds.
struct Stored {
    Base::Bytes bytes;
    std::map<std::string, std::string> attributes;

    Stored(Base::Bytes contents = {}) : bytes(std::move(contents)) {}
    operator Base::Bytes&() { return bytes; }
    operator const Base::Bytes&() const { return bytes; }
    bool operator==(const Stored& other) const { return bytes == other.bytes; }
};
using Snapshot = std::map<std::string, Stored>;

Stored ReadStored(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    Stored stored(Base::Bytes(std::istreambuf_iterator<char>(in), {}));
    std::string names(std::max<ssize_t>(listxattr(file.c_str(), nullptr, 0), 0), '\0');
    names.resize(std::max<ssize_t>(listxattr(file.c_str(), names.data(), names.size()), 0));
    for (std::size_t at = 0; at < names.size(); at = names.find('\0', at) + 1) {
        const std::string name = names.c_str() + at;
        std::string value(std::max<ssize_t>(getxattr(file.c_str(), name.c_str(), nullptr, 0), 0), '\0');
        value.resize(std::max<ssize_t>(getxattr(file.c_str(), name.c_str(), value.data(), value.size()), 0));
        stored.attributes[name] = value;
    }
    return stored;
}

void WriteSized(std::ostream& out, std::string_view text) {
    out << text.size() << '\n';
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

std::string ReadSized(std::istream& in) {
    std::size_t size = 0;
    in >> size;
    in.ignore();
    std::string text(size, '\0');
    in.read(text.data(), static_cast<std::streamsize>(size));
    return text;
}

void WriteSnapshot(std::ostream& out, const Snapshot& files) {
    out << files.size() << '\n';
    for (const auto& [name, stored] : files) {
        WriteSized(out, name);
        WriteSized(out, Base::TextOf(stored.bytes));
        out << stored.attributes.size() << '\n';
        for (const auto& [attribute, value] : stored.attributes) {
            WriteSized(out, attribute);
            WriteSized(out, value);
        }
    }
}

Snapshot ReadSnapshot(std::istream& in) {
    Snapshot files;
    std::size_t count = 0;
    in >> count;
    for (std::size_t i = 0; i < count && in; ++i) {
        const std::string name = ReadSized(in);
        Stored& stored = files[name] = Base::ToBytes(ReadSized(in));
        std::size_t attributes = 0;
        in >> attributes;
        for (std::size_t j = 0; j < attributes && in; ++j) {
            std::string attribute = ReadSized(in);
            stored.attributes[attribute] = ReadSized(in);
        }
    }
    if (!in) {
        throw std::runtime_error("The record of the stopped run is cut short.");
    }
    return files;
}

std::optional<Base::Bytes> ContentsOf(const Snapshot& files, const std::string& name) {
    const auto file = files.find(name);
    return file == files.end() ? std::nullopt : std::optional(file->second.bytes);
}

/// Contents as text that a failure can show, from a little before `from`.
std::string Shown(const std::optional<Base::Bytes>& contents, std::size_t from = 0) {
    if (!contents) {
        return "nothing";
    }
    constexpr std::size_t BEFORE = 40, MOST = 160;
    const std::size_t start = std::min(from - std::min(from, BEFORE), contents->size());
    std::string text = start > 0 ? "\"..." : "\"";
    for (const std::uint8_t byte :
         std::span(*contents).subspan(start, std::min(contents->size() - start, MOST))) {
        text += byte >= ' ' && byte < 127 ? std::string(1, static_cast<char>(byte)) : ".";
    }
    return text + (contents->size() > start + MOST ? "...\"" : "\"");
}

/// Both where they first differ.
std::string Compared(const std::optional<Base::Bytes>& contents, const std::optional<Base::Bytes>& expected) {
    std::size_t from = 0;
    if (contents && expected) {
        from = static_cast<std::size_t>(std::ranges::mismatch(*contents, *expected).in1 - contents->begin());
    }
    return "holds " + Shown(contents, from) + ", not " + Shown(expected, from);
}

/// The file that the game reads first for this one, which may be its twin, backup, temporary or set-aside
/// copy.
std::string OwnCopyOf(std::string file) {
    file.erase(std::min(file.find(".damaged", file.rfind('/') + 1), file.size()));
    const std::string extension = Base::Path::Extension(file);
    std::string rest = file.substr(0, file.size() - extension.size());
    for (const char* suffix : {"_bak", "_tmp", "_old"}) {
        if (rest.ends_with(suffix)) {
            rest.resize(rest.size() - std::string_view(suffix).size());
        }
    }
    return rest + extension;
}

/// The other copy that the game keeps of this file.
std::string TwinOf(const std::string& name) {
    const std::string own = OwnCopyOf(name);
    const std::string extension = Base::Path::Extension(name);
    return own != name ? own : name.substr(0, name.size() - extension.size()) + "_bak" + extension;
}

Base::Value Parsed(const std::string& file, const Base::Bytes& contents) {
    return file.ends_with(".bson") ? Base::ParseBson(contents) : Base::ParseJson(Base::TextOf(contents));
}

Base::Bytes Written(const std::string& file, const Base::Value& document) {
    return file.ends_with(".bson") ? Base::ToBson(document) : Base::ToBytes(Base::ToJson(document));
}

/// The member at the end of this path of names, made when it is not there.
Base::Value& MemberAt(Base::Value& document, const std::vector<std::string>& path) {
    Base::Value* value = &document;
    for (const std::string& name : path) {
        Base::Value* member = value->Find(name);
        value = member ? member : &value->Set(name, Base::Value());
    }
    return *value;
}

/// A value of a kind that this version of the game does not write there, as a later one may, for each file.
struct NewerValue {
    std::string fileEnd;
    std::vector<std::string> path;
    Base::Value value;
};

const NewerValue NEWER_VALUES[] = {
    {"preferences.json", {"integers", "initialized_key"}, std::int64_t{5'000'000'000}},
    {".bson", {"FinishedCount"}, std::int64_t{5'000'000'000}},
    {"guest.json", {"since"}, Base::Value::Array({2026, 1, 31})},
    {".sav", {"AttemptsCount"}, 1.5},
};

class SavedData : public Testing::AutopilotTest {
protected:
    /// Read past the game's file layer, so that a faulty disk neither counts nor fails these reads.
    Snapshot TakeSnapshot() const {
        Snapshot files;
        for (const std::string& file : Files::List(DataFolder(), Files::Depth::All)) {
            files[file] = ReadStored(file);
        }
        return files;
    }

    /// The files as a power cut would leave them now, with everything that `disk` did not sync lost.
    Snapshot AfterPowerCut(const Files::FaultyDisk& disk) const {
        Snapshot files = TakeSnapshot();
        for (const auto& [path, file] : disk.AfterPowerCut()) {
            if (file) {
                files[path] = Stored(file->bytes);
                files[path].attributes = file->attributes;
            } else {
                std::erase_if(files, [&](const auto& kept) {
                    return kept.first == path || kept.first.starts_with(path + "/");
                });
            }
        }
        return files;
    }

    /// `pipes`: names at which a pipe stands in place of a file.
    void Restore(const Snapshot& files, const std::vector<std::string>& pipes = {}) {
        StopEngine();
        Files::DeleteFolder(DataFolder());
        for (const auto& [file, contents] : files) {
            Files::CreateFolder(Base::Path::Folder(file));
            Files::WriteAtomically(file, contents.bytes);
            for (const auto& [attribute, value] : contents.attributes) {
                setxattr(file.c_str(), attribute.c_str(), value.data(), value.size(), 0);
            }
        }
        for (const std::string& pipe : pipes) {
            ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0) << pipe;
        }
    }

    /// Two runs, so that the player file has its backup.
    Snapshot SaveAfter(std::size_t artworks) {
        Launch();
        while (SavedAsComplete().size() < artworks) {
            CompleteOneMore();
        }
        Relaunch();
        WaitForTurn();
        StopEngine();
        return TakeSnapshot();
    }

    void StartAfresh() {
        RestartEngine();
        Launch();
    }

    /// The files as a launch from these leaves them, cloud log aside: what it read and saved again.
    /// `unreadable`: files whose every read fails while the game runs; `pipes`: as for `Restore`.
    Snapshot LaunchedFrom(const Snapshot& files, const std::vector<std::string>& unreadable = {},
                          const std::vector<std::string>& pipes = {}) {
        Restore(files, pipes);
        {
            Files::FaultyDisk disk;
            for (const std::string& file : unreadable) {
                disk.FailAll(Files::Step::Read, file);
            }
            StartAfresh();
            WaitForTurn();
            StopEngine();
        }
        TakeErrors();
        Snapshot after = TakeSnapshot();
        std::erase_if(after, [](const auto& file) { return file.first.ends_with(".jsonl"); });
        return after;
    }

    /// Runs the victim of that name in this test's folder, with a record of what it saw beside the folder and
    /// these further variables, and gives how it ended.
    int RunVictim(const std::string& name, const std::string& variables) const {
        const std::string command =
            "MOSARO_VICTIM_FOLDER='" + DataFolder() + "' MOSARO_VICTIM_RECORD='" + VictimRecord() + "' " +
            variables + " exec '" + std::filesystem::canonical("/proc/self/exe").string() +
            "' --gtest_also_run_disabled_tests --gtest_filter=SavedData.DISABLED_" + name + " > /dev/null";
        return std::system(command.c_str());
    }

    std::string VictimRecord() const { return Base::Path::Folder(DataFolder()) + "/record"; }

    /// In a victim: plays on in the folder of the test that runs it.
    void BecomeVictim() {
        const std::string ownFolder = Base::Path::Folder(DataFolder());
        options.dataFolder = std::getenv("MOSARO_VICTIM_FOLDER");
        RestartEngine();
        Files::DeleteFolder(ownFolder);
    }

    /// A stop left the files as `stopped`, between the last save that had ended (`lastSaved`) and the files
    /// as they were once the save under way had ended too (`ended`). A launch from them must find in each
    /// file one of those two, never less, and when the stop took a file's own copy away, the log says once
    /// what it used instead. The files stay as that launch leaves them.
    void ExpectNoSavedLoss(const Snapshot& lastSaved, const Snapshot& stopped, const Snapshot& ended) {
        const std::size_t linesBefore = Logged().size();
        const Snapshot used = LaunchedFrom(stopped);
        const std::vector<std::string> lines(Logged().begin() + static_cast<std::ptrdiff_t>(linesBefore),
                                             Logged().end());
        // A launch from the same files writes the same, so only files that differ need a launch of their own.
        const Snapshot before = stopped == lastSaved ? used : LaunchedFrom(lastSaved);
        std::optional<Snapshot> after;
        std::set<std::string> names;
        for (const Snapshot* files : {&used, &before, &ended}) {
            for (const auto& file : *files) {
                names.insert(file.first);
            }
        }
        for (const std::string& name : names) {
            const std::optional<Base::Bytes> contents = ContentsOf(used, name);
            if (!lastSaved.contains(OwnCopyOf(name)) || contents == ContentsOf(before, name)) {
                continue;  // Nothing was saved in it yet, and a launch may start it afresh.
            }
            if (!after) {
                after = stopped == ended ? used : LaunchedFrom(ended);
            }
            EXPECT_TRUE(contents == ContentsOf(*after, name))
                << name << " " << Compared(contents, ContentsOf(before, name)) << " (the last save) nor "
                << Shown(ContentsOf(*after, name)) << " (the one under way)";
        }
        for (const auto& file : lastSaved) {
            // A save under way on a pool thread may leave an unfinished copy in the last save's files.
            // A state that a pool thread had made from the catalogue alone, and a power cut took before its
            // folder was synced, is made again as it was, and then there is nothing to say.
            const bool isMadeAgain = ContentsOf(used, file.first) == ContentsOf(lastSaved, file.first) &&
                                     !stopped.contains(TwinOf(file.first));
            if (OwnCopyOf(file.first) == file.first && !file.first.ends_with(".jsonl") &&
                !file.first.ends_with(".part") && !stopped.contains(file.first) && !isMadeAgain) {
                EXPECT_EQ(
                    std::ranges::count_if(
                        lines, [&](const auto& line) { return line.find(file.first) != std::string::npos; }),
                    1)
                    << "the log says once that " << file.first << " is missing and what is used instead";
            }
        }
        Restore(used);
    }

    std::mt19937 random{Testing::Seed()};
};

/// The game that the next test kills: it plays on in that test's folder, and pauses after each win. With
/// MOSARO_VICTIM_POWER_CUT=1 the kill is a power cut, which loses what was not synced.
TEST_F(SavedData, DISABLED_Victim) {
    BecomeVictim();
    const std::string lastSave = options.dataFolder + ".saved";
    const bool isPowerCut = Testing::FromEnvironment("MOSARO_VICTIM_POWER_CUT", 0) != 0;
    std::optional<Files::FaultyDisk> disk;
    if (isPowerCut) {
        disk.emplace().LoseUnsyncedAtStop();
    }
    // The kill waits for the end of the frame, so that the record has the files both as it found them and as
    // the save under way would have left them. It is written beside the data folder, by this test alone.
    Snapshot lastSaved = TakeSnapshot();
    // The kill may come on a pool thread that saves.
    std::mutex killing;
    std::optional<Snapshot> atKill;
    const auto isKilled = [&] {
        const std::lock_guard lock(killing);
        return atKill.has_value();
    };
    int moments = Testing::Disk::MomentsPassed();
    afterEachFrame = [&] {
        if (isKilled()) {
            std::ofstream record(std::getenv("MOSARO_VICTIM_RECORD"), std::ios::binary);
            WriteSnapshot(record, lastSaved);
            WriteSnapshot(record, *atKill);
            WriteSnapshot(record, TakeSnapshot());
            record.close();
            raise(SIGKILL);
        }
        if (std::exchange(moments, Testing::Disk::MomentsPassed()) != moments) {
            lastSaved = TakeSnapshot();
        }
    };
    Testing::Disk::KillAfter(Testing::FromEnvironment("MOSARO_VICTIM_MOMENTS", 0), [&] {
        Snapshot files = disk ? AfterPowerCut(*disk) : TakeSnapshot();
        const std::lock_guard lock(killing);
        atKill = std::move(files);
    });
    Launch();
    while (true) {
        CompleteOneMore();
        GetRuntime().SetPaused(true);
        // The pause has saved the player file, unless a kill came inside it: the next launch must find at
        // least this. Written in place, as no kill comes between a write and its end.
        if (!isKilled()) {
            std::ofstream(lastSave) << Player::Instance().FinishedCount;
        }
    }
}

/// The files as an older version of the game leaves them, from the saves `newer` and `older` before it: it
/// kept the save before by moving each file over its twin, stamp and all, and wrote the file anew, unstamped.
Snapshot AsAnOlderVersionLeftThem(const Snapshot& newer, const Snapshot& older) {
    Snapshot files = newer;
    for (const auto& [name, stored] : newer) {
        const std::string twin = TwinOf(name);
        if (OwnCopyOf(name) == name && newer.contains(twin) && older.contains(name)) {
            files[twin] = older.at(name);
            files[name] = Stored(stored.bytes);
        }
    }
    return files;
}

TEST_F(SavedData, AKillAtAnyMomentLosesNothingSavedAndLeavesTheGamePlayable) {
    // The first launch writes every artwork's file; later ones reach two or three wins in as many moments.
    constexpr int FIRST_LAUNCH_MOMENTS = 400, LATER_MOMENTS = 90, ARTWORKS_PER_LIFE = 6;
    const std::string lastSave = DataFolder() + ".saved";
    // The long runs of scripts/soak also start some lives from the files as an older version leaves them.
    const bool isOlderVersionTried = Testing::IsLong();
    Snapshot previous;
    for (int kill = Testing::Rounds(6); kill > 0; --kill) {
        StopEngine();
        if (SavedAsComplete().size() >= ARTWORKS_PER_LIFE) {
            Files::DeleteFolder(DataFolder());
            Files::Delete(lastSave);
            previous.clear();
        }
        const std::set<std::string> before = SavedAsComplete();
        const bool isPowerCut = kill % 2 == 0;
        const bool isAfterAnOlderVersion = isOlderVersionTried && kill % 3 == 0 && !previous.empty();
        const Snapshot start = TakeSnapshot();
        if (isAfterAnOlderVersion) {
            Restore(AsAnOlderVersionLeftThem(start, previous));
        }
        previous = start;
        const int moments =
            static_cast<int>(random() % (before.empty() ? FIRST_LAUNCH_MOMENTS : LATER_MOMENTS));
        SCOPED_TRACE(std::to_string(before.size()) + " complete, " + (isPowerCut ? "power cut" : "killed") +
                     " at moment " + std::to_string(moments) +
                     (isAfterAnOlderVersion ? ", after an older version" : ""));
        const int status = RunVictim("Victim", "MOSARO_VICTIM_MOMENTS=" + std::to_string(moments) +
                                                   " MOSARO_VICTIM_POWER_CUT=" + (isPowerCut ? "1" : "0"));
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the victim ended by itself";
        std::ifstream in(VictimRecord(), std::ios::binary);
        const Snapshot lastSaved = ReadSnapshot(in), killed = ReadSnapshot(in), ended = ReadSnapshot(in);
        Restore(killed);
        ASSERT_THAT(SavedAsComplete(), testing::IsSupersetOf(before));
        ExpectNoSavedLoss(lastSaved, killed, ended);

        StartAfresh();
        WaitForTurn();
        int finished = 0;
        std::ifstream(lastSave) >> finished;
        ASSERT_GE(Player::Instance().FinishedCount, finished) << "the killed run's last save is kept";
        CompleteOneMore();
        ASSERT_THAT(Files::List(DataFolder()), testing::Not(testing::Contains(testing::EndsWith(".part"))));
    }
}

/// The game that the next test stops, as a power cut would: from the files in that test's folder it wins
/// once, pauses and quits. Without a step to stop at, it records the files after each frame whose steps
/// changed them, with the number of steps so far.
TEST_F(SavedData, DISABLED_StoppedVictim) {
    BecomeVictim();
    Files::FaultyDisk disk;
    disk.LoseUnsyncedAtStop();
    const int stop = Testing::FromEnvironment("MOSARO_VICTIM_STEP", 0);
    std::ofstream record;
    if (stop > 0) {
        disk.StopAt(stop);
    } else {
        record.open(std::getenv("MOSARO_VICTIM_RECORD"), std::ios::binary);
    }
    std::size_t steps = 0;
    const auto recordChanges = [&] {
        if (record.is_open() && std::exchange(steps, disk.Calls().size()) != steps) {
            record << steps << '\n';
            WriteSnapshot(record, TakeSnapshot());
        }
    };
    afterEachFrame = recordChanges;
    Launch();
    CompleteOneMore();
    GetRuntime().SetPaused(true);
    Step();
    StopEngine();
    recordChanges();
    if (record.is_open()) {
        std::ofstream calls(std::string(std::getenv("MOSARO_VICTIM_RECORD")) + ".calls");
        for (const std::string& call : disk.Calls()) {
            calls << call << '\n';
        }
    }
}

TEST_F(SavedData, AStopAtAnyStepOfASaveLeavesThatSaveOrTheOneBefore) {
    SaveAfter(1);
    const Snapshot start = TakeSnapshot();
    const auto runVictim = [&](int stop) {
        return RunVictim("StoppedVictim", "MOSARO_VICTIM_STEP=" + std::to_string(stop));
    };
    runVictim(0);
    // The files after each frame of the unstopped run, by the number of steps that had passed.
    std::vector<std::pair<int, Snapshot>> frames{{0, start}};
    std::ifstream in(VictimRecord(), std::ios::binary);
    for (int steps = 0; in >> steps;) {
        frames.emplace_back(steps, ReadSnapshot(in));
    }
    // A stop before a read leaves the files as a stop after the step before does: only the others count.
    std::vector<int> changes;
    std::ifstream callsIn(VictimRecord() + ".calls");
    for (auto [call, step] = std::pair(std::string(), 1); std::getline(callsIn, call); ++step) {
        if (!call.starts_with(Files::NameOf(Files::Step::Read))) {
            changes.push_back(step);
        }
    }
    const int stepCount = frames.back().first;
    ASSERT_FALSE(changes.empty());
    // The brief run stops a few steps at random, and the long one each in turn; split over the runs of
    // scripts/soak by seed.
    const int tries = Testing::Rounds(3);
    std::vector<int> stops;
    if (tries < static_cast<int>(changes.size())) {
        std::ranges::generate_n(std::back_inserter(stops), tries,
                                [&] { return changes[random() % changes.size()]; });
    } else {
        const std::size_t runs = Testing::FromEnvironment("MOSARO_SEEDS", 1);
        for (std::size_t i = Testing::Seed() % runs; i < changes.size(); i += runs) {
            stops.push_back(changes[i]);
        }
    }
    for (const int stop : stops) {
        SCOPED_TRACE("stopped before step " + std::to_string(stop) + " of " + std::to_string(stepCount));
        Restore(start);
        const int status = runVictim(stop);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == Files::FaultyDisk::STOPPED_STATUS)
            << "the victim was not stopped";
        const Snapshot stopped = TakeSnapshot();
        // The frame in which the stop came, and the one before it.
        const auto ended =
            std::ranges::find_if(frames, [&](const auto& frame) { return frame.first >= stop; });
        ASSERT_NE(ended, frames.end());
        ExpectNoSavedLoss(std::prev(ended)->second, stopped, ended->second);
    }
}

TEST_F(SavedData, ADamagedFileLosesNothingThatWasSavedAndTheGameGoesOn) {
    const Snapshot older = SaveAfter(1);
    const std::set<std::string> completeBefore = SavedAsComplete();
    RestartEngine();
    const Snapshot whole = SaveAfter(2);
    const std::set<std::string> complete = SavedAsComplete();
    std::vector<std::string> latest;
    std::ranges::set_difference(complete, completeBefore, std::back_inserter(latest));
    ASSERT_EQ(latest.size(), 1u);
    // What the game makes of the undamaged files: it writes the same again, whatever copy it had to use.
    const Snapshot saved = LaunchedFrom(whole);
    // In this order the brief run gives each kind of damage to a file on which it tells.
    const std::string names[] = {"preferences.json",      "Player_FileId.bson", "Player_FileId_bak.bson",
                                 latest.front() + ".sav", "partner/guest.json", "Rose.sav"};
    enum Damage {
        Missing,
        Empty,
        Truncated,
        Noise,
        Foreign,
        EmptyDocument,
        Unreadable,
        BothUnreadable,
        NewerKind,
        Older,
        FolderInItsPlace,
        FolderInItsSetAsideName,
        BothDamaged,
        PipeInItsPlace,
        AfterAnOlderVersion,
        DAMAGE_COUNT
    };
    const auto noise = [&](std::size_t size) {
        Base::Bytes bytes(size);
        std::ranges::generate(bytes, std::ref(random));
        return bytes;
    };
    // The brief run gives each kind of damage to one file, and the long one to every file.
    for (std::size_t round = 0; round < std::min<std::size_t>(Testing::Rounds(1), std::size(names));
         ++round) {
        for (int damage = 0; damage < DAMAGE_COUNT; ++damage) {
            const std::string& name = names[(damage + round) % std::size(names)];
            const std::string file = DataFolder() + "/" + name;
            const std::string twin = DataFolder() + "/" + TwinOf(name);
            const bool isBson = file.ends_with(".bson");
            SCOPED_TRACE(name + ", damage " + std::to_string(damage));
            Snapshot damaged = whole;
            Base::Bytes& bytes = damaged.at(file);
            std::vector<std::string> unreadable, pipes;
            const NewerValue* newer = nullptr;
            const Base::Bytes aside = Base::ToBytes("not the game's");
            if (damage == Empty || damage == Truncated) {
                bytes.resize(damage == Empty ? 0 : bytes.size() / 2);
            } else if (damage == Noise || damage == FolderInItsSetAsideName) {
                bytes = noise(bytes.size());
                if (damage == FolderInItsSetAsideName) {
                    damaged[file + ".damaged/note.txt"] = aside;
                }
            } else if (damage == Foreign) {
                const Base::Value other = Base::Value::Object(
                    {{"version", 3}, {"name", "Rose"}, {"items", Base::Value::Array({1, 2})}});
                bytes = isBson ? Base::ToBson(other) : Base::ToBytes(Base::ToJson(other));
            } else if (damage == EmptyDocument) {
                bytes = isBson ? Base::ToBson(Base::Value::Object()) : Base::ToBytes("{}");
            } else if (damage == Unreadable || damage == BothUnreadable) {
                unreadable = {file};
                if (damage == BothUnreadable) {
                    unreadable.push_back(twin);
                }
            } else if (damage == NewerKind) {
                newer = &*std::ranges::find_if(
                    NEWER_VALUES, [&](const NewerValue& value) { return file.ends_with(value.fileEnd); });
                Base::Value document = Parsed(file, bytes);
                MemberAt(document, newer->path) = newer->value;
                bytes = Written(file, document);
                damaged[twin] = bytes;
            } else if (damage == Older) {
                // Brought back by a tool that keeps the bytes alone.
                damaged.at(file) = Stored(older.at(file).bytes);
            } else if (damage == BothDamaged) {
                bytes.resize(bytes.size() / 2);
                damaged.at(twin) = noise(damaged.at(twin).bytes.size());
            } else if (damage == AfterAnOlderVersion) {
                // Only the long runs of scripts/soak try it.
                if (!Testing::IsLong()) {
                    continue;
                }
                damaged = AsAnOlderVersionLeftThem(whole, older);
            } else if (damage == PipeInItsPlace) {
                damaged.erase(file);
                pipes = {file};
            } else {
                damaged.erase(file);
                if (damage == FolderInItsPlace) {
                    damaged[file + "/note.txt"] = aside;
                }
            }
            const bool isNoGoodCopyLeft = damage == BothUnreadable || damage == BothDamaged;
            const bool isOneCopy = !newer && !isNoGoodCopyLeft;
            // A newer value that the game keeps as it was needs no word in the log.
            bool isNewerValueKept = newer != nullptr;
            const std::size_t linesBefore = Logged().size();
            const Snapshot after = LaunchedFrom(damaged, unreadable, pipes);
            for (const auto& [copy, contents] : saved) {
                const bool isDamagedCopy = copy == file || copy == twin;
                if (!isDamagedCopy && isNoGoodCopyLeft && !copy.ends_with(".sav")) {
                    // The game starts that file afresh, which may change the session's counters in others.
                    EXPECT_TRUE(after.contains(copy)) << copy << " is missing";
                } else if (isDamagedCopy && newer) {
                    // Only the member that this version cannot take may be lost.
                    Base::Value used = after.contains(copy) ? Parsed(copy, after.at(copy)) : Base::Value();
                    Base::Value expected = Parsed(copy, contents);
                    isNewerValueKept = isNewerValueKept && MemberAt(used, newer->path) == newer->value;
                    MemberAt(used, newer->path) = MemberAt(expected, newer->path) = Base::Value();
                    EXPECT_TRUE(used == expected)
                        << copy << " holds " << Base::ToJson(used) << ", not " << Base::ToJson(expected);
                } else if (std::ranges::find(unreadable, copy) != unreadable.end()) {
                    EXPECT_TRUE(ContentsOf(after, copy) == whole.at(copy))
                        << copy << " cannot be read, and must be left as it is, but "
                        << Compared(ContentsOf(after, copy), whole.at(copy));
                } else if (isDamagedCopy && damage == Unreadable) {
                    // Until every copy can be read, what the run saves waits beside them.
                    const std::string held = (copy.find("_bak") == std::string::npos ? copy : file) + ".held";
                    EXPECT_TRUE(ContentsOf(after, copy) == whole.at(copy))
                        << copy << " " << Compared(ContentsOf(after, copy), whole.at(copy));
                    EXPECT_TRUE(after.contains(held)) << held << " is missing";
                } else if (isDamagedCopy && damage == BothDamaged) {
                    // No good copy is left: neither bad one may then be written over.
                    EXPECT_TRUE(std::ranges::any_of(
                        after, [&](const auto& kept) { return kept.second == damaged.at(copy); }))
                        << copy << " was not kept";
                } else {
                    EXPECT_TRUE(ContentsOf(after, copy) == contents)
                        << copy << " " << Compared(ContentsOf(after, copy), contents);
                }
            }
            // What the log says after an older version, whose twin is the save before by design, is not
            // damage.
            if (damage != Missing && damage != AfterAnOlderVersion && !isNewerValueKept &&
                (damage != Older || older.at(file) != whole.at(file))) {
                const auto lines = std::span(Logged()).subspan(linesBefore);
                std::string told;
                const auto times = std::ranges::count_if(lines, [&](const std::string& line) {
                    const bool tells = line.find(file) != std::string::npos ||
                                       (!isOneCopy && line.find(twin) != std::string::npos);
                    told += tells ? "\n  " + line : "";
                    return tells;
                });
                EXPECT_TRUE(times == 1 || (!isOneCopy && times == 2))
                    << "the log says once which file was not used and what was used instead, not:" << told;
            }

            StartAfresh();
            WaitForTurn();
            TakeErrors();
            PlayUntil("Gallery");
            CompleteOneMore();
            std::set<std::string> kept = complete;
            if (damage == BothDamaged) {
                kept.erase(Base::Path::Stem(name));
            }
            EXPECT_THAT(SavedAsComplete(), testing::IsSupersetOf(kept));
            EXPECT_EQ(TakeErrors(), std::vector<std::string>());
        }
    }
}

TEST_F(SavedData, OnAFullOrReadOnlyDiskTheGameIsPlayedWithoutSavingAndSaysWhy) {
    const Snapshot saves[] = {{}, SaveAfter(1)};
    Engine::Log::SetVerbosity(Engine::Log::Verbosity::Silent);
    for (const auto setFault : {Testing::Disk::SetFull, Testing::Disk::SetReadOnly}) {
        for (const Snapshot& save : saves) {
            Restore(save);
            RestartEngine();
            setFault(true);
            const std::size_t linesBefore = Logged().size();
            Launch();
            PlayUntil("Gallery");
            StopEngine();
            setFault(false);

            // Each failure is said once, however many saves meet it.
            std::map<std::string, int> said;
            for (std::size_t line = linesBefore; line < Logged().size(); ++line) {
                if (Logged()[line].find(DataFolder()) != std::string::npos) {
                    std::string text = Logged()[line];
                    // The unfinished names differ at each save.
                    for (std::size_t part = text.find(".part"); part != text.npos;
                         part = text.find(".part")) {
                        const std::size_t dot = text.rfind('.', text.rfind('-', part));
                        text.erase(dot, part + 5 - dot);
                    }
                    EXPECT_EQ(++said[text], 1) << text;
                }
            }
            EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr(DataFolder())));
            const Snapshot after = TakeSnapshot();
            for (const auto& [file, contents] : save) {
                EXPECT_TRUE(file.ends_with(".jsonl") || after.at(file) == contents) << file;
            }
        }
    }
}

TEST_F(SavedData, AnEarlierVersionsBackupIsTakenForTheSaveBeforeAndSaysNothingAlarming) {
    const Snapshot before = SaveAfter(1);
    RestartEngine();
    const Snapshot last = SaveAfter(2);
    const Snapshot expected = LaunchedFrom(last);
    // An earlier version saved the last save over the one before: it moved each file over its twin, with the
    // stamp that this version gave it, and wrote the file anew without one.
    Snapshot layout = last;
    for (const auto& [file, contents] : last) {
        if (OwnCopyOf(file) == file && last.contains(TwinOf(file)) && before.contains(file)) {
            layout[file] = Stored(contents.bytes);
            layout[TwinOf(file)] = before.at(file);
        }
    }
    const std::size_t linesBefore = Logged().size();
    const Snapshot after = LaunchedFrom(layout);
    for (const auto& [file, contents] : expected) {
        EXPECT_TRUE(ContentsOf(after, file) == contents.bytes)
            << file << " " << Compared(ContentsOf(after, file), contents.bytes);
    }
    for (const std::string& line : std::span(Logged()).subspan(linesBefore)) {
        for (const char* alarm : {"newer", "damaged", "cannot", "missing"}) {
            EXPECT_EQ(line.find(alarm), line.npos) << line;
        }
    }
}

/// Whether every member that `part` holds is in `whole` with the same value, or a number no smaller: a count
/// may have grown by what a run added.
bool Holds(const Base::Value& whole, const Base::Value& part) {
    if (part.IsNumber() && whole.IsNumber()) {
        return whole.AsDouble() >= part.AsDouble();
    }
    if (!part.IsObject() || !whole.IsObject()) {
        return whole == part;
    }
    return std::ranges::all_of(part.Members(), [&](const Base::Value::Member& member) {
        const Base::Value* found = whole.Find(member.name);
        return found && Holds(*found, member.value);
    });
}

TEST_F(SavedData, AStartThatCouldNotReadSavesNothingOverWhatItCouldNotRead) {
    const Snapshot saved = SaveAfter(2);
    Restore(saved);
    {
        Files::FaultyDisk disk;
        disk.FailAll(Files::Step::Read, DataFolder(), EIO);
        StartAfresh();
        WaitForTurn();
    }
    TakeErrors();
    // The disk reads again in the same run, and a move and the quit save.
    PlayOn();
    StepSeconds(2);
    StopEngine();
    TakeErrors();
    const Snapshot after = TakeSnapshot();
    for (const auto& [file, contents] : saved) {
        if (file.ends_with(".jsonl")) {
            continue;
        }
        ASSERT_TRUE(after.contains(file)) << file;
        EXPECT_TRUE(Holds(Parsed(file, after.at(file)), Parsed(file, contents)))
            << file << " " << Compared(after.at(file).bytes, contents.bytes);
    }
    EXPECT_EQ(SavedAsComplete().size(), 2u);
}

TEST_F(SavedData, AWinMadeWhileItsFilesCouldNotBeReadIsKeptWithWhatWasSavedBefore) {
    const Snapshot saved = SaveAfter(2);
    const std::set<std::string> completeBefore = SavedAsComplete();
    const std::string playerFile = DataFolder() + "/Player_FileId.bson";
    const std::string prefsFile = DataFolder() + "/preferences.json";
    const auto winsIn = [&](const Base::Bytes& player) {
        return Parsed(playerFile, player)["FinishedCount"].AsInt();
    };
    const int winsBefore = winsIn(saved.at(playerFile));
    const struct {
        const char* name;
        /// Or both copies cannot be read.
        bool isFileDamaged;
        /// Before the quit's save, or only after the run.
        bool isMendedInTheRun;
    } cases[] = {
        {"the twin unreadable while the file is damaged", true, false},
        {"both unreadable, and readable before the next save", false, true},
        {"both unreadable, and readable only after the run", false, false},
    };
    for (const auto& [name, isFileDamaged, isMendedInTheRun] : cases) {
        SCOPED_TRACE(name);
        // The states of the artworks still to be finished, the player file and the preferences, each with
        // its twin, so that the run finishes one that was not.
        Snapshot damaged = saved;
        std::vector<std::string> unreadable;
        for (auto& [file, contents] : damaged) {
            const bool isToBeFinished =
                file.ends_with(".sav") && !completeBefore.contains(Base::Path::Stem(OwnCopyOf(file)));
            const bool isKept = isToBeFinished || file == playerFile || file == prefsFile;
            if (!isKept || OwnCopyOf(file) != file) {
                continue;
            }
            unreadable.push_back(DataFolder() + "/" + Base::Path::FileName(TwinOf(file)));
            if (isFileDamaged) {
                contents.bytes.resize(contents.bytes.size() / 2);
            } else {
                unreadable.push_back(file);
            }
        }
        Restore(damaged);
        std::set<std::string> won;
        {
            std::optional<Files::FaultyDisk> disk;
            disk.emplace();
            for (const std::string& file : unreadable) {
                disk->FailAll(Files::Step::Read, file);
            }
            StartAfresh();
            WaitForTurn();
            // Not by the files, which cannot be read.
            const int wins = Player::Instance().FinishedCount;
            for (int move = 0; Player::Instance().FinishedCount == wins; ++move) {
                ASSERT_LT(move, 2000) << "no artwork was won";
                PlayOn();
            }
            for (const auto& artwork : Kelvary::ArtworksLibrary::Instance().AllArtworks()) {
                if (artwork && artwork->CachedStateData()->isComplete &&
                    !completeBefore.contains(artwork->Name())) {
                    won.insert(artwork->Name());
                }
            }
            StepSeconds(1);
            if (isMendedInTheRun) {
                disk.reset();
            }
            StopEngine();
        }
        TakeErrors();
        ASSERT_EQ(won.size(), 1u) << "the run finished one more";
        // A launch with every copy readable.
        StartAfresh();
        WaitForTurn();
        StopEngine();
        TakeErrors();
        std::set<std::string> expected = completeBefore;
        expected.insert(won.begin(), won.end());
        EXPECT_THAT(SavedAsComplete(), testing::IsSupersetOf(expected));
        const Snapshot after = TakeSnapshot();
        for (const std::string& file : {playerFile, DataFolder() + "/Player_FileId_bak.bson"}) {
            EXPECT_EQ(winsIn(after.at(file)), winsBefore + 1) << file;
        }
        const Base::Value prefsBefore = Parsed(prefsFile, saved.at(prefsFile));
        const Base::Value prefsAfter = Parsed(prefsFile, after.at(prefsFile));
        for (const auto& section : prefsBefore.Members()) {
            for (const auto& [key, value] : section.value.Members()) {
                EXPECT_NE(prefsAfter[section.name].Find(key), nullptr)
                    << section.name << "." << key << " is lost";
            }
        }
        EXPECT_FALSE(std::ranges::any_of(after, [](const auto& file) {
            return file.first.ends_with(".held");
        })) << "a held save was left behind";
    }
}

TEST_F(SavedData, WinsMadeWhileThePlayerFileComesBackOneCopyAtATimeCountOnce) {
    const Snapshot saved = SaveAfter(2);
    const std::string playerFile = DataFolder() + "/Player_FileId.bson";
    const std::string playerTwin = DataFolder() + "/Player_FileId_bak.bson";
    // The result screen counts a finished picture as it comes, which may be after the run's last pause.
    int finishedPictures = Parsed(playerFile, saved.at(playerFile))["CompletedArtworks"].AsInt();
    Restore(saved);
    // Neither copy, and then only the twin, cannot be read at a launch: two wins, each with a pause.
    for (const std::vector<std::string>& unreadable :
         {std::vector{playerFile, playerTwin}, std::vector{playerTwin}}) {
        Files::FaultyDisk disk;
        for (const std::string& file : unreadable) {
            disk.LockOut(file);
        }
        StartAfresh();
        WaitForTurn();
        for (int win = 0; win < (unreadable.size() == 2 ? 2 : 0); ++win) {
            CompleteOneMore();
            GetRuntime().SetPaused(true);
            StepSeconds(1);
            GetRuntime().SetPaused(false);
        }
        GetRuntime().SetPaused(true);
        if (unreadable.size() == 2) {
            // Counted from the defaults, as nothing could be read.
            finishedPictures += Player::Instance().CompletedArtworks;
        }
        StopEngine();
    }
    StartAfresh();
    WaitForTurn();
    StopEngine();
    TakeErrors();
    EXPECT_EQ(SavedAsComplete().size(), 4u);
    const Snapshot after = TakeSnapshot();
    for (const std::string& file : {playerFile, playerTwin}) {
        const Base::Value player = Parsed(playerFile, after.at(file));
        EXPECT_EQ(player["FinishedCount"].AsInt(), 4) << file;
        EXPECT_EQ(player["CompletedArtworks"].AsInt(), finishedPictures) << file;
    }
    RestartEngine();
    Launch();
    WaitForTurn();
    EXPECT_EQ(Player::Instance().FinishedCount, 4) << "at the next launch";
    StopEngine();
}

TEST(Signals, AnInterruptedSyncIsMadeAgainAndTheSaveOutlivesAPowerCut) {
    const std::string folder = Files::CreateTemporaryFolder(), file = folder + "/save.dat";
    // The sync of the file, then that of its folder.
    for (const int syncsBefore : {0, 1}) {
        SCOPED_TRACE("interrupted after " + std::to_string(syncsBefore) + " syncs");
        Files::WriteAtomically(file, "old");
        const Files::FaultyDisk::Ending ending = Files::FaultyDisk::InChild([&](Files::FaultyDisk& disk) {
            disk.LoseUnsyncedAtStop().Add({Files::Step::Read, "stop", 1, 1, 0});
            Testing::Disk::InterruptSync(syncsBefore);
            Files::WriteAtomically(file, "new");
            Base::FileStream(folder + "/stop", Base::FileMode::Read);
        });
        EXPECT_EQ(ending, Files::FaultyDisk::Ending::Stopped) << "the save did not throw";
        EXPECT_EQ(Files::ReadText(file), "new");
    }
    Files::DeleteFolder(folder);
}

}  // namespace

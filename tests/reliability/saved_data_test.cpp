#include <gmock/gmock.h>
#include <sys/wait.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <span>

#include "base/files.h"
#include "base/value.h"
#include "game/core/player.h"
#include "game/core/statistics_manager.h"
#include "game_support/autopilot_test.h"
#include "reliability/disk.h"
#include "reliability/effort.h"

namespace {

namespace Files = Base::Files;
using Snapshot = std::map<std::string, Base::Bytes>;

void WriteSnapshot(std::ostream& out, const Snapshot& files) {
    out << files.size() << '\n';
    for (const auto& [name, contents] : files) {
        out << name << '\n' << contents.size() << '\n';
        out.write(reinterpret_cast<const char*>(contents.data()),
                  static_cast<std::streamsize>(contents.size()));
    }
}

Snapshot ReadSnapshot(std::istream& in) {
    Snapshot files;
    std::size_t count = 0;
    in >> count;
    for (std::size_t i = 0; i < count && in; ++i) {
        std::string name;
        std::size_t size = 0;
        in >> name >> size;
        in.ignore();
        Base::Bytes& contents = files[name];
        contents.resize(size);
        in.read(reinterpret_cast<char*>(contents.data()), static_cast<std::streamsize>(size));
    }
    if (!in) {
        throw std::runtime_error("The record of the killed run is cut short.");
    }
    return files;
}

std::optional<Base::Bytes> ContentsOf(const Snapshot& files, const std::string& name) {
    const auto file = files.find(name);
    return file == files.end() ? std::nullopt : std::optional(file->second);
}

/// The start of the contents, as text that a failure can show.
std::string Shown(const std::optional<Base::Bytes>& contents) {
    if (!contents) {
        return "nothing";
    }
    constexpr std::size_t MOST = 160;
    std::string text = "\"";
    for (const std::uint8_t byte : std::span(*contents).first(std::min(contents->size(), MOST))) {
        text += byte >= ' ' && byte < 127 ? std::string(1, static_cast<char>(byte)) : ".";
    }
    return text + (contents->size() > MOST ? "...\"" : "\"");
}

/// The file that the game reads first for this one, which may be its twin, backup, temporary or set-aside
/// copy.
std::string OwnCopyOf(std::string file) {
    file.erase(std::min(file.find(".damaged", file.rfind('/')), file.size()));
    const std::string extension = Base::Path::Extension(file);
    std::string rest = file.substr(0, file.size() - extension.size());
    for (const char* suffix : {"_bak", "_tmp", "_old"}) {
        if (rest.ends_with(suffix)) {
            rest.resize(rest.size() - std::string_view(suffix).size());
        }
    }
    return rest + extension;
}

class SavedData : public Testing::AutopilotTest {
protected:
    Snapshot TakeSnapshot() const {
        Snapshot files;
        for (const std::string& file : Files::List(DataFolder(), Files::Depth::All)) {
            files[file] = Files::ReadBytes(file);
        }
        return files;
    }

    void Restore(const Snapshot& files) {
        StopEngine();
        Files::DeleteFolder(DataFolder());
        for (const auto& [file, contents] : files) {
            Files::CreateFolder(Base::Path::Folder(file));
            Files::WriteAtomically(file, contents);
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
    Snapshot LaunchedFrom(const Snapshot& files) {
        Restore(files);
        StartAfresh();
        WaitForTurn();
        StopEngine();
        TakeErrors();
        Snapshot after = TakeSnapshot();
        std::erase_if(after, [](const auto& file) { return file.first.ends_with(".jsonl"); });
        return after;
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
                << name << " holds " << Shown(contents) << ", not the last save "
                << Shown(ContentsOf(before, name)) << " nor the one under way "
                << Shown(ContentsOf(*after, name));
        }
        for (const auto& file : lastSaved) {
            if (OwnCopyOf(file.first) == file.first && !file.first.ends_with(".jsonl") &&
                !stopped.contains(file.first)) {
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

/// The game that the next test kills: it plays on in that test's folder, and pauses after each win.
TEST_F(SavedData, DISABLED_Victim) {
    const std::string ownFolder = Base::Path::Folder(DataFolder());
    options.dataFolder = std::getenv("MOSARO_VICTIM_FOLDER");
    RestartEngine();
    Files::DeleteFolder(ownFolder);
    // The kill waits for the end of the frame, so that the record has the files both as it found them and as
    // the save under way would have left them. It is written beside the data folder, by this test alone.
    Snapshot lastSaved = TakeSnapshot();
    std::optional<Snapshot> atKill;
    int moments = Testing::Disk::MomentsPassed();
    afterEachFrame = [&] {
        if (atKill) {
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
    Testing::Disk::KillAfter(Testing::FromEnvironment("MOSARO_VICTIM_MOMENTS", 0),
                             [&] { atKill = TakeSnapshot(); });
    Launch();
    while (true) {
        CompleteOneMore();
        GetRuntime().SetPaused(true);
    }
}

TEST_F(SavedData, AKillAtAnyMomentLosesNothingSavedAndLeavesTheGamePlayable) {
    // The first launch writes every artwork's file; later ones reach two or three wins in as many moments.
    constexpr int FIRST_LAUNCH_MOMENTS = 400, LATER_MOMENTS = 90, ARTWORKS_PER_LIFE = 6;
    const std::string self = std::filesystem::canonical("/proc/self/exe");
    const std::string record = Base::Path::Folder(DataFolder()) + "/killed";
    for (int kill = Testing::Rounds(6); kill > 0; --kill) {
        StopEngine();
        if (SavedAsComplete().size() >= ARTWORKS_PER_LIFE) {
            Files::DeleteFolder(DataFolder());
        }
        const std::set<std::string> before = SavedAsComplete();
        const int moments =
            static_cast<int>(random() % (before.empty() ? FIRST_LAUNCH_MOMENTS : LATER_MOMENTS));
        SCOPED_TRACE(std::to_string(before.size()) + " complete, killed at moment " +
                     std::to_string(moments));
        const std::string command = "MOSARO_VICTIM_FOLDER='" + DataFolder() + "' MOSARO_VICTIM_RECORD='" +
                                    record + "' MOSARO_VICTIM_MOMENTS=" + std::to_string(moments) +
                                    " exec '" + self +
                                    "' --gtest_also_run_disabled_tests --gtest_filter=*Victim > /dev/null";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the victim ended by itself";
        std::ifstream in(record, std::ios::binary);
        const Snapshot lastSaved = ReadSnapshot(in), killed = ReadSnapshot(in), ended = ReadSnapshot(in);
        Restore(killed);
        ASSERT_THAT(SavedAsComplete(), testing::IsSupersetOf(before));
        ExpectNoSavedLoss(lastSaved, killed, ended);

        StartAfresh();
        CompleteOneMore();
        ASSERT_THAT(Files::List(DataFolder()), testing::Not(testing::Contains(testing::EndsWith(".part"))));
    }
}

TEST_F(SavedData, ADamagedFileLosesNothingThatWasSavedAndTheGameGoesOn) {
    const Snapshot whole = SaveAfter(2);
    const std::set<std::string> complete = SavedAsComplete();
    // What the game makes of the undamaged files: it writes the same again, whatever copy it had to use.
    const Snapshot saved = LaunchedFrom(whole);
    const std::string names[] = {"preferences.json",   "Player_FileId.bson",       "Player_FileId_bak.bson",
                                 "partner/guest.json", *complete.begin() + ".sav", "Rose.sav"};
    enum Damage { Missing, Empty, Truncated, Noise, Foreign, EmptyDocument, DAMAGE_COUNT };
    // The brief run gives each file one kind of damage, and the long one all.
    for (int round = 0; round < std::min<int>(Testing::Rounds(1), DAMAGE_COUNT); ++round) {
        for (std::size_t i = 0; i < std::size(names); ++i) {
            const std::string file = DataFolder() + "/" + names[i];
            const bool isBson = file.ends_with(".bson");
            const int damage = (Foreign + i + round) % DAMAGE_COUNT;
            SCOPED_TRACE(names[i] + ", damage " + std::to_string(damage));
            Snapshot damaged = whole;
            Base::Bytes& bytes = damaged.at(file);
            if (damage == Empty || damage == Truncated) {
                bytes.resize(damage == Empty ? 0 : bytes.size() / 2);
            } else if (damage == Noise) {
                std::ranges::generate(bytes, std::ref(random));
            } else if (damage == Foreign) {
                const Base::Value other = Base::Value::Object(
                    {{"version", 3}, {"name", "Rose"}, {"items", Base::Value::Array({1, 2})}});
                bytes = isBson ? Base::ToBson(other) : Base::ToBytes(Base::ToJson(other));
            } else if (damage == EmptyDocument) {
                bytes = isBson ? Base::ToBson(Base::Value::Object()) : Base::ToBytes("{}");
            } else {
                damaged.erase(file);
            }
            const std::size_t linesBefore = Logged().size();
            const Snapshot after = LaunchedFrom(damaged);
            for (const auto& [name, contents] : saved) {
                EXPECT_TRUE(after.contains(name) && after.at(name) == contents) << name << " differs";
            }
            if (damage != Missing) {
                const auto lines = std::span(Logged()).subspan(linesBefore);
                EXPECT_EQ(std::ranges::count_if(
                              lines, [&](const auto& line) { return line.find(file) != std::string::npos; }),
                          1)
                    << "the log says once which file was damaged";
            }

            StartAfresh();
            WaitForTurn();
            TakeErrors();
            PlayUntil("Gallery");
            CompleteOneMore();
            EXPECT_THAT(SavedAsComplete(), testing::IsSupersetOf(complete));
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
            Launch();
            PlayUntil("Gallery");
            StopEngine();
            setFault(false);

            EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr(DataFolder())));
            const Snapshot after = TakeSnapshot();
            for (const auto& [file, contents] : save) {
                EXPECT_TRUE(file.ends_with(".jsonl") || after.at(file) == contents) << file;
            }
        }
    }
}

}  // namespace

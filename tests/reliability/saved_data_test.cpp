#include <gmock/gmock.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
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

    std::mt19937 random{Testing::Seed()};
};

/// The game that the next test kills: it plays on in that test's folder, and pauses after each win.
TEST_F(SavedData, DISABLED_Victim) {
    const std::string ownFolder = Base::Path::Folder(DataFolder());
    options.dataFolder = std::getenv("MOSARO_VICTIM_FOLDER");
    RestartEngine();
    Files::DeleteFolder(ownFolder);
    const std::string lastSave = options.dataFolder + ".saved";
    Testing::Disk::KillAfter(Testing::FromEnvironment("MOSARO_VICTIM_MOMENTS", 0));
    Launch();
    while (true) {
        CompleteOneMore();
        GetRuntime().SetPaused(true);
        // The pause has saved the player file: the next launch must find at least this. Written in place, as
        // no kill comes between a write and its end.
        std::ofstream(lastSave) << Player::Instance().FinishedCount;
    }
}

TEST_F(SavedData, AKillAtAnyMomentLosesNoArtworkAndLeavesTheGamePlayable) {
    // The first launch writes every artwork's file; later ones reach two or three wins in as many moments.
    constexpr int FIRST_LAUNCH_MOMENTS = 400, LATER_MOMENTS = 90, ARTWORKS_PER_LIFE = 6;
    const std::string self = std::filesystem::canonical("/proc/self/exe");
    const std::string lastSave = DataFolder() + ".saved";
    for (int kill = Testing::Rounds(6); kill > 0; --kill) {
        StopEngine();
        if (SavedAsComplete().size() >= ARTWORKS_PER_LIFE) {
            Files::DeleteFolder(DataFolder());
            Files::Delete(lastSave);
        }
        const std::set<std::string> before = SavedAsComplete();
        const int moments =
            static_cast<int>(random() % (before.empty() ? FIRST_LAUNCH_MOMENTS : LATER_MOMENTS));
        SCOPED_TRACE(std::to_string(before.size()) + " complete, killed at moment " +
                     std::to_string(moments));
        const std::string command = "MOSARO_VICTIM_FOLDER='" + DataFolder() +
                                    "' MOSARO_VICTIM_MOMENTS=" + std::to_string(moments) + " exec '" + self +
                                    "' --gtest_also_run_disabled_tests --gtest_filter=*Victim > /dev/null";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the victim ended by itself";
        ASSERT_THAT(SavedAsComplete(), testing::IsSupersetOf(before));

        StartAfresh();
        WaitForTurn();
        int finished = 0;
        std::ifstream(lastSave) >> finished;
        ASSERT_GE(Player::Instance().FinishedCount, finished) << "the killed run's last save is kept";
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

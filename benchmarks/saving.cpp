#include "base/files.h"
#include "engine/core/runtime.h"
#include "game/core/content/artwork_data.h"
#include "game/core/content/artwork_state.h"
#include "game/core/content/artworks_library.h"
#include "game_support/autopilot_test.h"
#include "measuring.h"

namespace Benchmarks {

namespace {

class Player : public Bench<Testing::AutopilotTest> {
public:
    using AutopilotTest::CompleteOneMore;
    using AutopilotTest::GetRuntime;
    using AutopilotTest::Launch;
    using AutopilotTest::Step;
    using AutopilotTest::WaitForTurn;
};

/// How many times the disk is made to hold what was written, each of which takes a laptop's disk
/// milliseconds: from a launch on no saved data to the first turn, and from there through a win and the
/// pause after it. This thread stands for the main thread.
void SavedDataSyncs(benchmark::State& state) {
    for (auto _ : state) {
        Player player;
        const auto count = [start =
                                std::pair(Base::Files::SyncCount(), Base::Files::SyncCountOfThisThread())] {
            return std::pair(static_cast<double>(Base::Files::SyncCount() - start.first),
                             static_cast<double>(Base::Files::SyncCountOfThisThread() - start.second));
        };
        player.Launch();
        player.WaitForTurn();
        // Each waits for its file's save on a pool thread.
        for (const auto& artwork : Kelvary::ArtworksLibrary::Instance().GetArtworks()) {
            Kelvary::Serialization::ArtworkStateData::IsExists(artwork->Name());
        }
        std::tie(state.counters["first_launch"], state.counters["first_launch_main"]) = count();
        const auto countWin = [start = Base::Files::SyncCount()] {
            return static_cast<double>(Base::Files::SyncCount() - start);
        };
        player.CompleteOneMore();
        player.GetRuntime().SetPaused(true);
        player.Step();
        state.counters["win"] = countWin();
    }
}

BENCHMARK(SavedDataSyncs)->Iterations(1);

}  // namespace

}  // namespace Benchmarks

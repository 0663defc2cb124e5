#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "desktop/net/curl_transport.h"
#include "engine/net/web_request.h"
#include "measuring.h"
#include "support/compressed.h"
#include "support/engine_test.h"
#include "support/loopback_server.h"

namespace Benchmarks {

namespace {

constexpr std::size_t MEMBER = 16 << 20;
constexpr int MEMBERS = 64;

/// Frames while a loopback server sends a gzip answer of 1 GiB, which the answer's limit cuts short.
class Bomb : public Bench<Testing::EngineTest> {
public:
    Bomb() : _body(Testing::GzipOfZeros(MEMBER, MEMBERS)) { Desktop::InstallWeb(); }

    /// The longest frame until the request is done, in milliseconds.
    double LongestFrame(bool toFile) {
        _server.Answer(200, _body, "Content-Encoding: gzip\r\n");
        Engine::WebRequest request(_server.Url());
        request.downloadFile = toFile ? DataFolder() + "/answer" : "";
        request.Send();
        Timings frames;
        while (!request.IsDone()) {
            frames.Measure([this] { Step(); });
        }
        return frames.Longest();
    }

private:
    std::string _body;
    Testing::LoopbackServer _server;
};

/// The longest main-thread frame while a gzip bomb arrives, to a file and into memory: the answer's limit
/// ends it after 256 MB.
void DownloadGzipBomb(benchmark::State& state) {
    Bomb bomb;
    Timings toFile, inMemory;
    for (auto _ : state) {
        toFile.Add(bomb.LongestFrame(true));
        inMemory.Add(bomb.LongestFrame(false));
    }
    // The median of the runs, as the machine may hold up any one frame for others.
    state.counters["file_longest_frame_ms"] = toFile.Median();
    state.counters["memory_longest_frame_ms"] = inMemory.Median();
    state.counters["worst_frame_ms"] = std::max(toFile.Longest(), inMemory.Longest());
}

BENCHMARK(DownloadGzipBomb)->Iterations(Rounds(20));

/// Resident memory while requests are kept after they are done, whose bodies share one room in memory.
class Kept : public Bench<Testing::EngineTest> {
public:
    struct Outcome {
        /// Added to resident memory at most, and still at the end while the requests are kept.
        double peakMb, keptMb;
        int wholeCount;
    };

    Kept() { Desktop::InstallWeb(); }

    /// Sends that many requests for the gzip body, each `apart` after the last, and keeps them all until
    /// every one is done.
    Outcome Run(const std::string& gzip, int count, std::chrono::milliseconds apart) {
        constexpr std::size_t PIECE = 64 << 10;
        const std::string answer =
            Testing::LoopbackServer::AnswerBytes(200, gzip, "Content-Encoding: gzip\r\n");
        // The server's copies are made first, so that they do not count. Each is sent by a thread of its own,
        // so that those at once arrive side by side.
        for (int i = 0; i < count; ++i) {
            _server.Trickle(answer, std::chrono::milliseconds(1), PIECE);
        }
        const double before = LowerPeak();
        std::vector<std::unique_ptr<Engine::WebRequest>> requests;
        const auto isDone = [](const auto& request) { return request->IsDone(); };
        for (auto next = std::chrono::steady_clock::now();
             requests.size() < static_cast<std::size_t>(count) || !std::ranges::all_of(requests, isDone);) {
            if (requests.size() < static_cast<std::size_t>(count) &&
                std::chrono::steady_clock::now() >= next) {
                requests.push_back(std::make_unique<Engine::WebRequest>(_server.Url()));
                requests.back()->Send();
                next += apart;
            }
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        const auto isWhole = [](const auto& request) { return request->Error().empty(); };
        return {PeakMegabytes() - before, ResidentMegabytes() - before,
                static_cast<int>(std::ranges::count_if(requests, isWhole))};
    }

private:
    Testing::LoopbackServer _server;
};

/// Gzip bombs of 1 GiB that fail for the answer's limit, one after another and many at once, whose failed
/// requests are kept; and four bodies of 40 MiB, whose lengths no header tells, that fit the room together.
void KeepFailedGzipBombs(benchmark::State& state) {
    using std::chrono::milliseconds;
    constexpr std::size_t UNKNOWN_BODY = 40 << 20;
    constexpr int UNKNOWN_COUNT = 4;
    Kept kept;
    const std::string bomb = Testing::GzipOfZeros(MEMBER, MEMBERS);
    const std::string body = Testing::GzipOfZeros(UNKNOWN_BODY);
    Kept::Outcome apart{}, eight{}, sixteen{}, unknown{UNKNOWN_COUNT, 0, UNKNOWN_COUNT};
    const auto worst = [](Kept::Outcome& worst, const Kept::Outcome& run) {
        worst = {std::max(worst.peakMb, run.peakMb), std::max(worst.keptMb, run.keptMb),
                 std::min(worst.wholeCount, run.wholeCount)};
    };
    for (auto _ : state) {
        worst(apart, kept.Run(bomb, 3, milliseconds(2000)));
        worst(eight, kept.Run(bomb, 8, milliseconds(0)));
        worst(sixteen, kept.Run(bomb, 16, milliseconds(0)));
        worst(unknown, kept.Run(body, UNKNOWN_COUNT, milliseconds(0)));
    }
    state.counters["apart_peak_mb"] = apart.peakMb;
    state.counters["apart_kept_mb"] = apart.keptMb;
    state.counters["eight_peak_mb"] = eight.peakMb;
    state.counters["sixteen_peak_mb"] = sixteen.peakMb;
    state.counters["at_once_kept_mb"] = std::max(eight.keptMb, sixteen.keptMb);
    state.counters["unknown_peak_mb"] = unknown.peakMb;
    state.counters["unknown_whole"] = unknown.wholeCount;
    state.counters["unknown_count"] = UNKNOWN_COUNT;
}

BENCHMARK(KeepFailedGzipBombs)->Iterations(Rounds(5));

}  // namespace

}  // namespace Benchmarks

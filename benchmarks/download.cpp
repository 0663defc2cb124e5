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

/// One round of requests that are kept once done. Each round needs a process of its own, which `./bench`
/// gives it: the first large body that a process frees leaves glibc a cache of the blocks that it grew
/// through, which later rounds would find in place and so leave out of their figures.
void KeepRound(benchmark::State& state, const std::string& body, int count, std::chrono::milliseconds apart) {
    Kept kept;
    Kept::Outcome outcome{};
    for (auto _ : state) {
        outcome = kept.Run(body, count, apart);
    }
    state.counters["peak_mb"] = outcome.peakMb;
    state.counters["kept_mb"] = outcome.keptMb;
    state.counters["whole"] = outcome.wholeCount;
    state.counters["count"] = count;
}

/// Gzip bombs of 1 GiB that fail for the answer's limit, whose failed requests are kept: one after another
/// or many at once.
void KeepFailedGzipBombs(benchmark::State& state, int count, std::chrono::milliseconds apart) {
    KeepRound(state, Testing::GzipOfZeros(MEMBER, MEMBERS), count, apart);
}

/// Four bodies of 40 MiB, whose lengths no header tells, that fit the room together.
void KeepBodiesOfUnknownLength(benchmark::State& state) {
    constexpr std::size_t BODY = 40 << 20;
    KeepRound(state, Testing::GzipOfZeros(BODY), 4, std::chrono::milliseconds(0));
}

BENCHMARK_CAPTURE(KeepFailedGzipBombs, apart, 3, std::chrono::milliseconds(2000))->Iterations(1);
BENCHMARK_CAPTURE(KeepFailedGzipBombs, 8, 8, std::chrono::milliseconds(0))->Iterations(1);
BENCHMARK_CAPTURE(KeepFailedGzipBombs, 16, 16, std::chrono::milliseconds(0))->Iterations(1);
BENCHMARK(KeepBodiesOfUnknownLength)->Iterations(1);

}  // namespace

}  // namespace Benchmarks

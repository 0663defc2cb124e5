#include <algorithm>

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

}  // namespace

}  // namespace Benchmarks

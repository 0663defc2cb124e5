#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "desktop/net/curl_transport.h"
#include "engine/net/web_request.h"
#include "measuring.h"
#include "support/compressed.h"
#include "support/engine_test.h"
#include "support/loopback_server.h"

namespace Benchmarks {

namespace {

using Clock = std::chrono::steady_clock;

/// Frames while requests for large bodies are dropped: destroyed or aborted while their bodies arrive, or
/// destroyed once they are whole.
class Dropping : public Bench<Testing::EngineTest> {
public:
    enum class Drop { Destroyed, Aborted };

    Dropping()
        : _told(Testing::LoopbackServer::AnswerBytes(200, std::string(TOLD_BODY, 'x'))),
          _bomb(Testing::LoopbackServer::AnswerBytes(200, Testing::GzipOfZeros(BOMB_MEMBER, BOMB_MEMBERS),
                                                     "Content-Encoding: gzip\r\n")) {
        Desktop::InstallWeb();
        // The first request sets up the network, which is no drop's cost.
        _server.Answer(200, "ready");
        Engine::WebRequest first(_server.Url());
        first.Send();
        while (!first.IsDone()) {
            Step();
        }
    }

    /// The longest frame from the request's start to a while after it is dropped, `after` its start, in
    /// milliseconds. The gzip bomb fails for its limit about 3 s after its start, and the body of told length
    /// arrives in about 1.5 s.
    double MidBody(bool isBomb, Drop drop, Clock::duration after) {
        // Each piece of the bomb inflates to about 100 kB.
        constexpr std::size_t BOMB_PIECE = 100, TOLD_PIECE = 128 << 10;
        _server.Trickle(isBomb ? _bomb : _told, std::chrono::milliseconds(1),
                        isBomb ? BOMB_PIECE : TOLD_PIECE);
        Timings frames;
        auto request = std::make_unique<Engine::WebRequest>(_server.Url());
        request->Send();
        for (const auto dropAt = Clock::now() + after; Clock::now() < dropAt;) {
            frames.Measure([this] { Step(); });
        }
        frames.Measure([&] {
            if (drop == Drop::Aborted) {
                request->Abort();
            } else {
                request.reset();
            }
            Step();
        });
        StepAWhile(frames);
        return frames.Longest();
    }

    /// The same for a body of told length that is whole when its request is destroyed.
    double Whole() {
        _server.AnswerRaw(_told);
        Timings frames;
        auto request = std::make_unique<Engine::WebRequest>(_server.Url());
        request->Send();
        while (!request->IsDone()) {
            frames.Measure([this] { Step(); });
        }
        // The server frees its copy meanwhile, as this process's own work, and no drop's.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        frames.Measure([&] {
            request.reset();
            Step();
        });
        StepAWhile(frames);
        return frames.Longest();
    }

private:
    static constexpr std::size_t TOLD_BODY = 180'000'000;
    static constexpr std::size_t BOMB_MEMBER = 16 << 20;
    static constexpr int BOMB_MEMBERS = 64;

    /// Long enough for the worker to be done with a dropped exchange.
    void StepAWhile(Timings& frames) {
        for (const auto end = Clock::now() + std::chrono::milliseconds(100); Clock::now() < end;) {
            frames.Measure([this] { Step(); });
        }
    }

    std::string _told, _bomb;
    Testing::LoopbackServer _server;
};

/// The longest main-thread frame while requests for a 1 GiB gzip bomb and a body of 180 MB are dropped
/// mid-body (destroyed or aborted, 0.4 s to 1.25 s after they are sent), and while the whole body's request
/// is destroyed.
void DropLargeRequests(benchmark::State& state) {
    using Drop = Dropping::Drop;
    constexpr int MOMENTS = 4;
    constexpr auto FIRST_MOMENT = std::chrono::milliseconds(400),
                   LAST_MOMENT = std::chrono::milliseconds(1250);
    Dropping dropping;
    Timings rounds;
    int round = 0;
    for (auto _ : state) {
        const auto after = FIRST_MOMENT + (LAST_MOMENT - FIRST_MOMENT) * (round++ % MOMENTS) / (MOMENTS - 1);
        double longest = dropping.Whole();
        for (const bool isBomb : {true, false}) {
            for (const Drop drop : {Drop::Destroyed, Drop::Aborted}) {
                longest = std::max(longest, dropping.MidBody(isBomb, drop, after));
            }
        }
        rounds.Add(longest);
    }
    // The median of the rounds, as the machine may hold up any one frame for others.
    state.counters["longest_frame_ms"] = rounds.Median();
    state.counters["worst_frame_ms"] = rounds.Longest();
}

BENCHMARK(DropLargeRequests)->Iterations(Rounds(8));

}  // namespace

}  // namespace Benchmarks

#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

namespace Benchmarks {

/// How often to repeat something: that many times, or a twentieth of it under `./bench --brief`.
inline int Rounds(int count) {
    return std::getenv("MOSARO_BENCH_BRIEF") ? std::max(count / 20, 2) : count;
}

/// The wall-clock times of some repeated work, in milliseconds.
class Timings {
public:
    template <class Work>
    void Measure(Work&& work) {
        const auto start = std::chrono::steady_clock::now();
        work();
        Add(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }

    /// By the processor time of the calling thread, which stands still while the machine runs something
    /// else: for work that only computes, on a machine that others share.
    template <class Work>
    void MeasureThreadTime(Work&& work) {
        const double start = ThreadMilliseconds();
        work();
        Add(ThreadMilliseconds() - start);
    }

    void Add(double milliseconds) {
        _sorted.insert(std::ranges::upper_bound(_sorted, milliseconds), milliseconds);
    }

    double Median() const { return _sorted[_sorted.size() / 2]; }
    double Longest() const { return _sorted.back(); }

    /// As the counters "median_ms" and "p99_ms".
    void Report(benchmark::State& state) const {
        state.counters["median_ms"] = Median();
        state.counters["p99_ms"] = _sorted[(_sorted.size() - 1) * 99 / 100];
    }

private:
    static double ThreadMilliseconds() {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
    }

    std::vector<double> _sorted;
};

/// What this process holds in memory now.
inline double ResidentMegabytes() {
    long pages = 0, residentPages = 0;
    std::ifstream("/proc/self/statm") >> pages >> residentPages;
    return static_cast<double>(residentPages * sysconf(_SC_PAGESIZE)) / 1e6;
}

/// The most that this process has held in memory at any moment since it started (its high-water mark).
inline double PeakResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:")) {
            return std::stod(line.substr(6)) * 1024 / 1e6;
        }
    }
    return 0;
}

/// Makes a test fixture usable outside a test.
template <class Fixture>
class Bench : public Fixture {
    void TestBody() override {}
};

}  // namespace Benchmarks

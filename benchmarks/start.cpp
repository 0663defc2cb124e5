#include <cstdio>
#include <filesystem>
#include <string>

#include "measuring.h"

namespace Benchmarks {

namespace {

/// From starting the driver on a new save until it has drawn its first frame, and stored it as a picture.
void StartToFirstFrameAt(benchmark::State& state, const char* size) {
    const std::filesystem::path driver =
        std::filesystem::canonical("/proc/self/exe").parent_path() / "mosaro-drive";
    std::string folder = std::filesystem::temp_directory_path() / "mosaro-bench-XXXXXX";
    if (!mkdtemp(folder.data())) {
        return state.SkipWithError("There is no temporary folder.");
    }
    const std::string command = "cd '" + folder + "' && printf 'step 1\\nshot first.png\\n' | '" +
                                driver.string() + "' --data-dir . --size " + size + " 2>/dev/null";
    Timings starts;
    for (auto _ : state) {
        std::filesystem::create_directory(folder);
        FILE* answers = nullptr;
        starts.Measure([&] {
            char line[256];
            answers = popen(command.c_str(), "r");
            for (int count = 0; count < 2 && std::fgets(line, sizeof line, answers); ++count) {
            }
        });
        const bool hasDrawn = pclose(answers) == 0 && std::filesystem::exists(folder + "/first.png");
        std::filesystem::remove_all(folder);
        if (!hasDrawn) {
            return state.SkipWithError("The driver drew no frame.");
        }
    }
    starts.Report(state);
}

void StartToFirstFrame(benchmark::State& state) {
    StartToFirstFrameAt(state, "540x960");
}

BENCHMARK(StartToFirstFrame)->Iterations(Rounds(10));
// A wide desktop monitor, which shows a third of the loader's splash.
BENCHMARK_CAPTURE(StartToFirstFrameAt, 2560x1080, "2560x1080")->Iterations(Rounds(10));

}  // namespace

}  // namespace Benchmarks

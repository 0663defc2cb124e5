#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/rect.h"

namespace Engine {

struct RuntimeOptions {
    /// Made when missing.
    std::string dataFolder;
    /// Searched in this order.
    std::vector<std::string> assetFolders;

    std::string productName = "Game";
    std::string identifier = "game";
    std::string version = "1.0.0";
    bool isDebugBuild = false;

    int screenWidth = 540;
    int screenHeight = 960;
    /// Empty for the whole screen.
    Rect safeArea;
    std::uint32_t randomSeed = 1;
};

/// One run of the engine, driven by a host. There is one at a time, and the thread that makes it is the
/// main thread.
class Runtime {
public:
    /// Throws `Base::IoError` when the data folder cannot be made.
    explicit Runtime(RuntimeOptions options);
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    /// The normal quit: every `HandleQuit`, then every `HandleDestroy`, then the preferences are saved and
    /// the statics torn down.
    ~Runtime();

    /// Runs one frame, `realSeconds` after the last. A paused game is resumed first.
    void Step(double realSeconds);

    /// Tells the components of a change. Pausing also saves the preferences.
    void SetPaused(bool isPaused);
    bool IsPaused() const { return _isPaused; }

    bool IsQuitRequested() const;

    /// The options of the run under way.
    static const RuntimeOptions& Options();

private:
    bool _isPaused = false;
};

}  // namespace Engine

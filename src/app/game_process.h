#pragma once

#include "app/options.h"
#include "desktop/graphics/window.h"
#include "desktop/host/process.h"
#include "engine/core/runtime.h"

namespace App {

/// Everything that a running game needs of the machine, in the order it is taken and given back. Destroying
/// it is the normal quit.
class GameProcess {
public:
    /// Throws one line for the player.
    GameProcess(Program program, const Options& options);

    Desktop::Window& GetWindow() { return _window; }
    Engine::Runtime& GetRuntime() { return _runtime; }

private:
    std::string _dataFolder;
    Desktop::DataFolderLock _lock;
    Desktop::Window _window;
    Engine::Runtime _runtime;
};

/// The `main` of both programs: reads the options, starts the game and hands it to `play`.
int Run(Program program, int argumentCount, char** arguments, void (*play)(GameProcess&));

}  // namespace App

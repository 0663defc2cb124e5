/*
 * Carries a program from its command line to its exit code. Run parses the options, answers help
 * and version without starting anything, and otherwise builds a GameProcess and lends it to
 * `play`. The constructor brings up the data folder, lock, window and engine, then applies the
 * options that must be in place before StartGame.
 */
#include "app/game_process.h"

#include <cstdio>
#include <random>

#include "app/start_up.h"
#include "engine/assets/resources.h"
#include "engine/core/time.h"
#include "engine/render/texture.h"

namespace App {

namespace {

constexpr const char* FOLDER_NAME = "mosaro";
// Differs from EXIT_FAILURE, so a script can tell a wrong command line from a game that failed.
constexpr int BAD_USAGE = 2;

Engine::RuntimeOptions Product() {
    Engine::RuntimeOptions product;
    DescribeProduct(product);
    return product;
}

// A driver without a given size takes the product's own, since 0 x 0 would mean fitting the
// desktop. Checking the width is enough, as the parser refuses a zero side.
Desktop::WindowOptions WindowFor(Program program, const Options& options) {
    const bool isDriven = program == Program::Driver;
    const bool takesDefaultSize = isDriven && options.width == 0;
    return {Product().productName, takesDefaultSize ? Product().screenWidth : options.width,
            takesDefaultSize ? Product().screenHeight : options.height, isDriven};
}

Engine::RuntimeOptions EngineFor(Program program, const Options& options, const Desktop::Window& window,
                                 const std::string& dataFolder) {
    Engine::RuntimeOptions engine = Product();
    engine.dataFolder = dataFolder;
    engine.assetFolders = Desktop::FindAssetFolders(FOLDER_NAME);
    // Taken from the window, as the options may hold 0 x 0.
    engine.screenWidth = window.ScreenWidth();
    engine.screenHeight = window.ScreenHeight();
    // The driver's seed is fixed unless given, so its runs draw the same random numbers.
    engine.randomSeed = program == Program::Driver ? options.seed.value_or(1) : std::random_device()();
    return engine;
}

int Fail(const std::exception& error, int exitCode) {
    std::fprintf(stderr, "mosaro: %s\n", error.what());
    return exitCode;
}

}  // namespace

// Members are initialised in the order of their declaration, which matters here: the engine's
// options need the folder and the finished window.
GameProcess::GameProcess(Program program, const Options& options)
    : _dataFolder(options.dataFolder.empty() ? Desktop::DefaultDataFolder(FOLDER_NAME) : options.dataFolder),
      _lock(_dataFolder),
      _window(WindowFor(program, options)),
      _runtime(EngineFor(program, options, _window, _dataFolder)) {
    _window.Install();
    RegisterTypes();
    if (program == Program::Driver) {
        Engine::Time::SetWallClock(options.date.value_or(Engine::Time::UtcNow()));
    } else if (const auto icon = Engine::Resources::Load<Engine::Texture>("Sprites/app_icon")) {
        _window.SetIcon(icon->GetPicture());
    }
    if (!options.language.empty()) {
        ChooseLanguage(options.language);
    }
    StartGame();
}

int Run(Program program, int argumentCount, char** arguments, void (*play)(GameProcess&)) {
    Options options;
    try {
        options = Options::Parse(program, {arguments + 1, arguments + argumentCount});
    } catch (const std::exception& error) {
        return Fail(error, BAD_USAGE);
    }
    if (options.wantsHelp || options.wantsVersion) {
        const std::string version = Product().productName + " " + Product().version + "\n";
        std::fputs((options.wantsHelp ? Options::Usage(program) : version).c_str(), stdout);
        return EXIT_SUCCESS;
    }
    try {
        Desktop::CatchStopSignals();
        // Local to the try block, so the game is shut down before an error is printed.
        GameProcess game(program, options);
        play(game);
    } catch (const std::exception& error) {
        return Fail(error, EXIT_FAILURE);
    }
    return EXIT_SUCCESS;
}

}  // namespace App

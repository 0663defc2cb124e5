/*
 * Runs an engine inside a test fixture, with a temporary folder for its data and for assets that
 * the test writes. Time moves only through Step, in fixed frames, and the waiting methods are
 * built on it. A listener added at each start copies log lines into lists that outlive a restart;
 * errors still in their list when the fixture is destroyed become test failures.
 */
#include "support/engine_test.h"

#include <algorithm>
#include <filesystem>
#include <thread>

#include "base/date_time.h"
#include "base/files.h"
#include "desktop/graphics/sdl_picture_codec.h"
#include "engine/assets/resources.h"
#include "engine/core/time.h"
#include "engine/math/scalar.h"
#include "engine/register_types.h"

namespace Testing {

namespace {

constexpr int FRAME_RATE = 60;

int ToFrames(float seconds) {
    // Rounds to the nearest frame: 0.5 s is 30 frames, and 0.01 s is 1.
    return Engine::Math::RoundToInt(seconds * FRAME_RATE);
}

}  // namespace

EngineTest::EngineTest() : _folder(Base::Files::CreateTemporaryFolder()) {
    Libraries::Engine::RegisterTypes();
    Engine::Log::SetVerbosity(Engine::Log::Verbosity::Warnings);
    // Asset folders are found beside the running program, so the working directory does not
    // matter.
    const std::string build = std::filesystem::canonical("/proc/self/exe").parent_path();
    options.dataFolder = _folder + "/data";
    options.assetFolders = {_folder + "/assets", build + "/test_data", build + "/assets", build + "/baked"};
    RestartEngine();
}

EngineTest::~EngineTest() {
    StopEngine();
    // The errors are read after the engine has stopped, and the folder is deleted last because the
    // engine's data lies in it.
    for (const std::string& error : _errors) {
        ADD_FAILURE() << "Logged: " << error;
    }
    Base::Files::DeleteFolder(_folder);
}

void EngineTest::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        _runtime->Step(1.0 / FRAME_RATE);
        if (afterEachFrame) {
            afterEachFrame();
        }
    }
}

void EngineTest::StepSeconds(float seconds) {
    Step(ToFrames(seconds));
}

bool EngineTest::StepUntil(const Base::Callback<bool()>& condition, float seconds) {
    // The condition is asked before the first frame and once more after the last: a limit of 1 s
    // gives up to 60 frames and 61 questions.
    for (int framesLeft = ToFrames(seconds); !condition(); --framesLeft) {
        if (framesLeft == 0) {
            return false;
        }
        Step();
    }
    return true;
}

bool EngineTest::WaitUntil(const Base::Callback<bool()>& condition, float seconds) {
    // The limit still counts frames, not real time: 300 s are 18000 frames, which sleep for at
    // least 18 real seconds.
    const auto sleepAndAsk = [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return condition();
    };
    return StepUntil(sleepAndAsk, seconds);
}

void EngineTest::StopEngine() {
    _runtime.reset();
}

void EngineTest::RestartEngine() {
    // The old runtime must go first, as the assignment below would destroy it only after the new
    // one was made.
    StopEngine();
    _runtime = std::make_unique<Engine::Runtime>(options);
    Desktop::SdlPictureCodec::Install();
    Engine::Time::SetWallClock(Base::DateTime(2026, 1, 31, 12, 0, 0, Base::DateTimeKind::Utc));
    Engine::Log::Received->Add([this](const std::string& text, const std::string&, Engine::LogType type) {
        _lines.push_back(text);
        // Every type but plain logs and warnings counts as an error.
        if (type != Engine::LogType::Log && type != Engine::LogType::Warning) {
            _errors.push_back(text);
        }
    });
}

void EngineTest::WriteAsset(const std::string& relativePath, const std::string& contents) {
    const std::string file = _folder + "/assets/" + relativePath;
    Base::Files::CreateFolder(Base::Path::Folder(file));
    Base::Files::WriteAtomically(file, contents);
}

Engine::Ref<Engine::SceneObject> EngineTest::Build(const std::string& json,
                                                   const Engine::Ref<Engine::Transform>& parent) {
    // A new number for each call keeps one built object's asset from overwriting another's.
    const std::string path = "Built" + std::to_string(++_builtCount);
    WriteAsset(path + ".json", json);
    return Engine::Instantiate(Engine::Resources::LoadTemplate(path), parent);
}

std::vector<std::string> EngineTest::TakeErrors() {
    // Leaves the list empty, so the destructor does not report these errors.
    return std::exchange(_errors, {});
}

bool EngineTest::WasLogged(const std::string& part) const {
    return std::ranges::any_of(_lines, [&](const std::string& line) { return line.find(part) != line.npos; });
}

std::size_t EngineTest::CountLogged(std::initializer_list<std::string_view> parts) const {
    return std::ranges::count_if(_lines, [&](const std::string& line) {
        return std::ranges::all_of(parts,
                                   [&](std::string_view part) { return line.find(part) != line.npos; });
    });
}

}  // namespace Testing

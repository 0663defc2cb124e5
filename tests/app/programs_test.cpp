/*
 * Starts the built programs as a player or a script would and judges them by exit status, output
 * and the files they leave. Run executes a shell command in a temporary folder and catches its
 * output there; Drive feeds command lines to mosaro-drive and parses its answers, one JSON value a
 * line. Each test has a new folder, but runs within one test share it, including the saved data
 * and the files "out" and "err", which the next run overwrites.
 */
#include <gmock/gmock.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>

#include "base/files.h"
#include "base/text.h"
#include "base/value.h"
#include "desktop/host/process.h"

namespace {

using testing::HasSubstr;

/// Runs the real programs through the shell, in a folder of their own.
class Programs : public testing::Test {
protected:
    ~Programs() override { Base::Files::DeleteFolder(folder); }

    int Run(const std::string& command) {
        // The parentheses make the redirections cover the whole command, even a list of several.
        // Input is empty by default, and a command may still redirect its own, as Drive does with
        // "in".
        const std::string line =
            "cd '" + folder + "' && PATH='" + build + "':$PATH && (" + command + ") > out 2> err < /dev/null";
        const int status = std::system(line.c_str());
        return WEXITSTATUS(status);
    }

    std::string Read(const std::string& name) const { return Base::Files::ReadText(folder + "/" + name); }

    std::vector<Base::Value> Drive(const std::string& commands, const std::string& options = {}) {
        Base::Files::WriteAtomically(folder + "/in", commands);
        EXPECT_EQ(Run("mosaro-drive --data-dir data " + options + " < in"), 0) << Read("err");
        std::vector<Base::Value> answers;
        std::istringstream lines(Read("out"));
        for (std::string line; std::getline(lines, line);) {
            answers.push_back(Base::ParseJson(line));
        }
        return answers;
    }

    // The folder of the running test program itself. Run puts it first in PATH, so the programs
    // built beside the test win over installed ones.
    const std::string build = std::filesystem::canonical("/proc/self/exe").parent_path();
    const std::string folder = Base::Files::CreateTemporaryFolder();
};

TEST_F(Programs, WhatKeepsTheGameFromStartingIsOneLineAndAFailure) {
    // Held for the whole test, so that the case with "--data-dir taken" meets a folder in use.
    const Desktop::DataFolderLock otherGame(folder + "/taken");
    const struct {
        std::string command, advice;
    } cases[] = {
        {"mosaro --seed 1", "--help"},
        {"mosaro --language fr", "cn|en"},
        {"mosaro --size 540", "WxH"},
        {"mosaro-drive --date", "2026-01-31"},
        {"mosaro --data-dir /dev/null/mosaro", "--data-dir"},
        {"mosaro --data-dir taken", "Another game"},
        {"env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR=. mosaro --data-dir data",
         "display"},
        {"MESA_GLES_VERSION_OVERRIDE=2.0 LIBGL_ALWAYS_SOFTWARE=1 mosaro-drive --data-dir data",
         "OpenGL ES 3"},
    };
    for (const auto& [command, advice] : cases) {
        EXPECT_NE(Run(command), 0) << command;
        const std::string errors = Read("err");
        // The search goes from the end, so whatever libraries print before the game's last message
        // does not count. That message must then hold exactly one line break.
        EXPECT_THAT(errors.substr(errors.rfind("mosaro: ")), HasSubstr(advice)) << command;
        EXPECT_EQ(std::ranges::count(errors.substr(errors.rfind("mosaro: ")), '\n'), 1) << errors;
    }
}

TEST_F(Programs, TheDriverAnswersEveryLineAndABadOneChangesNothing) {
    const auto answers = Drive(
        "step 2\nstep -1\nup\ndown 1\nfly\ndown 478 66\nstep 1\nup\nstep 1\ntree\nshot s.png\nquit\nstep 1\n",
        "--language en");
    // Thirteen lines get twelve answers, as nothing is answered after "quit".
    ASSERT_EQ(answers.size(), 12u);
    for (const std::size_t bad : {1, 2, 3, 4}) {
        EXPECT_TRUE(answers[bad].Has("error")) << bad;
    }
    // The frame count shows that the bad lines did not step: 2 + 1 + 1 = 4.
    EXPECT_EQ(Base::ToJson(answers[8]), R"({"frame":4,"errors":0,"running":true})");
    EXPECT_THAT(Base::ToJson(answers[9]), HasSubstr(R"("text":"Play well")"))
        << "the tap opens the loader's tip";
    EXPECT_THAT(Read("s.png"), testing::StartsWith("\x89PNG"));
}

TEST_F(Programs, OneSeedAndDateGiveOneRun) {
    const std::string commands =
        "step 600\nback\nstep 300\ndown 200 500\nmove 300 520\nstep 2\nup\nstep 30\ntree\n";
    const std::string options = "--seed 7 --date 2026-01-31T12:00:00";
    const auto first = Drive(commands, options);
    // Without this the second run would start from what the first one saved.
    Base::Files::DeleteFolder(folder + "/data");
    EXPECT_TRUE(first == Drive(commands, options));
}

TEST_F(Programs, ASignalIsTheNormalQuitWhichSavesAFileThatAnotherDecoderReads) {
    // The states are written once the player's record is about to be loaded.
    EXPECT_EQ(Run("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy mosaro --data-dir data --size 270x480 & "
                  "for i in $(seq 1200); do ls data/*.sav && break; sleep 0.1; done; kill -TERM $!; wait $!"),
              0)
        << Read("err");
    EXPECT_EQ(Run("/usr/bin/python3 -c \"import bson; p = bson.decode(open('data/Player_FileId.bson', "
                  "'rb').read()); "
                  "print(p['bgm'], p['RateUsCounter'], p['ImportLevel'], p['Version'], p['bundles'], "
                  "p['utc'].year > 2000)\""),
              0)
        << Read("err");
    EXPECT_EQ(Read("out"), "True 10 0.5 None {} True\n");
}

TEST_F(Programs, TheInstalledGameRunsFromAnywhere) {
    // The installed tree is renamed before use, so a program that relied on the path it was
    // installed to would fail here.
    EXPECT_EQ(Run("cmake --install '" + build +
                  "' --prefix here > /dev/null && mv here there && "
                  "echo step 200 | there/bin/mosaro-drive --data-dir data"),
              0)
        << Read("err");
    EXPECT_THAT(Read("out"), HasSubstr(R"("errors":0)"));
    EXPECT_TRUE(Base::Files::Exists(folder + "/there/share/applications/mosaro.desktop"));
}

}  // namespace

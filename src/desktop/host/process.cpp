/*
 * Finds the folders that the game reads and writes, keeps a second game out of the same data
 * folder, and turns stop signals into a flag that is polled. The line reader shares that flag: a
 * signal interrupts its blocked read, and it then gives up instead of waiting for more input.
 */
#include "desktop/host/process.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <utility>

namespace Desktop {

namespace {

std::atomic<bool> wasAskedToStop = false;

std::runtime_error UnwritableFolder(const std::string& folder, const std::string& reason) {
    return std::runtime_error("Progress cannot be saved in " + folder + " (" + reason +
                              "). Make it writable, or choose another folder with --data-dir.");
}

}  // namespace

std::string DefaultDataFolder(const std::string& name) {
    // A relative path here is passed over, and `HOME` decides instead.
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && *dataHome == '/') {
        return dataHome + ("/" + name);
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return home + ("/.local/share/" + name);
    }
    throw std::runtime_error("There is no home folder. Say with --data-dir where progress is to be kept.");
}

std::vector<std::string> FindAssetFolders(const std::string& name) {
    const std::filesystem::path here = std::filesystem::canonical("/proc/self/exe").parent_path();
    // For a program in /usr/bin this tries /usr/bin/assets, then /usr/share, under `name`. Only
    // `assets` is looked for; `baked` is returned beside it unchecked.
    for (const std::filesystem::path& root : {here, here.parent_path() / "share" / name}) {
        if (std::filesystem::is_directory(root / "assets")) {
            return {root / "assets", root / "baked"};
        }
    }
    throw std::runtime_error("There are no assets beside " + here.string() +
                             ". Build or install the game again.");
}

DataFolderLock::DataFolderLock(const std::string& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        throw UnwritableFolder(folder, error.message());
    }
    // The folder itself is locked, so that even a killed game leaves nothing behind.
    _file = access(folder.c_str(), W_OK | X_OK) == 0
                ? open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                : -1;
    if (_file < 0) {
        throw UnwritableFolder(folder, std::strerror(errno));
    }
    // Only a lock held elsewhere stops the start; after another failure the game goes on without
    // one. The destructor does not run when a constructor throws, so the descriptor is closed here
    // by hand.
    if (flock(_file, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        close(_file);
        throw std::runtime_error("Another game is using " + folder +
                                 ". Close it, or choose another folder with --data-dir.");
    }
}

DataFolderLock::~DataFolderLock() {
    close(_file);
}

void CatchStopSignals() {
    struct sigaction action {};
    action.sa_handler = [](int) { wasAskedToStop = true; };
    // The flags stay zero, without `SA_RESTART`, so a blocked `read` fails with `EINTR` rather
    // than resuming, and the reader gets to see the flag.
    for (const int number : {SIGINT, SIGTERM, SIGHUP}) {
        sigaction(number, &action, nullptr);
    }
    // A closed pipe or a file size limit is an error to report, not a reason to die without saving.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
}

bool WasAskedToStop() {
    return wasAskedToStop;
}

bool LineReader::Next(std::string& line) {
    for (;;) {
        if (const std::size_t end = _buffer.find('\n'); end != std::string::npos) {
            line.assign(_buffer, 0, end);
            _buffer.erase(0, end + 1);
            return true;
        }
        // Whole lines already buffered are handed out first, even after a stop. At the end of
        // input the rest counts as a line: "a\nb" gives "a", "b", then false.
        if (_isEnded || WasAskedToStop()) {
            line = std::exchange(_buffer, {});
            return !line.empty() && !WasAskedToStop();
        }
        std::array<char, 4096> bytes;
        const ssize_t count = read(_descriptor, bytes.data(), bytes.size());
        if (count > 0) {
            _buffer.append(bytes.data(), static_cast<std::size_t>(count));
        } else if (count == 0 || errno != EINTR) {
            _isEnded = true;
        }
    }
}

}  // namespace Desktop

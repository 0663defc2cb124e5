#pragma once

#include <string>
#include <vector>

namespace Desktop {

/// "$XDG_DATA_HOME/<name>", or its usual place in the home folder.
std::string DefaultDataFolder(const std::string& name);

/// The authored and the baked assets: beside the program, or in "../share/<name>" once it is installed.
std::vector<std::string> FindAssetFolders(const std::string& name);

/// Makes the folder and keeps other games out of it while this exists. Throws one line for the player.
class DataFolderLock {
public:
    explicit DataFolderLock(const std::string& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    int _file;
};

/// From now on SIGINT, SIGTERM and SIGHUP only make `WasAskedToStop` true, and end a read that is waiting.
void CatchStopSignals();
bool WasAskedToStop();

/// Reads lines, without their ends, from a pipe or a terminal such as standard input. A signal that only
/// interrupts the wait is no end: the read goes on.
class LineReader {
public:
    explicit LineReader(int descriptor) : _descriptor(descriptor) {}

    /// False at the end of the input, on a failed read, or once asked to stop. The last line needs no end.
    bool Next(std::string& line);

private:
    int _descriptor;
    std::string _buffer;
    bool _isEnded = false;
};

}  // namespace Desktop

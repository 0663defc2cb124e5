#include "base/files.h"

#include <fcntl.h>
#include <fnmatch.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdio>
#include <filesystem>

#include "base/digests.h"
#include "base/file_faults.h"
#include "base/io_failure.h"
#include "base/streams.h"
#include "base/text.h"

namespace Base::Path {

std::string Combine(std::string_view folder, std::string_view name) {
    return name.empty() ? std::string(folder) : (std::filesystem::path(folder) / name).string();
}

std::string Folder(std::string_view path) {
    return std::filesystem::path(path).parent_path();
}

std::string FileName(std::string_view path) {
    return std::filesystem::path(path).filename();
}

std::string Stem(std::string_view path) {
    return std::filesystem::path(path).stem();
}

std::string Extension(std::string_view path) {
    return std::filesystem::path(path).extension();
}

bool IsPlainName(std::string_view name) {
    constexpr std::string_view FORBIDDEN("/\\\0", 3);
    return !name.empty() && name != "." && name != ".." && name.find_first_of(FORBIDDEN) == name.npos;
}

}  // namespace Base::Path

namespace Base::Files {

namespace {

namespace fs = std::filesystem;
using Detail::ThrowIoFailure;

void Check(const std::error_code& error, std::string_view verb, const std::string& path) {
    if (error) {
        ThrowIoFailure(verb, path, error.value());
    }
}

/// Different for each call and each process, so that two writers never share one.
std::string SiblingOf(const std::string& path) {
    static std::atomic<unsigned> serial;
    return Format("{0}.{1}-{2}.part", path, getpid(), serial++);
}

constexpr const char* STAMP = "user.mosaro.save";

/// The save's number and a digest of its bytes, which tells a stamp from one left on bytes since rewritten.
std::string StampOf(std::uint64_t generation, ByteView contents) {
    return std::to_string(generation) + " " + ToHex(Md5(contents));
}

/// The numbers of the set-aside names of `path` that are taken, with "<path>.damaged" as 1.
std::vector<std::pair<long, std::string>> SetAsideNames(const std::string& path) {
    const std::string first = Path::FileName(path) + ".damaged";
    std::vector<std::pair<long, std::string>> names;
    std::error_code error;
    for (fs::directory_iterator entry(Path::Folder(path).empty() ? "." : Path::Folder(path), error), end;
         !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename();
        if (!name.starts_with(first)) {
            continue;
        }
        const std::string_view digits = std::string_view(name).substr(first.size());
        long number = 1;
        const auto [stop, failure] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        if (digits.empty() ||
            (failure == std::errc() && stop == digits.data() + digits.size() && number > 1)) {
            names.emplace_back(number, entry->path());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

/// Makes a rename survive a power cut. It has happened either way, so a failure here is not reported.
void SyncFolderOf(const std::string& path) {
    const int folder = open(Path::Combine(Path::Folder(path), ".").c_str(), O_RDONLY | O_CLOEXEC);
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
}

void RenameOver(const std::string& from, const std::string& to) {
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        ThrowIoFailure("move", from + " to " + to);
    }
    SyncFolderOf(to);
}

std::vector<std::string> ListWhere(const std::string& folder, Depth depth,
                                   bool (*matches)(const std::string&)) {
    std::vector<std::string> paths;
    if (!FolderExists(folder)) {
        return paths;
    }
    std::error_code error;
    for (fs::recursive_directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (depth == Depth::Top) {
            entry.disable_recursion_pending();
        }
        if (matches(entry->path())) {
            paths.push_back(entry->path());
        }
    }
    Check(error, "list", folder);
    std::sort(paths.begin(), paths.end());
    return paths;
}

}  // namespace

bool Exists(const std::string& path) {
    std::error_code ignored;
    return fs::exists(path, ignored) && !FolderExists(path);
}

bool IsTaken(const std::string& path) {
    std::error_code ignored;
    return fs::exists(fs::symlink_status(path, ignored));
}

bool FolderExists(const std::string& path) {
    std::error_code ignored;
    return fs::is_directory(path, ignored);
}

std::int64_t Size(const std::string& path) {
    return FileStream(path, FileMode::Read).Length();
}

Bytes ReadBytes(const std::string& path) {
    return FileStream(path, FileMode::Read).ReadToEnd();
}

std::string ReadText(const std::string& path) {
    return std::string(WithoutByteOrderMark(ByteView(ReadBytes(path)).AsText()));
}

void WriteAtomically(const std::string& path, ByteView contents) {
    WriteAtomically(path, contents, 0);
}

void WriteAtomically(const std::string& path, ByteView contents, std::uint64_t generation) {
    const std::string sibling = SiblingOf(path);
    try {
        FileStream stream(sibling, FileMode::Create);
        stream.Write(contents);
        stream.Close();
        if (generation > 0) {
            // Set before the rename, so that the bytes never stand under the name without their stamp.
            const std::string stamp = StampOf(generation, contents);
            setxattr(sibling.c_str(), STAMP, stamp.data(), stamp.size(), 0);
        }
        MoveOver(sibling, path);
    } catch (...) {
        unlink(sibling.c_str());
        throw;
    }
}

std::optional<std::uint64_t> GenerationOf(const std::string& path, ByteView contents) {
    char stamp[128];
    const ssize_t size = getxattr(path.c_str(), STAMP, stamp, sizeof stamp);
    if (size <= 0) {
        return std::nullopt;
    }
    const std::string_view text(stamp, static_cast<std::size_t>(size));
    const std::size_t space = text.find(' ');
    if (space == text.npos || text.substr(space + 1) != ToHex(Md5(contents))) {
        return std::nullopt;
    }
    std::uint64_t generation = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + space, generation);
    return error == std::errc() && end == text.data() + space ? std::optional(generation) : std::nullopt;
}

void DeleteUnfinishedWrites(const std::string& folder) {
    // The folder may be anybody's, so only names of exactly our making go.
    constexpr const char* SIBLING = "*.[0-9]*-[0-9]*.part";
    for (const std::string& path : List(folder)) {
        if (fnmatch(SIBLING, Path::FileName(path).c_str(), 0) == 0) {
            unlink(path.c_str());
        }
    }
}

void Move(const std::string& from, const std::string& to) {
    Detail::PassFaultyDisk(Step::Rename, from + " to " + to);
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        SyncFolderOf(to);
    } else if (errno != EINVAL && errno != ENOSYS) {
        ThrowIoFailure("move", from + " to " + to);
    } else if (access(to.c_str(), F_OK) == 0) {
        // Not every file system can refuse by itself.
        ThrowIoFailure("move", from + " to " + to, EEXIST);
    } else {
        RenameOver(from, to);
    }
}

std::string SetAside(const std::string& path) {
    std::string target = SetAsideName(path);
    Move(path, target);
    std::vector<std::pair<long, std::string>> names = SetAsideNames(path);
    std::erase_if(names, [](const auto& name) { return !Exists(name.second); });
    // Folders are never deleted: what they hold is not ours to judge.
    for (std::size_t index = 0; index + KEPT_ASIDE < names.size(); ++index) {
        try {
            Delete(names[index].second);
        } catch (const IoError&) {
            // An old copy that stays costs only room.
        }
    }
    return target;
}

std::string SetAsideName(const std::string& path) {
    const std::vector<std::pair<long, std::string>> names = SetAsideNames(path);
    // Folders and links count as taken too, so the name given is always free.
    const std::string first = path + ".damaged";
    return names.empty() ? first : first + std::to_string(names.back().first + 1);
}

void MoveOver(const std::string& from, const std::string& to) {
    Detail::PassFaultyDisk(Step::Rename, from + " to " + to);
    RenameOver(from, to);
}

void Copy(const std::string& from, const std::string& to) {
    WriteAtomically(to, ReadBytes(from));
}

void Delete(const std::string& path) {
    Detail::PassFaultyDisk(Step::Delete, path);
    if (unlink(path.c_str()) != 0 && errno != ENOENT) {
        ThrowIoFailure("delete", path);
    }
}

void CreateFolder(const std::string& path) {
    std::error_code error;
    fs::create_directories(path, error);
    Check(error, "create", path);
}

void DeleteFolder(const std::string& path) {
    std::error_code error;
    fs::remove_all(path, error);
    Check(error, "delete", path);
}

std::string CreateTemporaryFolder() {
    std::error_code error;
    std::string path = fs::temp_directory_path(error) / "mosaro-XXXXXX";
    Check(error, "find", "the folder for temporary files");
    if (!mkdtemp(path.data())) {
        ThrowIoFailure("create", path);
    }
    return path;
}

std::vector<std::string> List(const std::string& folder, Depth depth) {
    return ListWhere(folder, depth, Exists);
}

std::vector<std::string> ListFolders(const std::string& folder, Depth depth) {
    return ListWhere(folder, depth, FolderExists);
}

}  // namespace Base::Files

#include "base/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <limits>

#include "base/digests.h"
#include "base/disk_hooks.h"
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

constexpr const char* STAMP = "user.mosaro.save";
constexpr std::string_view UNFINISHED_SUFFIX = ".mosaro.part";
/// After the name, which holds no slash: the save was made without the copy beside it.
constexpr const char* ALONE_MARK = "/alone";

/// The save's number, a digest of its bytes, which tells a stamp from one left on bytes since rewritten, and
/// the name it was written under, which tells it from one that a move took along.
std::string StampOf(std::uint64_t generation, ByteView contents, const std::string& path, bool isAlone) {
    return std::to_string(generation) + " " + ToHex(Md5(contents)) + " " + Path::FileName(path) +
           (isAlone ? ALONE_MARK : "");
}

/// The stamp's text; empty when there is none.
std::string ReadStamp(const std::string& path) {
    char stamp[512];
    const ssize_t size = Detail::GetAttribute(path, STAMP, stamp, sizeof stamp);
    return size > 0 ? std::string(stamp, static_cast<std::size_t>(size)) : std::string();
}

std::optional<std::uint64_t> NumberIn(std::string_view stamp) {
    const std::string_view digits = stamp.substr(0, stamp.find(' '));
    std::uint64_t number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    return error == std::errc() && end == digits.data() + digits.size() && !digits.empty()
               ? std::optional(number)
               : std::nullopt;
}

/// The numbers of the set-aside names of `path` that are taken, with "<path>.damaged" as 1, sorted.
std::vector<std::pair<std::uint64_t, std::string>> SetAsideNames(const std::string& path) {
    const std::string first = Path::FileName(path) + ".damaged";
    std::vector<std::pair<std::uint64_t, std::string>> names;
    std::error_code error;
    for (fs::directory_iterator entry(Path::Folder(path).empty() ? "." : Path::Folder(path), error), end;
         !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename();
        if (!name.starts_with(first)) {
            continue;
        }
        const std::string_view digits = std::string_view(name).substr(first.size());
        std::uint64_t number = 1;
        const auto [stop, failure] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        if (digits.empty() ||
            (failure == std::errc() && stop == digits.data() + digits.size() && number > 1)) {
            names.emplace_back(number, entry->path());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

/// A signal that comes while a call waits interrupts it, which is no failure.
int OpenRetrying(const std::string& path, int flags, mode_t mode = 0) {
    int file = -1;
    do {
        file = open(path.c_str(), flags | O_CLOEXEC, mode);
    } while (file < 0 && errno == EINTR);
    return file;
}

/// Makes a rename, a creation or a deletion in the folder of `path` survive a power cut, with all others
/// made there before. It has happened either way, so a failure here is not reported.
void SyncFolderOf(const std::string& path) {
    const int folder = OpenRetrying(Path::Combine(Path::Folder(path), "."), O_RDONLY | O_DIRECTORY);
    if (folder >= 0) {
        Detail::Sync(folder, Path::Folder(path), Change::FolderSynced);
        close(folder);
    }
}

/// Removes a file without a step that the disk's hooks could fail, and tells them of the change.
bool Unlink(const std::string& path) {
    Detail::TouchDiskHooks(path);
    if (unlink(path.c_str()) != 0) {
        return false;
    }
    Detail::NoteDiskHooks(Change::Deleted, path);
    return true;
}

void RenameOver(const std::string& from, const std::string& to) {
    Detail::TouchDiskHooks(from);
    Detail::TouchDiskHooks(to);
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        ThrowIoFailure("move", from + " to " + to);
    }
    Detail::NoteDiskHooks(Change::Moved, from, to);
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

bool IsDigits(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

/// Whether the name ends in ".<number>-<number><ending>" after a name of its own, and gives that name.
std::optional<std::string_view> WrittenFor(std::string_view name, std::string_view ending) {
    if (!name.ends_with(ending)) {
        return std::nullopt;
    }
    name.remove_suffix(ending.size());
    const std::size_t dash = name.rfind('-'), dot = name.rfind('.', dash);
    if (dash == name.npos || dot == name.npos || dot == 0 ||
        !IsDigits(name.substr(dot + 1, dash - dot - 1)) || !IsDigits(name.substr(dash + 1))) {
        return std::nullopt;
    }
    return name.substr(0, dot);
}

/// A name that only `UnfinishedSibling` gives, or that of an earlier version, whose ending others use too,
/// beside a file that this game stamped.
bool IsUnfinished(const fs::path& path) {
    const std::string name = path.filename();
    if (WrittenFor(name, UNFINISHED_SUFFIX)) {
        return true;
    }
    const std::optional<std::string_view> target = WrittenFor(name, ".part");
    return target && Detail::GetAttribute(path.parent_path() / *target, STAMP, nullptr, 0) > 0;
}

Bytes ReadRegular(int file, const std::string& path, std::size_t largest) {
    struct stat status {};
    if (fstat(file, &status) != 0) {
        ThrowIoFailure("read", path);
    }
    if (!S_ISREG(status.st_mode)) {
        throw IoError(path + " is not a regular file.");
    }
    const auto tooLarge = [&] { return IoError(Format("{0} is larger than {1} bytes.", path, largest)); };
    if (static_cast<std::uintmax_t>(status.st_size) > largest) {
        throw tooLarge();
    }
    // It may grow meanwhile, so one byte more than it holds is asked for, and the limit still holds.
    Bytes bytes(static_cast<std::size_t>(status.st_size) + 1);
    std::size_t count = 0;
    for (;;) {
        if (count == bytes.size()) {
            if (count > largest) {
                throw tooLarge();
            }
            bytes.resize(std::min(largest + 1, count * 2));
        }
        const ssize_t read = ::read(file, bytes.data() + count, bytes.size() - count);
        if (read == 0) {
            break;
        }
        if (read < 0 && errno != EINTR) {
            ThrowIoFailure("read", path);
        }
        count += static_cast<std::size_t>(std::max<ssize_t>(read, 0));
    }
    bytes.resize(count);
    return bytes;
}

}  // namespace

bool Exists(const std::string& path) {
    std::error_code ignored;
    return fs::is_regular_file(path, ignored);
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

Bytes ReadRegularFile(const std::string& path, std::size_t largest) {
    // Not blocking, as opening a pipe would wait for a writer.
    const int file = OpenRetrying(path, O_RDONLY | O_NONBLOCK);
    if (file < 0) {
        ThrowIoFailure("open", path);
    }
    try {
        Bytes bytes = ReadRegular(file, path, largest);
        close(file);
        return bytes;
    } catch (...) {
        close(file);
        throw;
    }
}

std::string ReadText(const std::string& path) {
    return std::string(WithoutByteOrderMark(ByteView(ReadBytes(path)).AsText()));
}

std::string UnfinishedSibling(const std::string& path) {
    // Different for each call and each process, so that two writers never share one.
    static std::atomic<unsigned> serial;
    return Format("{0}.{1}-{2}{3}", path, getpid(), serial++, UNFINISHED_SUFFIX);
}

void WriteAtomically(const std::string& path, ByteView contents) {
    WriteAtomically(path, contents, 0);
}

bool WriteAtomically(const std::string& path, ByteView contents, std::uint64_t generation, bool isAlone) {
    const std::string sibling = UnfinishedSibling(path);
    bool isStamped = generation == 0;
    try {
        FileStream stream(sibling, FileMode::Create);
        stream.Write(contents);
        if (generation > 0) {
            // Set before the sync and the rename, so that the bytes never stand under the name without their
            // stamp, nor lose it to a power cut.
            const std::string stamp = StampOf(generation, contents, path, isAlone);
            isStamped =
                Detail::SetAttribute(sibling, STAMP, stamp) == 0 || (errno != ENOTSUP && errno != EOPNOTSUPP);
        }
        stream.Close();
        MoveOver(sibling, path);
    } catch (...) {
        Unlink(sibling);
        throw;
    }
    return isStamped;
}

std::optional<std::uint64_t> GenerationOf(const std::string& path, ByteView contents, bool* isAlone) {
    const std::string stamp = ReadStamp(path);
    const std::string expected = " " + ToHex(Md5(contents)) + " " + Path::FileName(path);
    const std::size_t space = stamp.find(' ');
    if (space == stamp.npos) {
        return std::nullopt;
    }
    const std::string_view rest = std::string_view(stamp).substr(space);
    const bool isMarked = rest == expected + ALONE_MARK;
    if (rest != expected && !isMarked) {
        return std::nullopt;
    }
    if (isAlone) {
        *isAlone = isMarked;
    }
    return NumberIn(stamp);
}

std::optional<std::uint64_t> StampedNumberOf(const std::string& path) {
    return NumberIn(ReadStamp(path));
}

void DeleteUnfinishedWrites(const std::string& folder) {
    std::error_code error;
    for (fs::recursive_directory_iterator entry(folder, fs::directory_options::skip_permission_denied, error),
         end;
         !error && entry != end; entry.increment(error)) {
        std::error_code ignored;
        if (entry->is_regular_file(ignored) && IsUnfinished(entry->path())) {
            Unlink(entry->path());
        }
    }
}

void Move(const std::string& from, const std::string& to) {
    Detail::PassDiskHooks(Step::Rename, from + " to " + to);
    Detail::TouchDiskHooks(from);
    Detail::TouchDiskHooks(to);
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        Detail::NoteDiskHooks(Change::Moved, from, to);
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
    std::vector<std::pair<std::uint64_t, std::string>> names = SetAsideNames(path);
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
    const std::vector<std::pair<std::uint64_t, std::string>> names = SetAsideNames(path);
    // Folders and links count as taken too, so the name given is always free.
    const std::string first = path + ".damaged";
    if (names.empty()) {
        return first;
    }
    // Above the largest number there is none, so the highest free one below it is taken: never a wrap to a
    // name that sorts first, nor a name that is taken.
    std::uint64_t number = names.back().first;
    if (number < std::numeric_limits<std::uint64_t>::max()) {
        return first + std::to_string(number + 1);
    }
    for (auto taken = names.rbegin(); taken != names.rend() && taken->first >= number; ++taken) {
        number -= taken->first == number ? 1 : 0;
    }
    return number > 1 ? first + std::to_string(number) : first;
}

void MoveOver(const std::string& from, const std::string& to) {
    Detail::PassDiskHooks(Step::Rename, from + " to " + to);
    RenameOver(from, to);
}

void Copy(const std::string& from, const std::string& to) {
    WriteAtomically(to, ReadBytes(from));
}

void Delete(const std::string& path) {
    Detail::PassDiskHooks(Step::Delete, path);
    if (!Unlink(path) && errno != ENOENT) {
        ThrowIoFailure("delete", path);
    }
}

void CreateFolder(const std::string& path) {
    std::vector<std::string> missing;
    for (std::string folder = fs::path(path).lexically_normal().string();
         !folder.empty() && !FolderExists(folder); folder = Path::Folder(folder)) {
        while (folder.size() > 1 && folder.ends_with('/')) {
            folder.pop_back();
        }
        missing.push_back(folder);
    }
    // Each new folder is synced into the one above it, or a power cut could take it with all it holds.
    for (auto folder = missing.rbegin(); folder != missing.rend(); ++folder) {
        Detail::TouchDiskHooks(*folder);
        if (mkdir(folder->c_str(), 0777) != 0) {
            const int error = errno;
            if (error != EEXIST || !FolderExists(*folder)) {
                ThrowIoFailure("create", path, error == EEXIST ? ENOTDIR : error);
            }
            continue;
        }
        Detail::NoteDiskHooks(Change::FolderCreated, *folder);
        SyncFolderOf(*folder);
    }
}

void DeleteFolder(const std::string& path) {
    std::error_code error;
    fs::remove_all(path, error);
    Detail::NoteDiskHooks(Change::FolderDeleted, path);
    Check(error, "delete", path);
}

std::uint64_t SyncCount() {
    return Detail::syncCount.load(std::memory_order_relaxed);
}

std::uint64_t SyncCountOfThisThread() {
    return Detail::syncCountOfThread;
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

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/bytes.h"

/// Paths as text, with "/" between the names.
namespace Base::Path {

/// An absolute `name` replaces the folder.
std::string Combine(std::string_view folder, std::string_view name);
/// Everything before the last name; empty when there is only that.
std::string Folder(std::string_view path);
std::string FileName(std::string_view path);
/// The file name without its extension.
std::string Stem(std::string_view path);
/// With its dot; empty when there is none.
std::string Extension(std::string_view path);
/// Whether the text is one name, which cannot lead out of the folder that it is combined with.
bool IsPlainName(std::string_view name);

}  // namespace Base::Path

/// A failure is an `IoError` that names the path and the reason; a `FileNotFoundError` when it is missing.
namespace Base::Files {

/// Whether a regular file, or a link to one, has this name: false for a folder, a pipe, a socket or a device,
/// which no file operation here waits for or takes for a file.
bool Exists(const std::string& path);
/// Whether anything has this name: a file, a folder or another kind.
bool IsTaken(const std::string& path);
bool FolderExists(const std::string& path);
std::int64_t Size(const std::string& path);

Bytes ReadBytes(const std::string& path);
/// For a file that anybody may have named: a folder, a pipe, a device or a file larger than `largest` bytes
/// is an `IoError` before a byte is read, and nothing waits for a writer.
Bytes ReadRegularFile(const std::string& path, std::size_t largest);
/// Without a leading byte-order mark. A reader that takes one itself, as every JSON reader does, is given
/// `TextOf(ReadBytes(path))` instead, or a file with two would pass.
std::string ReadText(const std::string& path);

/// The one way to save: writes a sibling, syncs it to the disk and renames it over `path`, so that after
/// any failure the old file is whole. Takes text or bytes. The folder must exist.
void WriteAtomically(const std::string& path, ByteView contents);
/// The same, and the file's bytes are stamped with a save's number and the file's own name, outside them, in
/// the file's extended attributes, so the format stays as it is. False when the file system keeps none, and
/// the file is then written unstamped. `isAlone` marks a save that was made while the copy kept beside it
/// could not be read, and so holds nothing of it.
bool WriteAtomically(const std::string& path, ByteView contents, std::uint64_t generation,
                     bool isAlone = false);
/// The number that the last stamped write gave the file, if it still holds exactly the bytes written then and
/// under the name it was written for: a copy made or rewritten by anything else, such as a restore, and a
/// copy moved to another name, as older versions keep their backup, have none. With a number, `isAlone` is
/// set to whether the save was marked as made alone.
std::optional<std::uint64_t> GenerationOf(const std::string& path, ByteView contents,
                                          bool* isAlone = nullptr);
/// The number of whatever stamp the file carries, whether or not it still fits: a new save is numbered above
/// it. Needs no read of the bytes.
std::optional<std::uint64_t> StampedNumberOf(const std::string& path);

/// A new name beside `path`, for a file that is to replace it once whole: "<path>.<process>-<n>.mosaro.part".
/// No other call, in this process or another, gives the same one.
std::string UnfinishedSibling(const std::string& path);
/// Removes the unfinished siblings that killed writers left in a folder and in the folders inside it, and
/// nothing else: names that `UnfinishedSibling` gives, and "<file>.<number>-<number>.part", which earlier
/// versions gave, only beside a file that this game stamped, as others make names of that form too. Nobody
/// may be writing there.
void DeleteUnfinishedWrites(const std::string& folder);

/// Moves a damaged file, or a folder in a file's place, out of the way, to `SetAsideName(path)`, so that
/// nothing writes over its bytes, and deletes the set-aside files of `path` but the `KEPT_ASIDE` newest.
/// Gives the new path.
std::string SetAside(const std::string& path);
/// "<path>.damaged" or, when any is taken, "<path>.damagedN" for the N after the highest taken, counting
/// "<path>.damaged" as 1, so that the newest always has the highest number.
std::string SetAsideName(const std::string& path);
inline constexpr int KEPT_ASIDE = 3;

/// Fails when `to` exists.
void Move(const std::string& from, const std::string& to);
/// Replaces `to` in one step.
void MoveOver(const std::string& from, const std::string& to);
/// Replaces `to` in one step.
void Copy(const std::string& from, const std::string& to);
/// A missing file is fine.
void Delete(const std::string& path);

/// With the folders above it, each synced into the one above it; an existing one is fine.
void CreateFolder(const std::string& path);
/// With all that it holds; a missing one is fine.
void DeleteFolder(const std::string& path);
/// A new, empty folder among the system's temporary files.
std::string CreateTemporaryFolder();

/// How many times this process has synced a file or a folder to the disk: each costs milliseconds on a
/// laptop's disk.
std::uint64_t SyncCount();
/// Those that the calling thread made.
std::uint64_t SyncCountOfThisThread();

enum class Depth { Top, All };

/// Paths that begin with `folder`, sorted; none for a missing folder.
std::vector<std::string> List(const std::string& folder, Depth depth = Depth::Top);
std::vector<std::string> ListFolders(const std::string& folder, Depth depth = Depth::Top);

}  // namespace Base::Files

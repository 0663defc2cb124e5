#pragma once

#include <cstdint>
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

/// False for a folder.
bool Exists(const std::string& path);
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

/// A new name beside `path`, for a file that is to replace it once whole. No other call, in this process or
/// another, gives the same one.
std::string UnfinishedSibling(const std::string& path);
/// Removes the unfinished siblings that a killed writer left in a folder. Nobody may be writing there.
void DeleteUnfinishedWrites(const std::string& folder);

/// Moves a damaged file out of the way, to `SetAsideName(path)`, so that nothing writes over its bytes. Gives
/// the new path.
std::string SetAside(const std::string& path);
/// "<path>.damaged" or, when that is taken, a free "<path>.damagedN" from 2 on: the next one, unless some of
/// them have been deleted.
std::string SetAsideName(const std::string& path);

/// Fails when `to` exists.
void Move(const std::string& from, const std::string& to);
/// Replaces `to` in one step.
void MoveOver(const std::string& from, const std::string& to);
/// Replaces `to` in one step.
void Copy(const std::string& from, const std::string& to);
/// A missing file is fine.
void Delete(const std::string& path);

/// With the folders above it; an existing one is fine.
void CreateFolder(const std::string& path);
/// With all that it holds; a missing one is fine.
void DeleteFolder(const std::string& path);
/// A new, empty folder among the system's temporary files.
std::string CreateTemporaryFolder();

enum class Depth { Top, All };

/// Paths that begin with `folder`, sorted; none for a missing folder.
std::vector<std::string> List(const std::string& folder, Depth depth = Depth::Top);
std::vector<std::string> ListFolders(const std::string& folder, Depth depth = Depth::Top);

}  // namespace Base::Files

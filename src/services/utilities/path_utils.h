#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace PathUtils {

constexpr std::string_view CSV_EXTENSION = "csv";
constexpr std::string_view PNG_EXTENSION = "png";
constexpr std::string_view CAF_EXTENSION = "caf";
constexpr char CHAR_DOT = '.';
constexpr std::string_view WWW_FILE_PREFIX = "file://";
constexpr std::string_view WWW_JAR_PREFIX = "jar:";
constexpr std::string_view FORMAT_PATH_ADDITION = "{0}{1}";
constexpr std::string_view FORMAT_PATH_EXTENSION = "{0}.{1}";
constexpr std::string_view FORMAT_PATH_BASHSHELL = "\"{0}\"";
constexpr std::string_view PATH_SEPARATORS = "/\\";

enum class PathPatternType { File = 1, Directory = 2 };

/// The streaming folder.
std::string GetDataRoot();
std::string GetStreamingAssetsFile(std::string_view fileName, std::string_view extension = {});
std::string GetStreamingAssetsCsv(std::string_view fileName);
std::string GetStreamingAssetsPng(std::string_view fileName);
std::string GetStreamingAssetsCaf(std::string_view fileName);

/// An absolute component replaces the path.
std::string AppendPathComponent(std::string_view str, std::string_view pathComponent);
std::string AppendPathExtension(std::string_view str, std::string_view pathExtension);

/// These two put the prefix in front, unless the text holds it anywhere.
std::string AppendWwwFilePrefix(std::string_view str);
std::string AppendWwwJarPrefix(std::string_view str);

/// What comes before the last dot, or the last slash, not counting one at either end. Empty when there is
/// none.
std::string RemovePathExtension(std::string_view str);
std::string RemoveLastPathComponent(std::string_view str);

/// In double quotes. Nothing is escaped, so it is no protection against a hostile path.
std::string ShellString(std::string_view str);
/// With single slashes between the names, and none at the ends.
std::string ValidatePathSeparators(std::string_view s);

/// The files at any depth whose names fit a mask with "*" and "?".
std::vector<std::string> FindFiles(const std::string& folder, const std::string& mask);

/// For development: the first file or folder among the assets whose path ends in the pattern, or empty.
std::string FindPathByPattern(std::string_view pathPattern, PathPatternType pathPatternType);
/// Whether the folder's path ends in exactly these names.
bool IsDirectoryInDirectoriesPattern(std::string_view directory, std::string_view directoriesPattern);

}  // namespace PathUtils

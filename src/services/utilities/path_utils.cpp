/*
 * Builds and trims path strings, and searches the asset folder for a path that ends in a pattern.
 * FindPathByPattern brings the pattern into a uniform shape with ValidatePathSeparators, and
 * FindMatches then lists everything below the root and drops what does not fit. The folder test,
 * IsDirectoryInDirectoriesPattern, relies on that shape. The helpers for streaming assets chain
 * the data root, a component and an optional extension.
 */
#include "services/utilities/path_utils.h"

#include <fnmatch.h>

#include "base/files.h"
#include "base/text.h"
#include "engine/core/application.h"
#include "services/custom_debug.h"

namespace PathUtils {

namespace {

constexpr char SEPARATOR = '/';

std::string WithPrefix(std::string_view prefix, std::string_view text) {
    return Base::Contains(text, prefix) ? std::string(text)
                                        : Base::Format(FORMAT_PATH_ADDITION, prefix, text);
}

std::string BeforeLast(char mark, std::string_view text) {
    // The search starts at the last character but one, so a closing mark is passed over: "a/b/"
    // gives "a". The size test keeps the unsigned subtraction from wrapping round for an empty
    // text.
    const std::size_t position = text.size() > 1 ? text.rfind(mark, text.size() - 2) : std::string_view::npos;
    return position == std::string_view::npos ? std::string() : std::string(text.substr(0, position));
}

std::vector<std::string> FindMatches(const std::string& pattern, PathPatternType type) {
    const std::string root = Engine::Application::AssetFolder();
    std::vector<std::string> paths;
    if (type == PathPatternType::Directory) {
        paths = Base::Files::ListFolders(root, Base::Files::Depth::All);
        std::erase_if(paths,
                      [&](const auto& path) { return !IsDirectoryInDirectoriesPattern(path, pattern); });
    } else if (type == PathPatternType::File) {
        paths = FindFiles(root, Base::Path::FileName(pattern));
        std::erase_if(paths, [&](const auto& path) {
            return !IsDirectoryInDirectoriesPattern(Base::Path::Folder(path), Base::Path::Folder(pattern));
        });
    } else {
        CustomDebug::LogWarning("Unknown path pattern type!");
    }
    return paths;
}

}  // namespace

std::string GetDataRoot() {
    return Engine::Application::StreamingFolder();
}

std::string GetStreamingAssetsFile(std::string_view fileName, std::string_view extension) {
    const std::string path = AppendPathComponent(GetDataRoot(), fileName);
    // Without this test an empty extension would leave a dot at the end.
    return extension.empty() ? path : AppendPathExtension(path, extension);
}

std::string GetStreamingAssetsCsv(std::string_view fileName) {
    return GetStreamingAssetsFile(fileName, CSV_EXTENSION);
}

std::string GetStreamingAssetsPng(std::string_view fileName) {
    return GetStreamingAssetsFile(fileName, PNG_EXTENSION);
}

std::string GetStreamingAssetsCaf(std::string_view fileName) {
    return GetStreamingAssetsFile(fileName, CAF_EXTENSION);
}

std::string AppendPathComponent(std::string_view str, std::string_view pathComponent) {
    return Base::Path::Combine(str, pathComponent);
}

std::string AppendPathExtension(std::string_view str, std::string_view pathExtension) {
    return Base::Format(FORMAT_PATH_EXTENSION, str, pathExtension);
}

std::string AppendWwwFilePrefix(std::string_view str) {
    return WithPrefix(WWW_FILE_PREFIX, str);
}

std::string AppendWwwJarPrefix(std::string_view str) {
    return WithPrefix(WWW_JAR_PREFIX, str);
}

std::string RemovePathExtension(std::string_view str) {
    return BeforeLast(CHAR_DOT, str);
}

std::string RemoveLastPathComponent(std::string_view str) {
    return BeforeLast(SEPARATOR, str);
}

std::string ShellString(std::string_view str) {
    return Base::Format(FORMAT_PATH_BASHSHELL, str);
}

std::string ValidatePathSeparators(std::string_view s) {
    // Dropping the empty pieces merges repeated separators and also removes a leading one, so an
    // absolute path loses its root: "/a//b\" becomes "a/b". The result is for comparing names. The
    // separator is passed with its length because a single char has no terminator.
    return Base::Join(Base::SplitAny(s, PATH_SEPARATORS, Base::EmptyPieces::Drop), {&SEPARATOR, 1});
}

std::vector<std::string> FindFiles(const std::string& folder, const std::string& mask) {
    std::vector<std::string> files = Base::Files::List(folder, Base::Files::Depth::All);
    std::erase_if(files, [&](const std::string& file) {
        // fnmatch returns 0 for a match, so the files that do not fit are erased. With flags 0,
        // square brackets and backslashes in a mask are special too.
        return fnmatch(mask.c_str(), Base::Path::FileName(file).c_str(), 0) != 0;
    });
    return files;
}

std::string FindPathByPattern(std::string_view pathPattern, PathPatternType pathPatternType) {
    const std::string pattern = ValidatePathSeparators(pathPattern);
    // Also catches a pattern made of separators alone. An empty pattern fits every folder, so
    // going on would return an arbitrary one.
    if (pattern.empty()) {
        return {};
    }
    const std::vector<std::string> matches = FindMatches(pattern, pathPatternType);
    // Several matches are only warned about; the first in listing order is returned.
    if (matches.size() > 1) {
        CustomDebug::LogWarning("Found multiple paths with pattern: " + pattern +
                                ". It may leads to inconsistent results!");
    }
    return matches.empty() ? std::string() : matches.front();
}

bool IsDirectoryInDirectoriesPattern(std::string_view directory, std::string_view directoriesPattern) {
    // The separator put before both sides makes whole names match: "Assets/MyTexts" does not end
    // in "/Texts", while "Assets/Texts" does. Only the directory is normalised here, so a pattern
    // with a closing slash never matches unless it is empty.
    return directoriesPattern.empty() || (SEPARATOR + ValidatePathSeparators(directory))
                                             .ends_with(SEPARATOR + std::string(directoriesPattern));
}

}  // namespace PathUtils

/*
 * Reads versions of two to four dotted numbers and writes them back; Parse relies on TryParse and
 * throws where that gives nothing.
 */
#include "base/version.h"

#include "base/errors.h"
#include "base/text.h"

namespace Base {

std::optional<Version> Version::TryParse(std::string_view text) {
    int numbers[] = {-1, -1, -1, -1};
    const std::vector<std::string> pieces = Split(text, '.');
    if (pieces.size() < 2 || pieces.size() > std::size(numbers)) {
        return std::nullopt;
    }
    for (std::size_t index = 0; index < pieces.size(); ++index) {
        // Negative numbers are refused like text that is no number, since -1 marks an absent one.
        numbers[index] = Base::TryParse<int>(pieces[index]).value_or(-1);
        if (numbers[index] < 0) {
            return std::nullopt;
        }
    }
    return Version(numbers[0], numbers[1], numbers[2], numbers[3]);
}

Version Version::Parse(std::string_view text) {
    if (const auto version = TryParse(text)) {
        return *version;
    }
    throw FormatError(Format("\"{0}\" is not a version.", text));
}

std::string Version::ToString() const {
    // The pattern drops only absent numbers, so 1.2.0 keeps its zero.
    const char* pattern = _build < 0 ? "{0}.{1}" : _revision < 0 ? "{0}.{1}.{2}" : "{0}.{1}.{2}.{3}";
    return Format(pattern, _major, _minor, _build, _revision);
}

}  // namespace Base

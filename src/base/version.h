/*
 * Holds a version as four numbers that can be read from text, compared and written back.
 */
#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace Base {

/// "major.minor[.build[.revision]]". An absent number is -1, so 1.2 comes before 1.2.0.
class Version {
public:
    Version() = default;
    // Takes the numbers unchecked. A revision needs a build, as ToString stops at the first absent
    // number.
    Version(int major, int minor, int build = -1, int revision = -1)
        : _major(major), _minor(minor), _build(build), _revision(revision) {}

    static std::optional<Version> TryParse(std::string_view text);
    /// Throws `FormatError`.
    static Version Parse(std::string_view text);

    int Major() const { return _major; }
    int Minor() const { return _minor; }
    int Build() const { return _build; }
    int Revision() const { return _revision; }

    std::string ToString() const;
    // Compares the fields in the order of their declaration, so that order must stay; 1.10 comes
    // after 1.9.
    auto operator<=>(const Version&) const = default;

private:
    int _major = 0;
    int _minor = 0;
    int _build = -1;
    int _revision = -1;
};

}  // namespace Base

#pragma once

#include <compare>
#include <string>
#include <string_view>
#include <vector>

#include "base/object.h"

namespace Modules::Quorin {

/// A version of any number of non-negative parts. Each part keeps its text as written, so 1.02 comes before
/// 1.2; and 1.2 comes before 1.2.0.
class ExtendedVersion final : public Base::Object {
public:
    static constexpr char VersionSeparator = '.';

    /// Both throw an argument error for no parts, and for a part that is negative or no number.
    explicit ExtendedVersion(std::vector<int> versionNumbers);
    explicit ExtendedVersion(std::string_view version);

    const std::string& StringRepresentation() const { return _text; }
    std::string ToString() const { return _text; }

    /// Made from the values, so the clone of 1.02 is 1.2.
    ExtendedVersion Clone() const { return ExtendedVersion(_values); }

    /// -1, 0 or 1.
    int CompareTo(const ExtendedVersion& other) const;
    /// Null comes before every version; an object of another class is an argument error.
    int CompareTo(const Base::Object* other) const;
    bool Equals(const ExtendedVersion& other) const { return _texts == other._texts; }
    bool Equals(const Base::Object* other) const;
    std::size_t GetHashCode() const;

    bool operator==(const ExtendedVersion& other) const { return Equals(other); }
    std::strong_ordering operator<=>(const ExtendedVersion& other) const;

private:
    std::vector<int> _values;
    std::vector<std::string> _texts;
    std::string _text;
};

}  // namespace Modules::Quorin

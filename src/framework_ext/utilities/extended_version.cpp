#include "framework_ext/utilities/extended_version.h"

#include <tuple>

#include "base/errors.h"
#include "base/text.h"

namespace Modules::Quorin {

namespace {

void RequireNonNegative(int value, const std::string& text, const char* parameter) {
    if (value < 0) {
        throw Base::ArgumentOutOfRangeError(
            parameter, Base::Format("Negative version numbers like {0} are not allowed!", text));
    }
}

}  // namespace

ExtendedVersion::ExtendedVersion(std::vector<int> versionNumbers) : _values(std::move(versionNumbers)) {
    if (_values.empty()) {
        throw Base::ArgumentError("At least one version number must be specified!");
    }
    for (const int value : _values) {
        _texts.push_back(Base::NumberText(value));
        RequireNonNegative(value, _texts.back(), "versionNumbers");
    }
    _text = Base::Join(_texts, {&VersionSeparator, 1});
}

ExtendedVersion::ExtendedVersion(std::string_view version)
    : _texts(Base::Split(version, VersionSeparator)), _text(version) {
    if (Base::IsBlank(version)) {
        throw Base::ArgumentError("Empty version string is not allowed!");
    }
    for (const std::string& text : _texts) {
        const std::optional<int> value = Base::TryParse<int>(text);
        if (!value) {
            throw Base::ArgumentError("Can't parse version " + text + "!");
        }
        RequireNonNegative(*value, text, "subversion");
        _values.push_back(*value);
    }
}

int ExtendedVersion::CompareTo(const ExtendedVersion& other) const {
    const std::strong_ordering order = *this <=> other;
    return (order > 0) - (order < 0);
}

int ExtendedVersion::CompareTo(const Base::Object* other) const {
    if (!other) {
        return 1;
    }
    const auto* version = dynamic_cast<const ExtendedVersion*>(other);
    if (!version) {
        throw Base::ArgumentError("Argument must be Modules.Quorin.ExtendedVersion instance!");
    }
    return CompareTo(*version);
}

bool ExtendedVersion::Equals(const Base::Object* other) const {
    const auto* version = dynamic_cast<const ExtendedVersion*>(other);
    return version && Equals(*version);
}

std::size_t ExtendedVersion::GetHashCode() const {
    std::size_t sum = 0;
    for (const std::string& text : _texts) {
        sum += std::hash<std::string>()(text);
    }
    return sum;
}

std::strong_ordering ExtendedVersion::operator<=>(const ExtendedVersion& other) const {
    for (std::size_t i = 0; i < _values.size() && i < other._values.size(); ++i) {
        const auto order = std::tie(_values[i], _texts[i]) <=> std::tie(other._values[i], other._texts[i]);
        if (order != 0) {
            return order;
        }
    }
    return _values.size() <=> other._values.size();
}

}  // namespace Modules::Quorin

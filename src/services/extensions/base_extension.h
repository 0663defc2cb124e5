#pragma once

#include <algorithm>
#include <string_view>
#include <vector>

#include "base/type.h"
#include "base/version.h"

namespace BaseExtension {

/// From two to four numbers with dots between them; throws `Base::FormatError`.
inline Base::Version ToVersion(std::string_view text) {
    return Base::Version::Parse(text);
}

/// The values of a registered enumeration, ascending.
template <class Enum>
std::vector<Enum> GetEnumValues() {
    std::vector<Enum> values;
    for (const Base::EnumMember& member : Base::TypeOf<Enum>().EnumMembers()) {
        values.push_back(static_cast<Enum>(member.value));
    }
    std::sort(values.begin(), values.end());
    return values;
}

}  // namespace BaseExtension

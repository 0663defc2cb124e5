#pragma once

#include "base/text.h"
#include "base/type.h"

namespace Modules::General {

/// The registered type of a full name, ignoring a ", library" after it; null when there is none.
inline const Base::Type* FindTypeByQualifiedName(std::string_view name) {
    return Base::Type::Find(Base::Trim(name.substr(0, name.find(','))));
}

}  // namespace Modules::General

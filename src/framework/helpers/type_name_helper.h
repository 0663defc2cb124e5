#pragma once

#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "base/object.h"

namespace Modules::Quorin {

/// The parts of a type's name.
struct TypeName {
    /// By its registered name if it has one, else as the compiler spells it. A `std::vector` counts as an
    /// array, and a class as nested if what encloses it is a template or is registered.
    static TypeName Of(std::type_index type);

    std::string name;
    std::string namespaceName;
    std::shared_ptr<const TypeName> enclosing;
    /// Its own, without those of the enclosing type.
    std::vector<TypeName> genericArguments;
    bool isGenericParameter = false;

    /// Set for an array, which has no other parts.
    std::shared_ptr<const TypeName> element;
    int rank = 1;
};

/// Readable names for messages: "Ns.Outer<int>+Inner<string>", "int[][,]".
namespace TypeNameHelper {

std::string GetTypeDisplayName(const TypeName& type, bool fullName = true,
                               bool includeGenericParameterNames = false);
std::string GetTypeDisplayName(std::type_index type, bool fullName = true);

/// Of the object's run-time type; nothing for null.
std::optional<std::string> GetTypeDisplayName(const Base::Object* object, bool fullName = true);

template <class T>
std::string GetTypeDisplayName() {
    return GetTypeDisplayName(typeid(T));
}

}  // namespace TypeNameHelper

}  // namespace Modules::Quorin

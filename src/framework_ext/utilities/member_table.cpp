#include "framework_ext/utilities/member_table.h"

#include <map>

#include "base/statics.h"

namespace Modules::Quorin::Reflection {

namespace {

Base::Static<std::map<std::type_index, MemberTable>> tables;

}  // namespace

MemberTable& MemberTable::Of(const Base::Type& type) {
    return (*tables)[type.Index()];
}

MethodInfo& MemberTable::Add(std::string name, BindingFlags flags, std::vector<std::string> parameters,
                             const std::vector<const Base::Type*>& types) {
    MethodInfo& method = _methods.emplace_back(MethodInfo{std::move(name), flags});
    parameters.resize(types.size());
    for (std::size_t i = 0; i < types.size(); ++i) {
        method.parameters.push_back({std::move(parameters[i]), types[i]});
    }
    return method;
}

}  // namespace Modules::Quorin::Reflection

#include "framework/ioc/service_type.h"

#include "base/type.h"
#include "framework/helpers/type_name_helper.h"

namespace Modules::Quorin::Ioc {

ServiceType ServiceType::ListOf(ServiceType element) {
    element._isList = true;
    return element;
}

ServiceType ServiceType::ElementType() const {
    ServiceType element = *this;
    element._isList = false;
    return element;
}

std::string ServiceType::DisplayName() const {
    return TypeNameHelper::GetTypeDisplayName(_type) + (_isList ? "[]" : "");
}

std::vector<ConstructorInfo> ServiceType::Constructors() const {
    if (_isList) {
        return {};
    }
    if (_traits) {
        return _traits->constructors();
    }
    const Base::Type& described = Base::Type::Of(_type);
    if (!described.CanCreate() || !described.IsObject()) {
        return {};
    }
    return {{{}, [&described](std::span<const ServicePointer>) { return described.CreateSharedObject(); }}};
}

bool ServiceType::IsInstantiable() const {
    return !_traits || _traits->isConcreteClass;
}

bool ServiceType::IsInstance(const Base::Object& object) const {
    return !_traits || _isList || _traits->isInstance(object);
}

bool ServiceType::IsAssignableFrom(const ServiceType& other) const {
    return !_traits || _isList || !other._traits || _traits->catchesPointer(other._traits->throwPointer);
}

}  // namespace Modules::Quorin::Ioc

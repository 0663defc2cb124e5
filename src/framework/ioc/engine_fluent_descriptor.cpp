#include "framework/ioc/engine_fluent_descriptor.h"

#include "base/errors.h"
#include "base/type.h"

namespace Modules::Quorin::Ioc {

ServicePointer Detail::CopyAsset(const Engine::Asset& original) {
    const Base::Type& type = Base::Type::Of(original);
    const auto copy = std::dynamic_pointer_cast<Engine::Asset>(type.CreateSharedObject());
    for (const Base::Field& field : type.Fields()) {
        field.Copy(type.Cast(&original), type.Cast(copy.get()));
    }
    copy->SetName(original.Name());
    copy->HandleLoad();
    return copy;
}

void Detail::ThrowMissingResource(const std::string& path) {
    throw Base::FileNotFoundError("There is no resource \"" + path + "\" to make the service from.");
}

}  // namespace Modules::Quorin::Ioc

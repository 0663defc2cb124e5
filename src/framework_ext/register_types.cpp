#include "framework_ext/register_types.h"

#include "base/type_builder.h"
#include "framework/register_types.h"
#include "framework_ext/host/common_app_host.h"

namespace Libraries::FrameworkExt {

void RegisterTypes() {
    Framework::RegisterTypes();
    Base::RegisterType<Modules::Quorin::CommonAppHostBehaviour>("Modules.Quorin.CommonAppHostBehaviour");
}

}  // namespace Libraries::FrameworkExt

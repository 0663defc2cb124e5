#include "partner_sdk/register_types.h"

#include "base/type_builder.h"
#include "engine/register_types.h"
#include "partner_sdk/vantor_sdk_util.h"

void Libraries::PartnerSdk::RegisterTypes() {
    Libraries::Engine::RegisterTypes();
    Base::RegisterType<VantorCloudLogSettings>("VantorCloudLogSettings");
}

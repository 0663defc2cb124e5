#include "partner_sdk/register_types.h"

#include "base/type_builder.h"
#include "engine/register_types.h"
#include "partner_sdk/vantor_sdk_util.h"
#include "partner_sdk/vnsdk_demo.h"

void Libraries::PartnerSdk::RegisterTypes() {
    Libraries::Engine::RegisterTypes();
    Base::RegisterType<VantorCloudLogSettings>("VantorCloudLogSettings");
    Base::RegisterType<VNSDKDemo>("VNSDKDemo");
}

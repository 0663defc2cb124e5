/*
 * Builds the partner components on first use and ties their preparation to the login. `Instance`
 * initialises the bridge, then `Init` obtains the components and registers `InitSuccess` with the
 * login component. Each login success then comes back through that listener and calls `InitData`
 * on the other three.
 */
#include "partner_sdk/vantor_plugin.h"

#include <array>

#include "partner_sdk/ads/vantor_sdk_ad.h"
#include "partner_sdk/analytics/vantor_sdk_event.h"
#include "partner_sdk/bridge/vnsdk.h"
#include "partner_sdk/vantor_sdk_init.h"
#include "partner_sdk/vantor_sdk_util.h"

namespace {

using Behaviours = std::array<Engine::Ref<VantorBehaviour>, 3>;

Base::Static<VantorPlugin> _instance;

template <class T>
void FillIfAbsent(Engine::Ref<T>& component) {
    if (!component) {
        component = T::Instance();
    }
}

}  // namespace

VantorPlugin& VantorPlugin::Instance() {
    if (!_instance.Exists()) {
        VNSDK::Instance().Init();
        _instance->Init();
    }
    return *_instance;
}

void VantorPlugin::Init() {
    FillIfAbsent(VantorSDKAD);
    FillIfAbsent(VantorSDKUtil);
    FillIfAbsent(VantorSDKEvent);
    // A login component that is already held means that the listener and the parents are set. A
    // repeated `Init`, such as the one in `VNSDKDemo`, therefore only fills gaps.
    if (VantorSDKInit) {
        return;
    }
    FillIfAbsent(VantorSDKInit);
    VantorSDKInit->SetInitSuccessListener({this, &VantorPlugin::InitSuccess});
    for (const auto& component : Behaviours{VantorSDKUtil, VantorSDKAD, VantorSDKEvent}) {
        component->GetTransform().SetParent(VantorSDKInit->GetTransform());
    }
}

void VantorPlugin::InitSuccess() {
    // The events come last: they need the configuration that the utilities read.
    for (const auto& component : Behaviours{VantorSDKAD, VantorSDKUtil, VantorSDKEvent}) {
        if (component) {
            component->InitData();
        }
    }
}

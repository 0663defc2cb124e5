#pragma once

#include "engine/scene/ref.h"

class VantorSDKAD;
class VantorSDKEvent;
class VantorSDKInit;
class VantorSDKUtil;

/// The publishing partner's plug-in: login, configuration, analytics and ad scheduling. Main thread only.
class VantorPlugin {
public:
    /// The first call binds the bridge and starts the plug-in.
    static VantorPlugin& Instance();

    /// Creates whichever components are missing.
    void Init();
    /// Lets the components prepare; runs on every login success.
    void InitSuccess();

    Engine::Ref<::VantorSDKInit> VantorSDKInit;
    Engine::Ref<::VantorSDKAD> VantorSDKAD;
    Engine::Ref<::VantorSDKUtil> VantorSDKUtil;
    Engine::Ref<::VantorSDKEvent> VantorSDKEvent;
};

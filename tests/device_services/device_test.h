#pragma once

#include <gmock/gmock.h>

#include "base/date_time.h"
#include "device_services/register_types.h"
#include "engine/core/application.h"
#include "engine/core/time.h"
#include "support/engine_test.h"

namespace Testing {

/// A debug build, so that the modules' diagnostics reach the log.
class DeviceTest : public EngineTest {
protected:
    using Texts = std::vector<std::string>;

    DeviceTest() {
        Libraries::DeviceServices::RegisterTypes();
        options.isDebugBuild = true;
        RestartEngine();
    }

    static void SetLocalTime(Base::DateTime now) { Engine::Time::SetWallClock(now.ToUniversalTime()); }
};

}  // namespace Testing

#pragma once

#include <gmock/gmock.h>

#include "services/register_types.h"
#include "support/engine_test.h"

namespace Testing {

/// A debug build, so that the modules' diagnostics reach the log.
class ServicesTest : public EngineTest {
protected:
    ServicesTest() {
        Libraries::Services::RegisterTypes();
        options.isDebugBuild = true;
        RestartEngine();
    }

    using Texts = std::vector<std::string>;
};

}  // namespace Testing

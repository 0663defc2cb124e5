#pragma once

#include "engine/core/runtime.h"

// What `Runtime` shares with the rest of engine/core, and nobody else.
namespace Engine::Detail {

struct RunState {
    RuntimeOptions options;
    bool isQuitRequested = false;
};

RunState& CurrentRun();

void AdvanceClocks(double realSeconds);

}  // namespace Engine::Detail

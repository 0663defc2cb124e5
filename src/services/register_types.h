#pragma once

namespace Libraries::Services {

void RegisterTypes();

/// Once a run, before the first scene.
void StartUp();

}  // namespace Libraries::Services

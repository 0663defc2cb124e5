#pragma once

namespace Libraries::Game {

/// For the whole process; includes the layers below, and is harmless to call again.
void RegisterTypes();

/// Once a run, before the first scene.
void StartUp();

}  // namespace Libraries::Game

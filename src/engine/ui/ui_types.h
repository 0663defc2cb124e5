#pragma once

namespace Engine {

/// The components of engine/ui and engine/input.
void RegisterUiTypes();

}  // namespace Engine

#pragma once

namespace Libraries::Engine {

/// Makes the engine's components and kinds of asset file known. For the whole process; harmless to repeat.
void RegisterTypes();

}  // namespace Libraries::Engine

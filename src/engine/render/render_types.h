#pragma once

namespace Engine {

/// The components, assets and file kinds of drawing, fonts and effects.
void RegisterRenderTypes();

}  // namespace Engine

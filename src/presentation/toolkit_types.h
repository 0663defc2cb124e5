#pragma once

namespace Presentation {

/// Scrolling, effects, layout cells, setters, atlases, component tweens and the bitmap text.
void RegisterToolkitTypes();

}  // namespace Presentation

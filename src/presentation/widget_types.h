#pragma once

namespace Presentation {

/// Registers the labels, the controls, the sprite toolkit and the older services that they lean on.
void RegisterWidgetTypes();

}  // namespace Presentation

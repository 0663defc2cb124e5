#pragma once

namespace Kelvary {

/// The gallery, and what it opens or is built from: the shop, the settings, the small dialogs and widgets.
void RegisterGalleryTypes();

}  // namespace Kelvary

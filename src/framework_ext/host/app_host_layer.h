#pragma once

namespace Modules::Quorin {

/// Plug-ins and lifecycle handlers of a higher layer start before those of a lower one, and stop after them.
enum class AppHostLayer {
    Application = 0,
    PreApplication = 10,
    PostInternal = 90,
    Internal = 100,
    Default = Application,
};

}  // namespace Modules::Quorin

#pragma once

namespace Modules::General::Utilities {

/// Holds nothing and does nothing: the general utilities are the free functions and classes beside it.
class Utilities {
public:
    Utilities() = default;
};

}  // namespace Modules::General::Utilities

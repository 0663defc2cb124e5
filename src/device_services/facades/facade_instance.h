#pragma once

#include "base/statics.h"
#include "framework/foundation/quorin_foundation.h"

namespace Quorin {

/// What the platform has installed for a facade, or else its dummy. Throws until the framework has started.
template <class Facade, class Dummy>
Facade& FacadeInstance() {
    QuorinFoundation::AssertStarted();
    if (!Base::Slot<Facade>::Find()) {
        Base::Slot<Facade>::Install(std::make_shared<Dummy>());
    }
    return *Base::Slot<Facade>::Find();
}

}  // namespace Quorin

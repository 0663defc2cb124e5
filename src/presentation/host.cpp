/*
 * Looks the host up anew on each call, so callers need no null check.
 */
#include "presentation/host.h"

#include "base/errors.h"

namespace Presentation {

IHost& Host() {
    IHost* host = Base::Slot<IHost>::Find();
    if (!host) {
        throw Base::InvalidOperationError("No Presentation::IHost is installed.");
    }
    return *host;
}

}  // namespace Presentation

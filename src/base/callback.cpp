#include "base/callback.h"

#include <stdexcept>

namespace Base::Detail {

bool CallbackBody::IsSameAs(const CallbackBody& other) const {
    if (this == &other) {
        return true;
    }
    // A tracked receiver is known by its lifetime: another object may have taken over its address.
    const bool isSameReceiver = owner == other.owner && (!owner.IsEmpty() || receiver == other.receiver);
    constexpr decltype(function) CLOSURE{};
    return isSameReceiver && function == other.function && function != CLOSURE;
}

void ThrowEmptyCallback() {
    throw std::logic_error("An empty callback was asked for a result.");
}

}  // namespace Base::Detail

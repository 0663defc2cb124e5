/*
 * Calls lifecycle handlers in sorted order or in reverse, and lets them change the list meanwhile.
 * A pass sorts the descriptors if needed, walks a copy of them, and at its end applies the
 * removals and additions that were queued. Handlers are matched by address, so each holds one
 * place, whichever descriptor brought it. The extension functions wrap a handler in a new
 * descriptor and hand it to Add.
 */
#include "framework_ext/host/lifecycle_dispatcher.h"

#include <algorithm>
#include <utility>

#include "base/errors.h"

namespace Modules::Quorin {

int AppLifecycleHandlerDescriptorComparer::Compare(const IAppLifecycleHandlerDescriptor& x,
                                                   const IAppLifecycleHandlerDescriptor& y) {
    if (x.Layer() != y.Layer()) {
        return x.Layer() > y.Layer() ? -1 : 1;
    }
    // Subtracts two truth values, not the orders themselves, whose difference could overflow.
    // Orders -1 and 3 give 0 - 1 = -1, so -1 goes first.
    return (x.Order() > y.Order()) - (x.Order() < y.Order());
}

void AppLifecycleDispatcher::Add(LifecycleDescriptorPointer descriptor) {
    // A descriptor without a handler is refused here because RunPass dereferences the handler
    // unchecked.
    if (!descriptor || !descriptor->Handler()) {
        throw Base::ArgumentNullError("descriptor");
    }
    if (_isInProgress) {
        // Queued without looking for duplicates; FinishPass calls Add again, and the check below
        // is made then.
        _descriptorsToAdd.push_back(std::move(descriptor));
    } else if (!Contains(*descriptor->Handler())) {
        _descriptors.push_back(std::move(descriptor));
        _isSorted = false;
    }
}

void AppLifecycleDispatcher::Remove(const LifecycleDescriptorPointer& descriptor) {
    if (_isInProgress) {
        _descriptorsToRemove.push_back(descriptor);
    } else {
        std::erase(_descriptors, descriptor);
    }
}

void AppLifecycleDispatcher::Remove(const IAppLifecycleHandler& handler) {
    if (const LifecycleDescriptorPointer descriptor = TryGetDescriptor(handler)) {
        Remove(descriptor);
    }
}

bool AppLifecycleDispatcher::Contains(const LifecycleDescriptorPointer& descriptor) const {
    return std::ranges::find(_descriptors, descriptor) != _descriptors.end();
}

bool AppLifecycleDispatcher::Contains(const IAppLifecycleHandler& handler) const {
    return TryGetDescriptor(handler) != nullptr;
}

LifecycleDescriptorPointer AppLifecycleDispatcher::TryGetDescriptor(
    const IAppLifecycleHandler& handler) const {
    const auto found = std::ranges::find_if(
        _descriptors, [&](const auto& descriptor) { return descriptor->Handler().get() == &handler; });
    return found == _descriptors.end() ? nullptr : *found;
}

void AppLifecycleDispatcher::EnumerateBackwardSafely(const Action& action,
                                                     std::vector<std::exception_ptr>& exceptions) {
    if (!action) {
        return;
    }
    EnumerateBackward([&](IAppLifecycleHandler& handler) {
        // Catching inside the action lets the pass go on to the next handler and reach FinishPass.
        try {
            action(handler);
        } catch (...) {
            exceptions.push_back(std::current_exception());
        }
    });
}

void AppLifecycleDispatcher::RunPass(Direction direction, const Action& action) {
    if (!action) {
        return;
    }
    _isInProgress = true;
    SortIfNeeded();
    // A copy: a handler may cause another pass, whose end changes the list.
    std::vector<LifecycleDescriptorPointer> turns = _descriptors;
    if (direction == Direction::Backward) {
        std::ranges::reverse(turns);
    }
    for (const LifecycleDescriptorPointer& descriptor : turns) {
        // A descriptor removed earlier in this pass still gets its turn, and the copy keeps it
        // alive until then.
        action(*descriptor->Handler());
    }
    FinishPass();
}

void AppLifecycleDispatcher::SortIfNeeded() {
    if (!std::exchange(_isSorted, true)) {
        // Stable, so descriptors of equal layer and order keep the order in which they were added:
        // A then B forward, B then A backward. Removing leaves the rest sorted, which is why only
        // Add clears the flag.
        std::ranges::stable_sort(_descriptors, [](const auto& x, const auto& y) {
            return AppLifecycleHandlerDescriptorComparer::Compare(*x, *y) < 0;
        });
    }
}

void AppLifecycleDispatcher::FinishPass() {
    // The flag must fall first, or Remove and Add would queue the same changes again. Removals go
    // before additions so that a handler can be moved within one pass: its old descriptor leaves,
    // then the new one is accepted. The other way round, Add would ignore the new one as a
    // duplicate and the removal would leave the handler with no place.
    _isInProgress = false;
    for (const LifecycleDescriptorPointer& descriptor : std::exchange(_descriptorsToRemove, {})) {
        Remove(descriptor);
    }
    for (const LifecycleDescriptorPointer& descriptor : std::exchange(_descriptorsToAdd, {})) {
        Add(descriptor);
    }
}

LifecycleDescriptorPointer AppLifecycleDispatcherExtensions::Add(IAppLifecycleDispatcher& dispatcher,
                                                                 LifecycleHandlerPointer handler,
                                                                 AppHostLayer layer, int order) {
    const auto descriptor = std::make_shared<AppLifecycleHandlerDescriptor>(std::move(handler), layer, order);
    dispatcher.Add(descriptor);
    return descriptor;
}

LifecycleDescriptorPointer AppLifecycleDispatcherExtensions::Add(IAppLifecycleDispatcher& dispatcher,
                                                                 LifecycleHandlerPointer handler, int order) {
    return Add(dispatcher, std::move(handler), AppHostLayer::Application, order);
}

}  // namespace Modules::Quorin

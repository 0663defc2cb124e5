/*
 * Lets tokens and sources share one state, made of a flag and the callbacks to run when it is set.
 * Under the lock, Register either stores a callback or finds the flag set and calls it itself.
 */
#include "base/cancellation.h"

#include <atomic>
#include <mutex>

#include "base/errors.h"
#include "base/event.h"

namespace Base {

struct Detail::CancellationState {
    /// Keeps a registration from slipping in between the flag and the callbacks.
    std::mutex lock;
    std::atomic<bool> isCanceled = false;
    Event<> canceled;
};

bool CancellationToken::IsCancellationRequested() const {
    return _state && _state->isCanceled;
}

void CancellationToken::Register(Action onCancel) const {
    if (!_state) {
        return;
    }
    // The lock ends with this statement, so the call below runs without it and may use the token
    // again.
    if (const std::lock_guard lock(_state->lock); !_state->isCanceled) {
        _state->canceled.Add(std::move(onCancel));
        return;
    }
    onCancel();
}

void CancellationToken::Unregister(const Action& onCancel) const {
    if (_state) {
        _state->canceled.Remove(onCancel);
    }
}

CancellationSource::CancellationSource() {
    _token._state = std::make_shared<Detail::CancellationState>();
}

CancellationSource CancellationSource::Linked(const CancellationToken& first,
                                              const CancellationToken& second) {
    const CancellationSource linked;
    // Each closure keeps the linked state alive for as long as it is registered.
    first.Register([linked] { linked.Cancel(); });
    second.Register([linked] { linked.Cancel(); });
    return linked;
}

void CancellationSource::Cancel() const {
    // A callback may destroy this source.
    const auto state = _token._state;
    // The exchange lets exactly one caller go on to raise the callbacks, after the lock is
    // released.
    if (const std::lock_guard lock(state->lock); state->isCanceled.exchange(true)) {
        return;
    }
    state->canceled.Raise();
    state->canceled.Clear();
}

}  // namespace Base

#pragma once

#include <memory>

#include "base/callback.h"

namespace Base {

namespace Detail {
struct CancellationState;
}

/// Tells work that it is no longer wanted. A default one is never cancelled. Any thread may use it.
class CancellationToken {
public:
    CancellationToken() = default;

    bool IsCancellationRequested() const;

    /// Calls back inside `Cancel`, or at once when that has happened.
    void Register(Action onCancel) const;
    /// Takes back an equal callback.
    void Unregister(const Action& onCancel) const;

private:
    friend class CancellationSource;

    std::shared_ptr<Detail::CancellationState> _state;
};

/// Copies share one state. Destroying a source cancels nothing.
class CancellationSource {
public:
    CancellationSource();

    /// A source that is also cancelled with either token.
    static CancellationSource Linked(const CancellationToken& first, const CancellationToken& second = {});

    const CancellationToken& Token() const { return _token; }
    bool IsCancellationRequested() const { return _token.IsCancellationRequested(); }
    /// Only the first call has an effect.
    void Cancel() const;

private:
    CancellationToken _token;
};

}  // namespace Base

#pragma once

#include <string>

#include "base/event.h"

namespace Modules::Quorin::Ioc {
class IServiceContainer;
}

namespace Modules::General::ServicesInitialization {

enum class InitializationStatus { None = 0, Success = 1, Failed = 2, Warning = 3 };

/// The member's name, for the log.
std::string ToString(InitializationStatus status);

/// One of the interchangeable back ends that a `ServicesInitializer` starts.
class IInitializable : public virtual Base::Object {
public:
    /// Raised when the start has ended, from any thread.
    Base::Event<IInitializable&, InitializationStatus> OnServiceInitialized;

    /// Whether `SetUserConsent` and `Initialize` are to be called on a pool thread.
    virtual bool IsAsyncInitializationEnabled() const = 0;
    /// On the main thread, and only ahead of a start on a pool thread.
    virtual void PreInitialize() = 0;
    virtual void SetUserConsent(bool isConsentAvailable) = 0;
    virtual void Initialize() = 0;
};

}  // namespace Modules::General::ServicesInitialization

namespace Modules::General {

using ServicesInitialization::InitializationStatus;

}

namespace Modules::General::InitializationQueue {

/// A queued service that needs time to start, or may fail to.
class IInitializableService : public virtual Base::Object {
public:
    using ErrorCallback = Base::Callback<void(IInitializableService&, InitializationStatus)>;

    /// Calls exactly one of the callbacks, at once or later, on the main thread. The queue goes on after an
    /// error only when it is a `Warning`.
    virtual void InitilizeService(Quorin::Ioc::IServiceContainer& container, Base::Action onCompleteCallback,
                                  ErrorCallback onErrorCallback) = 0;
};

}  // namespace Modules::General::InitializationQueue

namespace Modules::General::Abstraction {

/// Inherit it virtually: a manager gets it from both its contract and `ServicesInitializer`.
class IInitializationResultNotifier : public virtual Base::Object {
public:
    Base::Event<InitializationStatus> OnInitialized;
};

}  // namespace Modules::General::Abstraction

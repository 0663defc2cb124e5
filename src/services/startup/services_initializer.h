#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "base/task.h"
#include "services/contracts/initialization.h"

namespace Modules::General::ServicesInitialization {

/// A back end became available, or stopped being so.
struct AvailableServicesChange {
    enum class Kind { Add, Remove };

    Kind kind;
    std::shared_ptr<IInitializable> service;
};

/// Base of the managers of interchangeable back ends: starts them one after another and, when all have
/// reported, raises `OnInitialized` on the main thread. The result is `Failed` if any back end has ever
/// failed, and `Success` otherwise.
class ServicesInitializer : public virtual Abstraction::IInitializationResultNotifier, public Base::Tracked {
public:
    using SubServices = std::vector<std::shared_ptr<IInitializable>>;

    /// Returns as soon as a back end has gone to a pool thread; those that are still starting are left alone.
    /// An empty list raises `OnInitialized(None)` at once and skips `AfterInitializationCallback`. The
    /// initializer must outlive the work on the pool.
    void Initialize(const SubServices& services);

    template <class TService>
    void Initialize(const std::vector<std::shared_ptr<TService>>& services) {
        Initialize(SubServices(services.begin(), services.end()));
    }

protected:
    virtual void BeforeInitializationCallback(InitializationStatus) {}
    virtual void AfterInitializationCallback(InitializationStatus) {}
    /// Runs on the thread that the back end reports from, under the initializer's lock.
    virtual void AvailableServices_OnCollectionChanged(const AvailableServicesChange&) {}

    /// Those that reported anything but `Failed`, in the order they did.
    SubServices AvailableServices() const;

private:
    SubServices MarkAsStarting(const SubServices& services);
    Base::Task<> StartInTurn(SubServices services);
    Base::Task<> StartInPool(std::shared_ptr<IInitializable> service, bool hasConsent);
    void Start(IInitializable& service, bool hasConsent);
    void Service_OnServiceInitialized(IInitializable& reporter, InitializationStatus status);
    void UpdateAvailability(const std::shared_ptr<IInitializable>& service, InitializationStatus status);
    void Finish(InitializationStatus status);

    mutable std::recursive_mutex _serviceInitializationLock;
    /// All that were ever started: any of them may report again.
    SubServices _knownServices;
    SubServices _initializingServices;
    SubServices _availableServices;
    bool _isAnyServiceInitializationFailed = false;
};

}  // namespace Modules::General::ServicesInitialization

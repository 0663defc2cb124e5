#pragma once

#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "services/contracts/initialization.h"
#include "services/utilities/ordered_map.h"

namespace Modules::General::Abstraction {

/// The order is part of the cloud log's format, which writes an absent value as null.
using EventParameters = OrderedMap<std::optional<std::string>>;

class IEventLogger : public virtual Base::Object {
public:
    virtual void SendEvent(const std::string& eventName, const EventParameters& parameters) = 0;
};

class ITypedEventLogger : public virtual Base::Object {
public:
    /// For the back end of exactly this class only.
    virtual void SendEvent(std::type_index type, const std::string& eventName,
                           const EventParameters& parameters) = 0;
};

/// Where every analytics event of the game goes in.
class IAnalyticsManager : public IEventLogger, public ITypedEventLogger {
public:
    using IEventLogger::SendEvent;
    using ITypedEventLogger::SendEvent;
};

/// One analytics back end.
class IAnalyticsService : public ServicesInitialization::IInitializable, public IEventLogger {
public:
    virtual bool IsAsyncWorkAvailable() const = 0;
    virtual void SetDeviceId(const std::string& userId) = 0;
};

using AnalyticsServices = std::vector<std::shared_ptr<IAnalyticsService>>;

/// Starts the back ends and hands events to them.
class IAnalyticsProcessor : public virtual IInitializationResultNotifier,
                            public IEventLogger,
                            public ITypedEventLogger {
public:
    using IEventLogger::SendEvent;
    using ITypedEventLogger::SendEvent;

    virtual void Initialize(const AnalyticsServices& analyticsServices) = 0;

    /// The available back end of exactly this class, or null.
    template <class T>
    std::shared_ptr<T> GetService() {
        return std::dynamic_pointer_cast<T>(FindService(typeid(T)));
    }

protected:
    virtual std::shared_ptr<IAnalyticsService> FindService(std::type_index type) = 0;
};

/// What the processor starts with. Register one before the queue runs.
class IAnalyticsManagerSettings : public virtual Base::Object {
public:
    virtual const AnalyticsServices& Services() const = 0;
};

class IEventsSamplingService : public virtual Base::Object {
public:
    virtual bool IsBlockingEventsEnabled() const = 0;
    /// The names of the events not to send.
    virtual const std::vector<std::string>& BlockedEventsList() const = 0;
};

}  // namespace Modules::General::Abstraction

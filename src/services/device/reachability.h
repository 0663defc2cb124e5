#pragma once

#include <memory>

#include "base/event.h"
#include "engine/core/application.h"

namespace Modules::Networking {

enum class NetworkStatus { NotReachable = 0, ReachableViaWwan = 1, ReachableViaWiFi = 2 };

/// A source of the network status. All sources report to the setter of the one constructed last.
class Reachability {
public:
    using StatusSetter = Base::Callback<void(NetworkStatus)>;

    explicit Reachability(StatusSetter setter) { *networkStatusSetter = std::move(setter); }
    virtual ~Reachability() = default;

    virtual NetworkStatus GetNetworkStatus() const = 0;

protected:
    static inline Base::Static<StatusSetter> networkStatusSetter;
};

class ReachabilityEditor;

/// Polls the engine's reading, and passes on changes.
class ReachabilityEditorHandler : public Base::Tracked {
public:
    /// In seconds of real time.
    static constexpr float NetworkReachabilityCheckFrequency = 1;

    void Initialize(ReachabilityEditor& reachabilityEditor);
    void StopChecking();

    Engine::NetworkReachability ApplicationNetworkReachability() const { return _reading; }
    void SetApplicationNetworkReachability(Engine::NetworkReachability reading);

private:
    /// Runs in every frame and watches the clock: waiting on a task would allocate once a second.
    void CheckNetworkReachability();

    ReachabilityEditor* _reachability = nullptr;
    Engine::NetworkReachability _reading = Engine::NetworkReachability::NotReachable;
    double _nextCheck = 0;
};

/// The source that asks the engine.
class ReachabilityEditor : public Reachability {
public:
    explicit ReachabilityEditor(StatusSetter setter);
    ReachabilityEditor(const ReachabilityEditor&) = delete;
    ReachabilityEditor& operator=(const ReachabilityEditor&) = delete;

    NetworkStatus GetNetworkStatus() const override;
    void InternetReachabilityChanged(Engine::NetworkReachability internetReachability);

private:
    ReachabilityEditorHandler _handler;
};

/// The network status for the modules. It follows the engine's within a second.
class ReachabilityHandler : public Base::Tracked {
public:
    static ReachabilityHandler& Instance();

    ReachabilityHandler();

    Networking::NetworkStatus NetworkStatus() const { return _networkStatus; }

    Base::Event<Networking::NetworkStatus> NetworkReachabilityStatusChanged;

private:
    void SetNetworkStatus(Networking::NetworkStatus status);

    // Set before the source is made, since the source may report a change while it is being made.
    Networking::NetworkStatus _networkStatus = Networking::NetworkStatus::NotReachable;
    ReachabilityEditor _source;
};

}  // namespace Modules::Networking

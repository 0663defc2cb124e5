/*
 * Watches the engine's network state and reports changes as a simpler status. The editor's handler
 * polls at intervals in the input phase of the frame and passes a changed reading to
 * ReachabilityEditor, which translates it and calls its status setter. ReachabilityHandler gives
 * its source SetNetworkStatus as that setter, and raises the public event.
 */
#include "services/device/reachability.h"

#include "engine/core/frame.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace Modules::Networking {

namespace {

NetworkStatus NetworkStatusByType(Engine::NetworkReachability reachability) {
    switch (reachability) {
        case Engine::NetworkReachability::Carrier:
            return NetworkStatus::ReachableViaWwan;
        case Engine::NetworkReachability::LocalNetwork:
            return NetworkStatus::ReachableViaWiFi;
        default:
            return NetworkStatus::NotReachable;
    }
}

}  // namespace

void ReachabilityEditorHandler::Initialize(ReachabilityEditor& reachabilityEditor) {
    // The frame listener and this pointer both rely on fixed addresses, so neither object may move
    // while checking is on.
    _reachability = &reachabilityEditor;
    // Taken before the first check, so that starting up isn't reported as a change.
    _reading = Engine::Application::Reachability();
    CheckNetworkReachability();
    Engine::OnFramePhase(Engine::FramePhase::Input)
        .Add(this, &ReachabilityEditorHandler::CheckNetworkReachability);
}

void ReachabilityEditorHandler::StopChecking() {
    Engine::OnFramePhase(Engine::FramePhase::Input)
        .Remove(this, &ReachabilityEditorHandler::CheckNetworkReachability);
}

void ReachabilityEditorHandler::SetApplicationNetworkReachability(Engine::NetworkReachability reading) {
    if (reading != _reading) {
        // Stored before the report, so a listener that throws isn't called again for the same
        // reading.
        _reading = reading;
        _reachability->InternetReachabilityChanged(reading);
    }
}

void ReachabilityEditorHandler::CheckNetworkReachability() {
    if (const double now = Engine::Time::RealTimeSinceStart(); now >= _nextCheck) {
        // Set before the guarded call, so an error there doesn't cause a retry in the next frame.
        _nextCheck = now + NetworkReachabilityCheckFrequency;
        // A listener's error must not keep the frame's other listeners from their turn.
        Engine::Log::Guard(
            [this] { SetApplicationNetworkReachability(Engine::Application::Reachability()); });
    }
}

ReachabilityEditor::ReachabilityEditor(StatusSetter setter) : Reachability(std::move(setter)) {
    _handler.Initialize(*this);
}

NetworkStatus ReachabilityEditor::GetNetworkStatus() const {
    return NetworkStatusByType(Engine::Application::Reachability());
}

void ReachabilityEditor::InternetReachabilityChanged(Engine::NetworkReachability internetReachability) {
    (*networkStatusSetter)(NetworkStatusByType(internetReachability));
}

ReachabilityHandler& ReachabilityHandler::Instance() {
    static Base::Static<ReachabilityHandler> instance;
    return *instance;
}

ReachabilityHandler::ReachabilityHandler() : _source({this, &ReachabilityHandler::SetNetworkStatus}) {
    // Sets the first status without raising the event, so a new listener has to read the current
    // status itself.
    _networkStatus = _source.GetNetworkStatus();
}

void ReachabilityHandler::SetNetworkStatus(Networking::NetworkStatus status) {
    // Compared again here because different engine readings can translate to the same status.
    if (status != _networkStatus) {
        _networkStatus = status;
        NetworkReachabilityStatusChanged.Raise(status);
    }
}

}  // namespace Modules::Networking

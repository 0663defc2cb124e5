#include "framework/foundation/quorin_foundation.h"

#include "base/errors.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/device.h"
#include "framework/aop/foundation_join_points.h"

namespace Quorin {

namespace {

namespace JoinPoints = Impl::AopParadigm::JoinPoints::Foundation;
using AopParadigm::AOP;

constexpr double SEANCE_TIMEOUT_MINUTES = 5;

}  // namespace

QuorinFoundation& QuorinFoundation::Instance() {
    // A platform's own foundation may be in use already.
    if (const auto existing = FoundationBase::Instance().As<QuorinFoundation>()) {
        return *existing;
    }
    return GetFoundationInstance<QuorinFoundation_Dummy>();
}

std::shared_ptr<IQuorinHostBuilder> QuorinFoundation::CreateHost() {
    return std::make_shared<QuorinHostBuilder>();
}

void QuorinFoundation::AssertStarted() {
    if (!Instance().Started()) {
        throw Base::InvalidOperationError("Operation failed due Foundation is not started yet");
    }
}

void QuorinFoundation::AssertNativeStarted() {
    if (!Instance().NativeStarted()) {
        throw Base::InvalidOperationError("Operation failed due Foundation native plugin is not started yet");
    }
}

std::string QuorinFoundation::InternalStoragePath() const {
    AssertNativeStarted();
    return FoundationBase::InternalStoragePath();
}

std::string QuorinFoundation::ExternalStoragePath() const {
    AssertNativeStarted();
    return FoundationBase::ExternalStoragePath();
}

void QuorinFoundation::ShowApplicationSettings() {
    AssertNativeStarted();
    ShowApplicationSettingsImpl();
}

void QuorinFoundation::RequestPermission(NativePermission permission, const PermissionCallback& callback) {
    AssertNativeStarted();
    RequestPermissionImpl(permission, callback);
}

void QuorinFoundation::RequestPermissionImpl(NativePermission, const PermissionCallback& callback) {
    callback(NativePermissionStatus::Granted);
}

void QuorinFoundation::UpdateAdvertisingIdentifier(bool force) {
    if (!force && !_advertisingIdentifier.empty()) {
        return;
    }
    Engine::RequestAdvertisingIdentifier(
        {this, [this](const std::string& identifier, bool, const std::string&) {
             if (!identifier.empty()) {
                 _advertisingIdentifier = identifier;
             }
         }});
}

void QuorinFoundation::RunStage1() {
    Engine::Log::Info(">>>>> VN RunStage1 Start");
    if (_runNative) {
        return;
    }
    Engine::Log::Guard([this] {
        StartImpl();
        _runNative = true;
    });
    Engine::Log::Info(">>>>> VN RunStage1 End");
}

void QuorinFoundation::RunStage2() {
    Engine::Log::Info(">>>>> VN RunStage2 Start");
    if (_started) {
        return;
    }
    UpdateAdvertisingIdentifier(false);
    _started = true;
    Engine::Log::Info(">>>>> VN RunStage2 End");
}

void QuorinFoundation::RunStage3() {
    Engine::Log::Info(">>>>> VN RunStage3 Start");
    if (!_started || _completelyReady) {
        return;
    }
    _completelyReady = true;
    ProcessOnLaunch();
    Engine::Log::Info(">>>>> VN RunStage3 End");
}

void QuorinFoundation::HandleFrame() {
    _scheduler.ProcessScheduledTasks();
}

void QuorinFoundation::HandlePause(bool isPaused) {
    if (!_completelyReady) {
        return;
    }
    if (isPaused) {
        ProcessOnPause(false);
    } else {
        ProcessOnResume(false);
    }
}

void QuorinFoundation::HandleQuit() {
    if (_completelyReady && !std::exchange(_hasQuit, true)) {
        ProcessOnQuit();
    }
}

void QuorinFoundation::HandleDestroy() {
    HandleQuit();
}

void QuorinFoundation::ProcessOnLaunch() {
    OnLaunch();
    ProcessOnResume(true);
}

void QuorinFoundation::ProcessOnResume(bool launch) {
    if (!_paused) {
        return;
    }
    _paused = false;
    OnEarlyResume();
    OnResume();
    if (launch || HasSeanceExpired()) {
        OnSeanceStart();
    } else {
        OnSeanceResume();
    }
}

void QuorinFoundation::ProcessOnPause(bool quit) {
    if (_paused) {
        return;
    }
    _paused = true;
    if (quit) {
        OnSeanceComplete();
    } else {
        OnSeancePause();
        _lastSeancePauseTime = Engine::Time::UtcNow();
    }
    OnPause();
    OnLatePause();
}

void QuorinFoundation::ProcessOnQuit() {
    ProcessOnPause(true);
    OnQuit();
}

bool QuorinFoundation::HasSeanceExpired() const {
    return _lastSeancePauseTime &&
           (Engine::Time::UtcNow() - *_lastSeancePauseTime).TotalMinutes() > SEANCE_TIMEOUT_MINUTES;
}

void QuorinFoundation::OnLaunch() {
    Launch.Raise();
    JoinPoints::OnAppLaunch(AOP::AdviceFoundation);
}

void QuorinFoundation::OnEarlyResume() {
    EarlyResume.Raise();
}

void QuorinFoundation::OnResume() {
    Resume.Raise();
    JoinPoints::OnAppResume(AOP::AdviceFoundation);
}

void QuorinFoundation::OnPause() {
    Pause.Raise();
    JoinPoints::OnAppPause(AOP::AdviceFoundation);
}

void QuorinFoundation::OnLatePause() {
    LatePause.Raise();
}

void QuorinFoundation::OnQuit() {
    Quit.Raise();
    JoinPoints::OnAppQuit(AOP::AdviceFoundation);
}

void QuorinFoundation::OnSeanceStart() {
    SeanceStart.Raise();
    JoinPoints::OnSeanceStart(AOP::AdviceFoundation);
}

void QuorinFoundation::OnSeancePause() {
    SeancePause.Raise();
    JoinPoints::OnSeancePause(AOP::AdviceFoundation);
}

void QuorinFoundation::OnSeanceResume() {
    SeanceResume.Raise();
    JoinPoints::OnSeanceResume(AOP::AdviceFoundation);
}

void QuorinFoundation::OnSeanceComplete() {
    SeanceComplete.Raise();
    JoinPoints::OnSeanceComplete(AOP::AdviceFoundation);
}

}  // namespace Quorin

#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/date_time.h"
#include "base/event.h"
#include "framework/foundation/foundation_base.h"
#include "framework/foundation/host_builder.h"
#include "framework/foundation/scheduler.h"

namespace Quorin {

enum class NativePermission { None, Gallery, LocalNotifications };
enum class NativePermissionStatus { Unauthorized, Granted, Denied };

/// Turns the engine's pause and quit callbacks into the application's lifecycle and into seances, its periods
/// of continuous use. Nothing is raised before the host has run:
///
///     QuorinFoundation::Instance().Launch.Add(this, &App::OnLaunch);
///     QuorinFoundation::CreateHost()->BuildAndRun();
///
/// Most steps are also advised to their join point, after the event. Exceptions of listeners are not caught.
class QuorinFoundation : public FoundationBase {
public:
    using PermissionCallback = Base::Callback<void(NativePermissionStatus)>;

    /// Made on first use.
    static QuorinFoundation& Instance();

    /// Starts the native side, and with it the storage paths.
    static std::shared_ptr<IQuorinHostBuilder> CreateHost();

    static void AssertStarted();
    static void AssertNativeStarted();

    bool NativeStarted() const { return _runNative; }
    bool Started() const { return _started; }
    /// Also true until the launch.
    bool Paused() const { return _paused; }

    // These four throw until the native side has started.
    std::string InternalStoragePath() const override;
    std::string ExternalStoragePath() const override;
    void ShowApplicationSettings();
    void RequestPermission(NativePermission permission, const PermissionCallback& callback);

    /// Empty until the platform has told it.
    const std::string& AdvertisingIdentifier() const { return _advertisingIdentifier; }
    void SetAdvertisingIdentifier(std::string identifier) { _advertisingIdentifier = std::move(identifier); }
    void UpdateAdvertisingIdentifier(bool force);

    Quorin::Scheduler& Scheduler() { return _scheduler; }

    // The start stages, for the host builder alone. Each runs once.

    /// Starts the native side; a failure is logged.
    void RunStage1();
    void RunStage2();
    /// Launches and resumes, provided that stage 2 has run.
    void RunStage3();

    Base::Event<> Launch;
    Base::Event<> EarlyResume;
    Base::Event<> Resume;
    Base::Event<> Pause;
    /// After every listener of `Pause`: the storage files are saved here.
    Base::Event<> LatePause;
    /// Once, and after a pause if the application was running.
    Base::Event<> Quit;

    /// After `Resume`, at the launch and after more than five minutes away.
    Base::Event<> SeanceStart;
    Base::Event<> SeancePause;
    Base::Event<> SeanceResume;
    Base::Event<> SeanceComplete;

protected:
    virtual void StartImpl() = 0;
    virtual void ShowApplicationSettingsImpl() {}
    virtual void RequestPermissionImpl(NativePermission permission, const PermissionCallback& callback);

    virtual void OnQuit();
    virtual void OnSeanceStart();
    virtual void OnSeancePause();
    virtual void OnSeanceResume();
    virtual void OnSeanceComplete();

    void HandleDestroy() override;
    void HandlePause(bool isPaused) override;
    void HandleQuit() override;

private:
    void HandleFrame() override;

    void ProcessOnLaunch();
    void ProcessOnResume(bool launch);
    void ProcessOnPause(bool quit);
    void ProcessOnQuit();
    bool HasSeanceExpired() const;

    void OnLaunch();
    void OnEarlyResume();
    void OnResume();
    void OnPause();
    void OnLatePause();

    bool _runNative = false;
    bool _started = false;
    bool _completelyReady = false;
    bool _paused = true;
    bool _hasQuit = false;
    std::string _advertisingIdentifier;
    Quorin::Scheduler _scheduler;
    std::optional<Base::DateTime> _lastSeancePauseTime;
};

/// The foundation of a platform without a native side.
class QuorinFoundation_Dummy : public QuorinFoundation {
public:
    Quorin::LogLevel LogLevel() const override { return Quorin::LogLevel::Disabled; }
    void SetLogLevel(Quorin::LogLevel) override {}

protected:
    void StartImpl() override {}
};

}  // namespace Quorin

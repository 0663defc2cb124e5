/*
 * Runs the life of the application from one component: creation, a set-up one frame later, the
 * work of each frame, pause, quit and destruction. The set-up either registers the component in
 * the shared `run` state, then launches and resumes, or removes it when another one is registered.
 * Pause and resume pass through a shared flag, so repeated reports from the engine reach the
 * delegate and the listeners once per change. The static getters read the same state and can be
 * asked before the set-up has finished.
 */
#include "game/core/game.h"

#include "advertising/advertising_data.h"
#include "base/errors.h"
#include "engine/assets/resources.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/gestures.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/describe.h"
#include "engine/ui/button.h"
#include "game/core/app_delegate.h"
#include "game/core/loader_screen.h"
#include "game/core/login_days.h"
#include "game/core/statistics_manager.h"
#include "partner_sdk/vantor_plugin.h"
#include "presentation/scenes/transaction_screen.h"
#include "presentation/tween/tween_manager.h"
#include "services/contracts/advertising.h"
#include "services/custom_debug.h"
#include "services/services.h"
#include "services/utilities/splash_helper.h"

using namespace Engine;

namespace {

constexpr int FRAMES_BETWEEN_POLLS = 30;

struct Run {
    Ref<Game> instance;
    Ref<SceneObject> core;
    bool isShuttingDown = false;
    /// Paused at first, so that the launch is followed by a resume.
    bool isPaused = true;
    bool canShowCrosspromo = false;
};

Base::Static<Run> run;

// Time without a touch counts only after the tutorial and while no full-screen ad shows. A held
// pointer resets the timer on every frame; otherwise it grows by the frame's duration.
void FeedInactivityTimer() {
    if (!StatisticsManager::Instance()->IsTutorialComplete()) {
        return;
    }
    const auto advertising = Modules::General::Services::AdvertisingManager();
    if (!advertising || advertising->IsFullScreenAdShowing()) {
        return;
    }
    if (Input::IsPointerHeld()) {
        advertising->ResetInactivityTimer();
    } else {
        advertising->UpdateInactivityTimer(Time::DeltaTime());
    }
}

}  // namespace

void Game::Describe(Base::TypeBuilder<Game>& type) {
    type.Field("WorldCamera", &Game::WorldCamera)
        .Field("DialogCamera", &Game::DialogCamera)
        .Field("transactionScreen", &Game::transactionScreen)
        .Field("loaderScreen", &Game::loaderScreen)
        .Field("clearPrefs", &Game::clearPrefs);
}

Ref<Game> Game::Instance() {
    if (!run->instance) {
        run->instance = InitSingleton<Game>();
    }
    return run->instance;
}

SceneObject& Game::CoreObject() {
    if (run->core) {
        return *run->core;
    }
    // A Game registers itself only in its second frame. Until then it is found by search, or a
    // second core would be made beside it.
    if (const Ref<Game> unregistered = FindComponent<Game>()) {
        return unregistered->Owner();
    }
    const Ref<SceneObject> coreTemplate = Resources::LoadTemplate("Templates/worldCamera");
    if (!coreTemplate) {
        throw Base::InvalidOperationError("Core template not found!");
    }
    // Kept at once, before the new object's own set-up has run, so that the next call does not
    // instantiate the template again.
    run->core = Instantiate(coreTemplate);
    return *run->core;
}

bool Game::IsShuttingDown() {
    return run->isShuttingDown;
}

bool Game::IsApplicationPaused() {
    return run->isPaused;
}

bool Game::IsCanShowCrosspromo() {
    return run->canShowCrosspromo;
}

void Game::SetIsCanShowCrosspromo(bool canShow) {
    run->canShowCrosspromo = canShow;
}

bool Game::IsInternetAvailable() const {
    return Application::Reachability() != NetworkReachability::NotReachable;
}

void Game::CloseAnimation(Base::Action callback) {
    transactionScreen->Show(std::move(callback));
}

void Game::OpenAnimation(Base::Action callback) {
    transactionScreen->Hide(std::move(callback));
}

Modules::Advertising::DefaultAdvertisingTestData Game::DefaultAdvertisingTestData() const {
    CustomDebug::LogError("Do not use AbTest before initilalized");
    return {};
}

// The gesture input decides when there is one; the event system is asked only in its absence.
// SetActiveTouch switches both.
bool Game::ActiveTouch() const {
    return _standardInput ? _standardInput->IsActiveAndEnabled()
                          : _eventSystem && _eventSystem->IsActiveAndEnabled();
}

void Game::SetActiveTouch(bool isOn) {
    if (_standardInput) {
        _standardInput->SetEnabled(isOn);
    }
    if (_eventSystem) {
        _eventSystem->SetEnabled(isOn);
    }
}

void Game::OnLaunch() {
    if (_appDelegate) {
        _appDelegate->OnLaunch();
    }
    Launch->Raise();
}

void Game::OnResume() {
    // The flag changes before anyone is told, so a listener that asks IsApplicationPaused gets the
    // new state. A resume while already running stops here.
    if (!std::exchange(run->isPaused, false)) {
        return;
    }
    if (_appDelegate) {
        _appDelegate->OnResume();
    }
    Resume.Raise();
}

void Game::OnPause() {
    if (std::exchange(run->isPaused, true)) {
        return;
    }
    if (_appDelegate) {
        _appDelegate->OnPause();
    }
    Pause.Raise();
}

void Game::OnQuit() {
    if (_appDelegate) {
        _appDelegate->OnQuit();
    }
    Quit.Raise();
}

void Game::HandleCreate() {
    VantorPlugin::Instance().Init();
    LoginDays::CountToday();
    if (loaderScreen) {
        loaderScreen->Show();
    }
    StartRoutine(SetUpNextFrame());
}

Routine Game::SetUpNextFrame() {
    co_await NextFrame();
    _standardInput = GetComponent<GestureInput>();
    _eventSystem = GetComponent<EventSystem>();
    Log::Info(">>>>> VN Game set-up begins");
    // Whoever asked for `Instance` in the first frame has registered this one already; it still has to
    // launch.
    if (!run->instance || run->instance == this) {
        BecomeInstance();
    } else {
        // The registered instance stays in charge. HandleDestroy of this one then leaves the
        // shared state alone, since it is not the instance.
        Owner().SetActive(false);
        Destroy(Owner());
    }
    Log::Info(">>>>> VN Game set-up ends");
    isInternetAvailable = IsInternetAvailable();
}

// The order matters: instance, core, delegate and screen rectangle are in place before OnLaunch,
// whose listeners may use them. OnResume follows because the paused flag starts out true.
void Game::BecomeInstance() {
    run->instance = this;
    run->core = Owner();
    _appDelegate = GetComponent<AppDelegateBase>();
    Owner().MakePersistent();
    // Viewport corners (0, 0) and (1, 1) give the rectangle in world units; later camera changes
    // do not update it.
    _screenCoords = Rect::FromCorners(WorldCamera->ViewportToWorld({0, 0, 0}).XY(),
                                      WorldCamera->ViewportToWorld({1, 1, 1}).XY());
    OnLaunch();
    OnResume();
}

void Game::HandleFrame() {
    QuorinTween::TweenManager::Instance().Update();
    PollReachability();
    FeedInactivityTimer();
}

void Game::PollReachability() {
    // Reachability is asked on frames 0, 30, 60 and so on. A connection that drops and returns
    // between two polls raises nothing.
    if (Time::FrameCount() % FRAMES_BETWEEN_POLLS == 0 && isInternetAvailable != IsInternetAvailable()) {
        isInternetAvailable = !isInternetAvailable;
        OnInternetReachabilityChanged->Raise(isInternetAvailable);
    }
}

void Game::HandlePause(bool isPaused) {
    // OnPause and OnResume ignore a repeated state, but ApplicationFocused is raised for every
    // report.
    isPaused ? OnPause() : OnResume();
    ApplicationFocused->Raise(!isPaused);
}

void Game::HandleQuit() {
    // Set first, so that pause and quit listeners already see the shutdown.
    run->isShuttingDown = true;
    OnPause();
    OnQuit();
}

void Game::HandleDestroy() {
    if (run->instance == this) {
        // After HandleQuit the flag is already set and this raises nothing; otherwise listeners
        // get their pause before the instance is cleared.
        OnPause();
        run->instance = {};
        run->core = {};
    }
}

void CameraFit::HandleCreate() {
    const float pixelsPerUnit = Modules::General::Utilities::SplashHelperUtility::GetSizeScale();
    // The orthographic size is half the visible height: 1920 pixels at a scale of 2 are 960 units,
    // so the size is 480.
    GetComponent<Camera>()->SetOrthographicSize(Screen::Size().y / pixelsPerUnit / 2);
}

#pragma once

#include <memory>
#include <vector>

#include "base/event.h"
#include "engine/math/rect.h"
#include "engine/scene/component.h"
#include "presentation/host.h"

namespace Engine {
class EventSystem;
class GestureInput;
}  // namespace Engine

namespace Modules::Advertising {
class DefaultAdvertisingTestData;
}

class AppDelegateBase;
class LoaderScreen;
class TransactionScreen;

/// Values that an A/B test could change.
struct InGameAbTestData {
    /// Completed artworks from which the result screen asks for a rating.
    int rateUsMatchesCount = 10;
    /// Rewarded videos to unlock a bundle.
    int packsVideoPrice = 3;
    /// In seconds.
    float helpButtonDelay = 5;
    float skipButtonDelay = 5;
};

/// The heart of the core object. It starts the application one frame after it is created, steps the tweens,
/// and holds what every screen needs: the cameras, the curtain and the touch switch.
class Game : public Engine::Component {
public:
    using Clips = std::vector<std::shared_ptr<Engine::AudioClip>>;

    /// The plane distance of a dialog that has none of its own.
    static constexpr int DialogsDepthShift = -15;

    /// Raised once, when the framework runs and the cameras may be asked for.
    static inline Base::StaticEvent<> Launch;
    /// On every pause (false) and resume (true) that the engine reports.
    static inline Base::StaticEvent<bool> ApplicationFocused;
    static inline Base::StaticEvent<bool> OnInternetReachabilityChanged;

    /// One of each is picked at random by a button or a dialog without a sound of its own.
    static inline Base::Static<Clips> DefaultButtonSfxs;
    static inline Base::Static<Clips> DefaultDialogOpenSfxs;
    static inline Base::Static<Clips> DefaultDialogCloseSfxs;

    static void Describe(Base::TypeBuilder<Game>& type);

    /// Empty only during the last moments of the shutdown.
    static Engine::Ref<Game> Instance();

    /// The active component of that type anywhere, or else the core object's, which is added if need be.
    template <class T>
    static Engine::Ref<T> InitSingleton() {
        return Presentation::InitSingleton<T>();
    }

    /// Made from its template when no scene has brought one.
    static Engine::SceneObject& CoreObject();

    static bool IsShuttingDown();
    static bool IsApplicationPaused();
    static bool IsCanShowCrosspromo();
    static void SetIsCanShowCrosspromo(bool canShow);

    /// The screen in world units, measured at launch.
    const Engine::Rect& ScreenCoords() const { return _screenCoords; }
    bool IsInternetAvailable() const;
    const ::InGameAbTestData& InGameAbTestData() const { return inGameAbTestData; }
    /// No experiment ever supplies these, so it logs an error and answers the defaults.
    Modules::Advertising::DefaultAdvertisingTestData DefaultAdvertisingTestData() const;

    /// The callbacks run when the screen is covered, and when it is clear again.
    void CloseAnimation(Base::Action callback = {});
    void OpenAnimation(Base::Action callback = {});

    /// While off, nothing can be touched and the back key does nothing.
    bool ActiveTouch() const;
    void SetActiveTouch(bool isOn);

    virtual void OnLaunch();
    virtual void OnResume();
    virtual void OnPause();
    virtual void OnQuit();

    Base::Event<> Resume;
    Base::Event<> Pause;
    Base::Event<> Quit;

    Engine::Ref<Engine::Camera> WorldCamera;
    Engine::Ref<Engine::Camera> DialogCamera;
    Engine::Ref<TransactionScreen> transactionScreen;
    /// May be empty.
    Engine::Ref<LoaderScreen> loaderScreen;
    /// For debugging: wipes all stored data at launch.
    bool clearPrefs = false;

protected:
    void HandleCreate() override;
    void HandleDestroy() override;
    void HandlePause(bool isPaused) override;
    void HandleQuit() override;

private:
    void HandleFrame() override;

    Engine::Routine SetUpNextFrame();
    void BecomeInstance();
    void PollReachability();

    Engine::Ref<AppDelegateBase> _appDelegate;
    Engine::Ref<Engine::GestureInput> _standardInput;
    Engine::Ref<Engine::EventSystem> _eventSystem;
    Engine::Rect _screenCoords;
    ::InGameAbTestData inGameAbTestData;
    bool isInternetAvailable = false;
};

/// Sizes the camera beside it so that a world unit is a canvas unit on any screen. Every camera that shows
/// the game has one.
class CameraFit : public Engine::Component {
protected:
    void HandleCreate() override;
};

#pragma once

#include "base/event.h"
#include "engine/scene/component.h"
#include "game/core/service_initialization.h"

/// What `Game` tells of its life to the component beside it.
class AppDelegateBase : public Engine::Component {
public:
    virtual void OnLaunch() {}
    virtual void OnResume() {}
    virtual void OnPause() {}
    virtual void OnQuit() {}
};

/// Carries the game from its launch to the first scene: the framework, then the services, and a second later
/// the content, the sound and the language.
class AppDelegate : public AppDelegateBase {
public:
    /// The launch has found another version than the last run's.
    static inline Base::StaticEvent<> OnApplicationUpdated;

    void OnLaunch() override;

    /// Silences the game, deletes the storage files and switches touch off.
    void OnDeletePersonalData();

private:
    void OnFrameworkLaunch();
    void OnServicesInitialized();
    void StartApplication();
    void OpenFirstScene();

    ServiceInitialization serviceInitialization;
    bool isServicesinitialized = false;
};

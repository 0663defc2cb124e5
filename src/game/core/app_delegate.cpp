/*
 * Takes the game from process start to its first scene. OnLaunch starts the framework, whose
 * Launch event leads to OnFrameworkLaunch; that starts the services, and their completion
 * schedules StartApplication after a delay. StartApplication loads artworks, statistics and player
 * settings before it opens a scene, because the choice of scene and the sound setup read them.
 * Advertising, the shop, sharing, vibration and notifications are initialized only after that. A
 * separate handler silences the game and deletes stored files when personal data is deleted.
 */
#include "game/core/app_delegate.h"

#include "device_services/facades/device_facades.h"
#include "device_services/facades/vibration.h"
#include "device_services/notifications/obsolete_notifications.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/localization/language_manager.h"
#include "framework/foundation/quorin_foundation.h"
#include "game/core/ads/advertising_manager.h"
#include "game/core/content/artworks_library.h"
#include "game/core/content/sound_manager.h"
#include "game/core/game.h"
#include "game/core/loader_screen.h"
#include "game/core/player.h"
#include "game/core/statistics_manager.h"
#include "game/puzzle/polygon.h"
#include "game/screens/shop/shop_manager.h"
#include "game/screens/story/start_subscribe_dialog.h"
#include "game/screens/story/subscription_manager.h"
#include "presentation/legacy/localized.h"
#include "presentation/scenes/scene_manager.h"
#include "presentation/scenes/transaction_screen.h"
#include "services/scheduling/scheduler.h"

using Kelvary::ArtworksLibrary;
using Modules::General::Scheduler;
namespace ZmNotificationManager = Modules::Notification::Obsolete::ZmNotificationManager;
using Quorin::IO::StorageFiles::StorageFilesDataManager;

namespace {

constexpr int FRAME_RATE = 60;
constexpr float START_DELAY = 1;
constexpr float STORY_LOADER_DELAY = 0.7f;
constexpr float SFX_VOLUME = 0.8f;

// Does nothing while the stored version equals the running one. After a change, the new version is
// stored before the event is raised, so a handler that reads LastApplicationVersion already gets
// the new value.
void NoteVersion() {
    StatisticsManager& statistics = *StatisticsManager::Instance();
    if (statistics.LastApplicationVersion() != Engine::Application::Version()) {
        CustomPrefs::DeleteKey(ArtworksLibrary::INITIALIZED_KEY);
        statistics.SetLastApplicationVersion(Engine::Application::Version());
        AppDelegate::OnApplicationUpdated->Raise();
    }
}

void WipeStoredData() {
    CustomPrefs::DeleteAll();
    Player::Instance().ResetToDefault();
    StorageFilesDataManager::Instance().UnloadAndDeleteAllFiles();
    // Artwork states are deleted one by one by name, in addition to the preferences and storage
    // files above.
    for (const auto& artwork : ArtworksLibrary::Instance().GetArtworks()) {
        Kelvary::Serialization::ArtworkStateData::Delete(artwork->Name());
    }
}

void StartSound() {
    SoundManager& sound = *SoundManager::Instance();
    sound.PlaylistPlayingOrder = SoundManager::PlayingOrder::Random;
    // The player stores enabled flags while the sound manager takes mute flags, hence the
    // negation. Muting comes before PlayMusic, so a player who turned music off does not hear it
    // start.
    sound.SetMuteMusic(!Player::Instance().BgmEnabled());
    sound.SetMuteSfx(!Player::Instance().SfxEnabled());
    sound.SetSfxVolume(SFX_VOLUME);
    sound.PlayMusic(BGM::Main, {});
    *Game::DefaultButtonSfxs = {SoundManager::GetClip(SFX::UIButton)};
    *Game::DefaultDialogOpenSfxs = {SoundManager::GetClip(SFX::UIWindowOut)};
}

void ApplyLanguage() {
    Engine::LanguageManager& languages = Engine::LanguageManager::Instance();
    const int index = StatisticsManager::Instance()->CurrentLanguageIndex();
    // A negative index selects the fixed "cn"; 0 and above are passed on as a language index.
    if (index < 0) {
        languages.ChangeLanguage("cn");
    } else {
        LanguageManagerExtensions::ChangeLanguage(index);
    }
}

void HideLoader() {
    // The loader may be absent, and this can run twice in one start: by the timer in
    // OpenFirstScene and again when the scene has loaded.
    if (const Engine::Ref<LoaderScreen> loader = Game::Instance()->loaderScreen) {
        loader->Hide();
    }
}

Quorin::Transition FirstSceneTransition() {
    const Quorin::Transition transition =
        StatisticsManager::Instance()->IsTutorialComplete()
            ? Quorin::SelfAnimatibleInTransition("Gallery")
            : Quorin::SelfAnimatibleInTransition("Gameplay",
                                                 ArtworksLibrary::Instance().GetTutorialGameplayData());
    // The handler is attached before the transition reaches LoadScene, so the event cannot be
    // missed. Without a loader neither the hiding nor OpenAnimation takes place.
    if (Game::Instance()->loaderScreen) {
        transition->Loaded.Add([](const Engine::Scene&) {
            HideLoader();
            Game::Instance()->OpenAnimation();
        });
    }
    return transition;
}

}  // namespace

void AppDelegate::OnLaunch() {
    Engine::Application::SetTargetFrameRate(FRAME_RATE);
    Engine::Input::SetMultiTouch(true);
    // Subscribed before the host runs, since Launch may be raised during BuildAndRun.
    Quorin::QuorinFoundation::Instance().Launch.Add(this, &AppDelegate::OnFrameworkLaunch);
    Quorin::QuorinFoundation::CreateHost()->BuildAndRun();
    NoteVersion();
}

void AppDelegate::OnFrameworkLaunch() {
    Engine::Log::Info(">>>>>>>>VN Launch begins");
    // Wiping comes before the services start, so they do not begin with data that is about to
    // disappear.
    if (Game::Instance()->clearPrefs) {
        WipeStoredData();
    }
    serviceInitialization.OnServicesInitialized.Add(this, &AppDelegate::OnServicesInitialized);
    serviceInitialization.Initialize();
    Engine::Log::Info(">>>>>>>>VN Launch ends");
}

void AppDelegate::OnServicesInitialized() {
    serviceInitialization.OnServicesInitialized.Remove(this, &AppDelegate::OnServicesInitialized);
    // The flag lets StartApplication be scheduled once per delegate, even if the services report
    // completion again.
    if (!std::exchange(isServicesinitialized, true)) {
        Scheduler::Instance().CallMethodWithDelay(this, {this, &AppDelegate::StartApplication}, START_DELAY);
    }
}

void AppDelegate::StartApplication() {
    Engine::Log::Info(">>>>>>>>StartApplication");
    ArtworksLibrary::Instance().Initialize();
    // Needs the library, so it follows ArtworksLibrary::Initialize.
    StatisticsManager::Instance()->CatchUpWithSavedArtworks();
    Player::Instance().Initialize();
    StartSound();
    ApplyLanguage();
    Kelvary::Polygon::SetGlobalShadow(false);
    StatisticsManager::Instance()->SetSessionsCount(StatisticsManager::Instance()->SessionsCount() + 1);
    OpenFirstScene();
    // IsCrossPromoAvailable requires this flag, so a cross promotion stays blocked until the first
    // scene has been requested.
    Game::SetIsCanShowCrosspromo(true);

    ShopManager::Instance()->Initialize();
    AdvertisingManager::Instance()->Initialize();
    ZmSharingManager::Initialize();
    ZmVibrationManager::Initialize();
    ZmNotificationManager::Init();
}

void AppDelegate::OpenFirstScene() {
    const Quorin::Transition transition = FirstSceneTransition();
    if (!SubscriptionManager::Instance()->IsFirstLaunchSubscriptionFoolishActive()) {
        Quorin::SceneManager::Instance()->LoadScene(transition);
        return;
    }
    // The scene waits for the dialog's callback. The transition is captured by value because this
    // method has returned by then, and the callback's arguments are ignored.
    StartSubscribeDialog::Show([transition](const auto&...) {
        Game::Instance()->CloseAnimation();
        Quorin::SceneManager::Instance()->LoadScene(transition);
    });
    // On this path the scene loads only after the dialog, so its Loaded handler would hide the
    // loader too late; the timer does it instead.
    Scheduler::Instance().CallMethodWithDelay(this, HideLoader, STORY_LOADER_DELAY);
}

void AppDelegate::OnDeletePersonalData() {
    // Mutes the sound manager directly; the player's own sound settings are not written here.
    SoundManager::Instance()->SetMuteMusic(true);
    SoundManager::Instance()->SetMuteSfx(true);
    StorageFilesDataManager::Instance().UnloadAndDeleteAllFiles();
    Game::Instance()->SetActiveTouch(false);
}

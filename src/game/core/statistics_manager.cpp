/*
 * Keeps the player's statistics in the preferences and derives the difficulty and the end of the
 * tutorial from them. Completed artworks are known twice, as a stored count and from the artworks'
 * own states, and the getters answer with the larger. Play time grows in memory frame by frame and
 * reaches the preferences in steps of at least a second, which also moves the minutes on. Creation
 * fills in the first launch, enabling subscribes to the game's events, and pause, quit and
 * entering the background are the moments for saving.
 */
#include "game/core/statistics_manager.h"

#include <algorithm>

#include "base/type_builder.h"
#include "engine/core/prefs.h"
#include "engine/core/time.h"
#include "engine/localization/language_manager.h"
#include "game/core/content/artworks_library.h"
#include "game/puzzle/sphere_object.h"
#include "game/puzzle/sphere_settings.h"
#include "presentation/legacy/localized.h"
#include "services/native/native_facades.h"

using Kelvary::DifficultyType;
using Modules::General::ZmApplicationStateRegister::OnApplicationEnteredBackground;

namespace {

constexpr const char* COMPLETE_COUNT_KEY = "artworks_conplete_count";
constexpr const char* NOT_BUNDLE_COUNT_KEY = "not_bundle_artworks_complete_count";
constexpr const char* MINUTES_KEY = "minutes_in_game";
constexpr const char* SECONDS_KEY = "total_seconds_in_game_spend";
constexpr const char* MATCH_COUNT_KEY = "match_count";
constexpr const char* RETENTION_KEY = "is_need_send_retention_events";

constexpr int TUTORIAL_ARTWORKS = 3;
constexpr int FIRST_MIXED_COUNT = 14;
constexpr int LAST_MIXED_COUNT = 24;
constexpr int SUPER_HARD_PERIOD = 7;
constexpr int USER_TIME_IN_MINUTES_OFFSET = 5;

// Asks each counted artwork for its state, which may have to be read first, unlike the cached
// count below. It therefore serves just to give the count without bundles its first value.
int CountSavedAsComplete(bool includesBundles) {
    const auto isCounted = [&](const std::shared_ptr<Kelvary::ArtworkData>& artwork) {
        return artwork && (includesBundles || !artwork->IsPartOfBundle()) &&
               artwork->CachedStateData()->isComplete;
    };
    return static_cast<int>(
        std::ranges::count_if(Kelvary::ArtworksLibrary::Instance().AllArtworks(), isCounted));
}

/// The same of the states that are cached, which reads and saves none: before the catalogue and its states
/// are loaded, it counts none.
int CountCachedAsComplete(bool includesBundles) {
    const Kelvary::ArtworksLibrary* library = Kelvary::ArtworksLibrary::IfLoaded();
    if (!library) {
        return 0;
    }
    return static_cast<int>(std::ranges::count_if(library->AllArtworks(), [&](const auto& artwork) {
        return artwork && (includesBundles || !artwork->IsPartOfBundle()) && artwork->CachedStateIfAny() &&
               artwork->CachedStateIfAny()->isComplete;
    }));
}

}  // namespace

void StatisticsManager::Describe(Base::TypeBuilder<StatisticsManager>& type) {
    type.Field("artworksDailyOpenCount", &StatisticsManager::artworksDailyOpenCount)
        .Field("counterForAnnouncer", &StatisticsManager::counterForAnnouncer);
}

void StatisticsManager::DeclareGrowingValues() {
    using Kind = Engine::Growing::Kind;
    // These counts and the flags below can be merged with stored values later, so a new key of
    // either sort belongs in the matching list.
    for (const char* count : {COMPLETE_COUNT_KEY, NOT_BUNDLE_COUNT_KEY, "sessions_count_key", MATCH_COUNT_KEY,
                              MINUTES_KEY, SECONDS_KEY}) {
        Engine::Prefs::DeclareGrowing(count, Kind::Count);
    }
    for (const char* flag : {"is_gallery_first_time_shown", "is_general_notification_registered",
                             "is_custom_rate_us_was_showed"}) {
        Engine::Prefs::DeclareGrowing(flag, Kind::Flag);
    }
}

int StatisticsManager::ArtworksCompleteCount() const {
    // With 5 stored and 7 cached as complete the answer is 7. Before the library is loaded the
    // cached count is 0, and the stored one stands.
    return std::max(CustomPrefs::GetInt(COMPLETE_COUNT_KEY), CountCachedAsComplete(true));
}

void StatisticsManager::SetArtworksCompleteCount(int count) {
    CustomPrefs::SetInt(COMPLETE_COUNT_KEY, count);
}

void StatisticsManager::CountArtworkComplete(bool isPartOfBundle) {
    // What the preferences hold, and not what the artworks show: while the preferences cannot be read,
    // that is what the run adds, and a take-up adds it once.
    CustomPrefs::SetInt(COMPLETE_COUNT_KEY, CustomPrefs::GetInt(COMPLETE_COUNT_KEY) + 1);
    if (!isPartOfBundle) {
        // Called for its side effect: it gives a missing key its first value from the saved
        // artworks. If that value is 6, the next line stores 7. Without the call it would store 1,
        // and the key, now present, would never be filled from the saved artworks.
        NotBundleArtworksCompleteCount();
        CustomPrefs::SetInt(NOT_BUNDLE_COUNT_KEY, CustomPrefs::GetInt(NOT_BUNDLE_COUNT_KEY) + 1);
    }
}

bool StatisticsManager::IsTutorialComplete() const {
    return ArtworksCompleteCount() >= TUTORIAL_ARTWORKS;
}

// Up to 13 completed artworks the answer is Default. From 14 to 24 even counts give Default and
// odd ones Hard, so 15 is Hard and 24 is Default. From 25 on it is Hard, except for multiples of
// 7, such as 28 and 35, which are SuperHard.
DifficultyType StatisticsManager::GetDifficulty() const {
    const int count = ArtworksCompleteCount();
    if (count < FIRST_MIXED_COUNT) {
        return DifficultyType::Default;
    }
    if (count <= LAST_MIXED_COUNT) {
        return count % 2 == 0 ? DifficultyType::Default : DifficultyType::Hard;
    }
    return count % SUPER_HARD_PERIOD == 0 ? DifficultyType::SuperHard : DifficultyType::Hard;
}

int StatisticsManager::NotBundleArtworksCompleteCount() {
    // While the preferences are held back, a missing key does not prove that nothing was stored,
    // so no first value is written then.
    if (!CustomPrefs::HasKey(NOT_BUNDLE_COUNT_KEY) && !Engine::Prefs::IsHeldBack()) {
        SetNotBundleArtworksCompleteCount(CountSavedAsComplete(false));
    }
    return std::max(CustomPrefs::GetInt(NOT_BUNDLE_COUNT_KEY), CountCachedAsComplete(false));
}

void StatisticsManager::SetNotBundleArtworksCompleteCount(int count) {
    CustomPrefs::SetInt(NOT_BUNDLE_COUNT_KEY, count);
}

void StatisticsManager::CatchUpWithSavedArtworks() {
    if (Engine::Prefs::IsHeldBack()) {
        return;
    }
    // Each getter returns at least the stored number, so writing its answer back can raise a count
    // but not lower it: 4 stored and 6 cached become 6.
    SetArtworksCompleteCount(ArtworksCompleteCount());
    SetNotBundleArtworksCompleteCount(NotBundleArtworksCompleteCount());
}

int StatisticsManager::MatchCount() const {
    return CustomPrefs::GetInt(MATCH_COUNT_KEY);
}

void StatisticsManager::SetMatchCount(int count) {
    // Each call stands for one match of this session, whatever count is passed, so call it once
    // per match.
    ++matchPerSession;
    CustomPrefs::SetInt(MATCH_COUNT_KEY, count);
}

int StatisticsManager::MinutesInGame() const {
    return CustomPrefs::GetInt(MINUTES_KEY);
}

void StatisticsManager::SetMinutesInGame(int minutes) {
    // A smaller or equal number is ignored, so the stored minutes do not go back.
    if (minutes > MinutesInGame()) {
        CustomPrefs::SetInt(MINUTES_KEY, minutes);
    }
}

float StatisticsManager::TotalSecondsIngame() const {
    return CustomPrefs::GetFloat(SECONDS_KEY);
}

void StatisticsManager::SetTotalSecondsIngame(float seconds) {
    CustomPrefs::SetFloat(SECONDS_KEY, seconds);
    // Taking off a half before rounding gives the minutes already passed: 170 seconds are 2.83
    // minutes, and 2.33 rounds to 2, where 2.83 would round to 3.
    SetMinutesInGame(Engine::Math::RoundToInt(seconds / 60 - 0.5f));
}

float StatisticsManager::SecondsInGame() {
    // Loaded at first use, and caught up with a stored total that a take-up has raised since.
    secondsInGame = std::max(secondsInGame, TotalSecondsIngame());
    return secondsInGame;
}

void StatisticsManager::SetSecondsInGame(float seconds) {
    // Spares the preferences a write in each frame. With 100 stored, 100.4 stays in memory and 101
    // is written, so the stored total lags by less than a second.
    if (seconds - TotalSecondsIngame() >= 1) {
        SetTotalSecondsIngame(seconds);
    }
    secondsInGame = seconds;
}

void StatisticsManager::SetCheatedTime(Base::TimeSpan offset) {
    cheatedTime = offset;
    // The limit itself is still Normal: an offset of 5 minutes passes, and one of 6 is Cheated.
    currentTimeState =
        offset.TotalMinutes() > USER_TIME_IN_MINUTES_OFFSET ? TimeState::Cheated : TimeState::Normal;
}

bool StatisticsManager::IsNeedSeccesfullMatchByDate() const {
    // True once more minutes than the setting allows have gone by since the last quick match,
    // whose date OnTargetAchieved() stores.
    return (CurrentDateTime() - LastSeccessFullGameDate()).TotalMinutes() >
           SphereSettings::Instance().minutesToResetFirstMatch;
}

void StatisticsManager::SetIsNeedSendRetentionEvents(bool isNeeded) {
    CustomPrefs::SetBool(RETENTION_KEY, isNeeded);
}

void StatisticsManager::SendSimpleEvent(const std::string& eventName, AnalyticsType analyticsType) const {
    SendEvent(eventName, analyticsType, {});
}

void StatisticsManager::SendEvent(const std::string& eventName, AnalyticsType analyticsType,
                                  const Engine::AnalyticsSink::Parameters& values) const {
    // The type is a set of bits. An event goes out if the Engine bit is among them, and other bits
    // have no effect here; an event without a name is dropped.
    if ((static_cast<int>(analyticsType) & static_cast<int>(AnalyticsType::Engine)) && !eventName.empty()) {
        Engine::AnalyticsSink::CustomEvent(eventName, values);
    }
}

void StatisticsManager::HandleCreate() {
    SingletonBehaviour::HandleCreate();
    timeChecker.CheckServerTime();
    // MinValue means that no date is stored. If either date is missing both are written, so that
    // they describe the same launch.
    if (FirstLaunchTime() == DateTime::MinValue() || FirstLaunchExactTime() == DateTime::MinValue()) {
        SetFirstLaunchTime(Engine::Time::Now().Date());
        SetFirstLaunchExactTime(Engine::Time::Now());
    }
    // Decided once, and kept from then on: a player with no sessions yet gets true, one who
    // already has 3 gets false.
    if (!CustomPrefs::HasKey(RETENTION_KEY)) {
        SetIsNeedSendRetentionEvents(SessionsCount() <= 0);
    }
}

void StatisticsManager::HandleEnable() {
    SphereObject::OnTargetAchieved->Add(this, &StatisticsManager::OnTargetAchieved);
    Engine::LanguageManager::Instance().LanguageChanged.Add(this, &StatisticsManager::OnLanguageChanged);
    OnApplicationEnteredBackground->Add(this, &StatisticsManager::OnEnteredBackground);
}

void StatisticsManager::HandleDisable() {
    SphereObject::OnTargetAchieved->Remove(this, &StatisticsManager::OnTargetAchieved);
    OnApplicationEnteredBackground->Remove(this, &StatisticsManager::OnEnteredBackground);
}

void StatisticsManager::HandleFrame() {
    SetSecondsInGame(SecondsInGame() + Engine::Time::DeltaTime());
}

void StatisticsManager::HandlePause(bool isPaused) {
    // The system may end a paused game without a quit, so this can be the last chance to save.
    // Resuming writes nothing.
    if (isPaused) {
        Save();
    }
}

void StatisticsManager::HandleQuit() {
    Save();
}

void StatisticsManager::Save() {
    // The play time goes first, so that the save below includes it.
    SetSecondsInGame(SecondsInGame());
    CustomPrefs::Save();
}

void StatisticsManager::OnTargetAchieved(float completeTime, int) {
    // A time equal to the limit is not quick: with a limit of 60, 59.9 sets the date and clears
    // the run of slow matches, while 60 adds one to that run and leaves the date alone.
    const bool isQuick = completeTime < SphereSettings::Instance().timeToSeccessfullComplete;
    if (isQuick) {
        SetLastSeccessFullGameDate(CurrentDateTime());
    }
    SetUnSeccessfullMatchCount(isQuick ? 0 : UnSeccessfullMatchCount() + 1);
}

void StatisticsManager::OnLanguageChanged(Engine::LanguageManager&) {
    SetCurrentLanguageIndex(LanguageManagerExtensions::CurrentLanguageIndex());
}

#pragma once

#include <string>

#include "engine/platform/device.h"
#include "game/core/difficulty_type.h"
#include "game/core/time_checker.h"
#include "services/custom_prefs.h"
#include "services/singleton_behaviour.h"

namespace Engine {
class LanguageManager;
}

/// Of the device's clock, as the time check found it.
enum class TimeState { None = 0, Normal = 1, Cheated = 2, Undefined = 3 };

/// Bit flags.
enum class AnalyticsType {
    None = 0,
    Engine = 1,
    AppsFlyer = 2,
    Tenjin = 4,
    Tapjoy = 8,
    DefaultAd = 6,
    DefaultGame = 1,
    All = 15
};

// Declares `Name()` and `SetName(value)` over one key. The keys are in players' files: keep their spelling.
#define STORED(Type, Kind, Name, key, fallback)       \
    Type Name() const {                               \
        return CustomPrefs::Get##Kind(key, fallback); \
    }                                                 \
    void Set##Name(Type value) {                      \
        CustomPrefs::Set##Kind(key, value);           \
    }

/// The player's progress counters and dates. A stored value is read afresh every time; a write reaches the
/// disk at the next pause or quit.
class StatisticsManager : public SingletonBehaviour<StatisticsManager> {
public:
    using DateTime = Base::DateTime;

    static constexpr const char* LANGUAGE_KEY = "current_language_index";
    static constexpr const char* FIRST_LAUNCH_EXACT_TIME = "first_launch_exact_time";
    static constexpr const char* LAST_RETANTION_DAY_KEY = "last_retantion_day_key";

    static void Describe(Base::TypeBuilder<StatisticsManager>& type);

    STORED(int, Int, BackButtonPressedCount, "back_button_pressed_count", 0)
    STORED(int, Int, UnSeccessfullMatchCount, "unseccessful_match_count", 0)
    STORED(int, Int, CurrentLanguageIndex, LANGUAGE_KEY, -1)
    STORED(int, Int, CurrentGiftSequenceNumber, "gift_sequence_number", 0)
    STORED(int, Int, LevelCompleteCount, "level_complete_count", 0)
    STORED(int, Int, SessionsCount, "sessions_count_key", 0)
    STORED(int, Int, CurrentDayReturnCount, "current_day_return_count", 0)
    STORED(int, Int, DayForCurrentDayReturnCount, "day_for_current_day_return_count", 0)
    STORED(int, Int, LastSendedRetentionDay, LAST_RETANTION_DAY_KEY, 0)
    STORED(bool, Bool, IsGalleryFirstTimeShown, "is_gallery_first_time_shown", false)
    STORED(bool, Bool, IsAppsflyerIdSend, "is_appsflyer_id_send", false)
    STORED(bool, Bool, IsGeneralNotificationRegistered, "is_general_notification_registered", false)
    STORED(bool, Bool, IsCustomRatePopupWasShowed, "is_custom_rate_us_was_showed", false)
    STORED(DateTime, DateTime, LastSeccessFullGameDate, "last_seccessfull_game_time", {})
    STORED(DateTime, DateTime, LastVideoWatchTime, "last_video_watch_time", {})
    STORED(DateTime, DateTime, LastRealUtcDate, ::TimeChecker::LAST_REAL_UTC_DATE_KEY, {})
    STORED(DateTime, DateTime, FirstLaunchTime, "first_launch_time", {})
    STORED(DateTime, DateTime, FirstLaunchExactTime, FIRST_LAUNCH_EXACT_TIME, {})
    STORED(DateTime, DateTime, LastCurrnetDate, "last_current_date", {})
    STORED(std::string, String, LastApplicationVersion, "last_application_version", "")

    /// Declares the counts and flags that only grow, so that what a run adds while the preferences cannot be
    /// read is added to what they hold once they can.
    static void DeclareGrowingValues();

    /// Never fewer than the saved artworks show complete: their files keep them whatever becomes of the
    /// preferences.
    int ArtworksCompleteCount() const;
    void SetArtworksCompleteCount(int count);
    /// The win of an artwork that was not complete: one more in each count that it belongs to.
    void CountArtworkComplete(bool isPartOfBundle);

    /// Three artworks are complete.
    bool IsTutorialComplete() const;
    /// Of the next match.
    Kelvary::DifficultyType GetDifficulty() const;

    /// Counted from the saved artworks the first time, and never fewer than they show complete.
    int NotBundleArtworksCompleteCount();
    void SetNotBundleArtworksCompleteCount(int count);

    /// Raises the stored completed counts to what the saved artworks show, when the preferences were lost.
    /// While they cannot be read, the counts of the run start from nothing, so that a take-up adds to what
    /// they hold only the wins of the run.
    void CatchUpWithSavedArtworks();

    int MatchCount() const;
    /// Also counts a match of this run.
    void SetMatchCount(int count);
    int MatchPerSession() const { return matchPerSession; }
    int MatchPerSessionCount() const { return matchPerSessionCount; }
    int ArtworksDailyOpenCount() const { return artworksDailyOpenCount; }

    /// The result screen shows the announcer when this is 4, and counts on from 0.
    int CounterForAnnouncer() const { return counterForAnnouncer; }
    void SetCounterForAnnouncer(int count) { counterForAnnouncer = count; }

    /// Never goes down.
    int MinutesInGame() const;
    void SetMinutesInGame(int minutes);
    float TotalSecondsIngame() const;
    void SetTotalSecondsIngame(float seconds);
    /// Kept in memory, and stored whenever it is a second ahead.
    float SecondsInGame();
    void SetSecondsInGame(float seconds);

    TimeState CurrentTimeState() const { return currentTimeState; }
    void SetCurrentTimeState(TimeState state) { currentTimeState = state; }
    Base::TimeSpan CheatedTime() const { return cheatedTime; }
    /// More than five minutes count as cheating.
    void SetCheatedTime(Base::TimeSpan offset);
    ::TimeChecker& TimeChecker() { return timeChecker; }
    DateTime CurrentDateTime() const { return timeChecker.CurrentTime(); }

    /// The last quick win is longer ago than the sphere settings allow.
    bool IsNeedSeccesfullMatchByDate() const;

    bool IsNeedSendRetentionEvents() const { return true; }
    void SetIsNeedSendRetentionEvents(bool isNeeded);
    bool IsEventsSendAvailable() const { return true; }

    /// Only the engine's analytics are connected.
    void SendSimpleEvent(const std::string& eventName, AnalyticsType analyticsType) const;
    void SendEvent(const std::string& eventName, AnalyticsType analyticsType,
                   const Engine::AnalyticsSink::Parameters& values) const;
    /// These two have no service behind them in this edition.
    void SendAnalytics(const std::string&, const Engine::AnalyticsSink::Parameters&) const {}
    static void SetUserProperty(const std::string&, const std::string&) {}

    /// The real time since start-up before which the gameplay does not offer its help again.
    float NextHelpTime = 0;

protected:
    void HandleCreate() override;
    void HandleEnable() override;
    void HandleDisable() override;
    void HandlePause(bool isPaused) override;
    void HandleQuit() override;

private:
    void HandleFrame() override;

    void Save();
    void OnTargetAchieved(float completeTime, int swipeCount);
    void OnLanguageChanged(Engine::LanguageManager& languages);
    void OnEnteredBackground(bool) { SecondsInGame(); }

    ::TimeChecker timeChecker;
    int matchPerSessionCount = 0;
    int artworksDailyOpenCount = 4;
    int counterForAnnouncer = 4;
    Base::TimeSpan cheatedTime;
    TimeState currentTimeState = TimeState::Normal;
    /// Negative until it is first read.
    float secondsInGame = -1;
    int matchPerSession = 0;
};

#undef STORED

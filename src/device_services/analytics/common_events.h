#pragma once

#include <array>
#include <cstdint>

#include "services/contracts/analytics.h"

/// The names and parameters of all analytics events. Each carries the current session's id, which is empty
/// until a session has started. Sending before the queue has registered the manager is an error.
namespace Modules::Analytics::CommonEvents {

using General::Abstraction::EventParameters;
/// An absent text is sent as null.
using Text = std::optional<std::string>;

/// Both are sent by name.
enum class LevelResult { Complete = 0, Fail = 1, Exit = 2, Reload = 3, Skip = 4 };
enum class UnlockType { Free = 0, Ads = 2, Progress = 3, Roulette = 4, DailyGift = 5, Other = 6 };

// Advertising: the service's and the module's names become part of the event's.

void SendAdRequest(const std::string& serviceName, const std::string& adModule, const Text& adIdentifier);
void SendAdRespond(const std::string& serviceName, const std::string& adModule, int delay,
                   const Text& responseResultType, const Text& errorDescription, const Text& adIdentifier);
void SendImpressionData(const std::string& serviceName, const Text& impressionJsonData,
                        const Text& adIdentifier, float revenue);
void SendAdShow(const std::string& serviceName, const std::string& adModule, const Text& responseResultType,
                int delay, const Text& errorDescription, const Text& adIdentifier, const Text& placement);
void SendAdClick(const std::string& serviceName, const std::string& adModule, const Text& adIdentifier,
                 const Text& placement);
void SendAdExpire(const std::string& serviceName, const std::string& adModule, int delay,
                  const Text& adIdentifier);
void SendAdAvailabilityCheck(const std::string& serviceName, const std::string& adModule,
                             bool adAvailabilityStatus, const Text& adPlacement);

/// Makes a new session id.
void SendSessionStart();
void SendSessionFinish(int sessionLengthInSeconds);

// Levels: an empty `levelId` is left out. An optional parameter that repeats a key throws.

void SendLevelStart(int levelNumber, const std::string& levelId = {},
                    const EventParameters& optionalParameters = {});
void SendLevelFinish(int levelNumber, int levelTimeInSeconds, LevelResult levelResult,
                     const std::string& levelId = {}, const EventParameters& optionalParameters = {});
void SendSubLevelStart(int levelNumber, int subLevelNumber, const std::string& levelId = {});
void SendSubLevelFinish(int levelNumber, int subLevelNumber, int matchTimeInSeconds, LevelResult matchResult,
                        const std::string& levelId = {});

void SendUnlockContent(int levelNumber, UnlockType unlockType, const Text& contentCategory,
                       const Text& contentName);

}  // namespace Modules::Analytics::CommonEvents

/// Sends the session and retention events. The processor starts it, and only when it has a back end.
namespace Modules::Analytics::CommonGameAnalyticsTracker {

/// No retention event is sent sooner after the first launch.
constexpr int FirstDayRetentionHoursOffset = 4;
constexpr const char* RetentionEventFormat = "retention_{0}";
/// Calendar days after the first launch.
constexpr std::array<std::int64_t, 2> RetentionsDays{1, 2};

/// Sends today's retention event if one is due, starts a session, and follows the application's state.
void Initialize();

}  // namespace Modules::Analytics::CommonGameAnalyticsTracker

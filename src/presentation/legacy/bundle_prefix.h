#pragma once

#include <string>

/// Identifiers made from the application's own, such as "org.example.game". Stored keys are built on them,
/// and they stay the same for the whole run.
namespace BundlePrefix {

constexpr const char* DOT_SUFFIX = ".";
constexpr const char* IAP_SUFFIX = "iap.";
constexpr const char* LEADERBOARD_SUFFIX = "gc.lb.";
constexpr const char* ACHIEVEMENT_SUFFIX = "gc.ach.";

/// What stands before and after an identifier's second dot; both are empty when it has none.
struct Halves {
    std::string company;
    std::string app;
};
Halves Split(const std::string& bundleId);

const std::string& BundleID();
std::string BundleCompanyID();
std::string BundleAppID();
std::string PrefixBundleID();
std::string PrefixLeaderboardID();
std::string PrefixAchievementID();
std::string PrefixInAppPurchaseID();

}  // namespace BundlePrefix

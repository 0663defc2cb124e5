/*
 * Derives its strings from one cached copy of the application's identifier, either by cutting it
 * at the second dot or by appending suffixes.
 */
#include "presentation/legacy/bundle_prefix.h"

#include "base/statics.h"
#include "engine/core/application.h"

namespace BundlePrefix {

namespace {

struct CachedIdentifier {
    std::string text = Engine::Application::Identifier();
};

Base::Static<CachedIdentifier> cachedBundleID;

}  // namespace

Halves Split(const std::string& bundleId) {
    const std::size_t first = bundleId.find('.');
    // A leading dot counts as malformed, so ".a.b" gives two empty halves.
    if (first == 0 || first == std::string::npos) {
        return {};
    }
    const std::size_t second = bundleId.find('.', first + 1);
    if (second == std::string::npos) {
        return {};
    }
    // Later dots stay in the second half: "org.example.game.lite" gives "org.example" and
    // "game.lite".
    return {bundleId.substr(0, second), bundleId.substr(second + 1)};
}

const std::string& BundleID() {
    return cachedBundleID->text;
}

std::string BundleCompanyID() {
    return Split(BundleID()).company;
}

std::string BundleAppID() {
    return Split(BundleID()).app;
}

std::string PrefixBundleID() {
    return BundleID() + DOT_SUFFIX;
}

std::string PrefixLeaderboardID() {
    // For "org.example.game" this gives "org.example.game.gc.lb.", ready for a name to follow.
    return PrefixBundleID() + LEADERBOARD_SUFFIX;
}

std::string PrefixAchievementID() {
    return PrefixBundleID() + ACHIEVEMENT_SUFFIX;
}

std::string PrefixInAppPurchaseID() {
    return PrefixBundleID() + IAP_SUFFIX;
}

}  // namespace BundlePrefix

/*
 * Models the settings of a build target in two layers. The base in Quorin::Application is an asset
 * with an id, a name and a timestamp; the global classes add store addresses and platform
 * settings. The global AppProfile::Instance hides the base's static method of that name: it builds
 * a Google Play profile in memory, while the base's loads the asset. Android, GooglePlay and Ios
 * cast what the global one returns.
 */
#include "framework/profiles/app_profile.h"

#include "base/date_time.h"
#include "base/errors.h"
#include "base/guid.h"
#include "base/type_builder.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace Quorin::Application {

// A described name is separate from its C++ name: _name stands for _profileName, so renaming a
// member leaves the described name as it was.
void AppProfile::Describe(Base::TypeBuilder<AppProfile>& type) {
    type.Field("_identifier", &AppProfile::_identifier)
        .Field("_timestamp", &AppProfile::_timestamp)
        .Field("_name", &AppProfile::_profileName)
        .Field("CompanyName", &AppProfile::CompanyName)
        .Field("ProductName", &AppProfile::ProductName)
        .Field("ProductVersion", &AppProfile::ProductVersion)
        .Field("BundleId", &AppProfile::BundleId);
}

std::shared_ptr<AppProfile> AppProfile::Instance() {
    auto profile = Engine::Resources::Load<AppProfile>(ASSET_PATH);
    if (!profile) {
        throw Engine::AssetError(std::string(ASSET_PATH) + " asset is not found");
    }
    return profile;
}

// Not const, because the first call on a profile without an id stores one; later calls on the same
// object return it unchanged. The reference lives no longer than the profile.
const std::string& AppProfile::Identifier() {
    if (_identifier.empty()) {
        _identifier = Base::Guid::New().ToString();
    }
    return _identifier;
}

void AppProfile::SetName(const std::string& name) {
    _profileName = name;
    // Qualified, since a plain SetName would call this method again without end.
    Asset::SetName(name);
}

// Without a name this may create and store the id, through Identifier(). Neither branch makes a
// copy, so the reference points into the profile.
const std::string& AppProfile::GetNameOrIdentifier() {
    return _profileName.empty() ? Identifier() : _profileName;
}

void AppProfile::ResetTimestamp() {
    _timestamp = Engine::Time::UtcNow().Ticks();
}

}  // namespace Quorin::Application

namespace {

constexpr const char* PLACEHOLDER_BUNDLE_ID = "com.example.mosaro";

// A Google Play profile passes the cast as GooglePlayAppProfile and as its base AndroidAppProfile,
// but not as IosAppProfile. Two calls give two objects, so a change made through one result does
// not show in the other.
template <class Profile>
std::shared_ptr<Profile> InstanceAs() {
    auto profile = std::dynamic_pointer_cast<Profile>(AppProfile::Instance());
    if (!profile) {
        throw Base::InvalidCastError("The application's profile is for another platform.");
    }
    return profile;
}

}  // namespace

std::shared_ptr<AppProfile> AppProfile::Instance() {
    const auto profile = std::make_shared<GooglePlayAppProfile>();
    profile->BundleId = PLACEHOLDER_BUNDLE_ID;
    return profile;
}

std::shared_ptr<AndroidAppProfile> AppProfile::Android() {
    return InstanceAs<AndroidAppProfile>();
}

std::shared_ptr<GooglePlayAppProfile> AppProfile::GooglePlay() {
    return InstanceAs<GooglePlayAppProfile>();
}

std::shared_ptr<IosAppProfile> AppProfile::Ios() {
    return InstanceAs<IosAppProfile>();
}

std::string AppProfile::GetApplicationPageUrl(AppUrlType, const std::string&) const {
    return {};
}

std::string AppProfile::GetApplicationReviewPageUrl(AppUrlType, const std::string&) const {
    return {};
}

// Extends names the asset layer directly, because the global AppProfile in between adds no fields.
void AndroidAppProfile::Describe(Base::TypeBuilder<AndroidAppProfile>& type) {
    type.Extends<Quorin::Application::AppProfile>().Field("BundleVersionCode",
                                                          &AndroidAppProfile::BundleVersionCode);
}

std::string AndroidAppProfile::GetSharedFilesProviderAuthorities() const {
    const std::string authorities = BundleId + ".quorin.sharedfilesprovider";
    Engine::Log::Info(authorities);
    return authorities;
}

// PlatformDefault and AppLink both take the market scheme. With BundleId a.b and an empty
// storeIdentifier, the address ends in details?id=a.b.
std::string GooglePlayAppProfile::GetApplicationPageUrl(AppUrlType urlType,
                                                        const std::string& storeIdentifier) const {
    const std::string store =
        urlType == AppUrlType::Http ? "http://play.google.com/store/apps/" : "market://";
    return store + "details?id=" + (storeIdentifier.empty() ? BundleId : storeIdentifier);
}

std::string GooglePlayAppProfile::GetApplicationReviewPageUrl(AppUrlType urlType,
                                                              const std::string& storeIdentifier) const {
    return GetApplicationPageUrl(urlType, storeIdentifier);
}

void IosAppProfile::Describe(Base::TypeBuilder<IosAppProfile>& type) {
    type.Extends<Quorin::Application::AppProfile>()
        .Field("ProductDisplayName", &IosAppProfile::ProductDisplayName)
        .Field("ProductAppleId", &IosAppProfile::ProductAppleId)
        .Field("BuildNumber", &IosAppProfile::BuildNumber)
        .Field("ReceiveMemoryWarnings", &IosAppProfile::ReceiveMemoryWarnings);
}

std::string IosAppProfile::GetApplicationPageUrl(AppUrlType, const std::string& storeIdentifier) const {
    return StorePage(storeIdentifier) + "?mt=8";
}

std::string IosAppProfile::GetApplicationReviewPageUrl(AppUrlType, const std::string& storeIdentifier) const {
    return StorePage(storeIdentifier) + "?action=write-review";
}

// The letters "id" are added here, so both sources hold the bare number: 123 gives a path ending
// in id123. No query is added, which lets the two callers append their own.
std::string IosAppProfile::StorePage(const std::string& storeIdentifier) const {
    return "https://apps.apple.com/app/id" + (storeIdentifier.empty() ? ProductAppleId : storeIdentifier);
}

void WindowsAppProfile::Describe(Base::TypeBuilder<WindowsAppProfile>& type) {
    type.Extends<Quorin::Application::AppProfile>()
        .Field("DefaultIsFullScreen", &WindowsAppProfile::DefaultIsFullScreen)
        .Field("DefaultIsNativeResolution", &WindowsAppProfile::DefaultIsNativeResolution)
        .Field("DefaultScreenHeight", &WindowsAppProfile::DefaultScreenHeight)
        .Field("DefaultScreenWidth", &WindowsAppProfile::DefaultScreenWidth)
        .Field("ForceToApplyResolution", &WindowsAppProfile::ForceToApplyResolution);
}

void WindowsSteamAppProfile::Describe(Base::TypeBuilder<WindowsSteamAppProfile>& type) {
    type.Extends<WindowsAppProfile>().Field("AppId", &WindowsSteamAppProfile::AppId);
}

#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/assets/asset.h"

namespace Quorin::Application {

/// What is common to every build target of the application.
class AppProfile : public Engine::Asset {
public:
    static constexpr const char* ASSET_PATH = "AppProfile";

    static void Describe(Base::TypeBuilder<AppProfile>& type);

    /// The profile asset. Throws `Engine::AssetError` when there is none.
    static std::shared_ptr<AppProfile> Instance();

    /// A random id, made when first asked for.
    const std::string& Identifier();

    const std::string& Name() const { return _profileName; }
    /// Also renames the asset.
    void SetName(const std::string& name);
    const std::string& GetNameOrIdentifier();

    /// In ticks of UTC.
    std::int64_t Timestamp() const { return _timestamp; }
    void ResetTimestamp();

    std::string CompanyName;
    std::string ProductName;
    std::string ProductVersion;
    std::string BundleId;

protected:
    AppProfile() = default;

private:
    std::string _identifier;
    std::int64_t _timestamp = 0;
    std::string _profileName;
};

/// A concrete profile class has one as `ENTRY`, for tools that list them.
struct AppProfileEntryAttribute {
    const char* DisplayName;
};

class AppProfileExtension : public virtual Base::Object {
protected:
    AppProfileExtension() = default;
};

}  // namespace Quorin::Application

class AndroidAppProfile;
class GooglePlayAppProfile;
class IosAppProfile;

enum class AppUrlType { PlatformDefault, Http, AppLink };

class AppProfileExtension : public Quorin::Application::AppProfileExtension {
protected:
    AppProfileExtension() = default;
};

/// A build target, with the addresses of the application in its store.
class AppProfile : public Quorin::Application::AppProfile {
public:
    /// A new Google Play profile each time, with nothing set but a placeholder bundle id.
    static std::shared_ptr<AppProfile> Instance();

    /// `Instance` as that class, or an invalid-cast error.
    static std::shared_ptr<AndroidAppProfile> Android();
    static std::shared_ptr<GooglePlayAppProfile> GooglePlay();
    static std::shared_ptr<IosAppProfile> Ios();

    /// Empty for a target without a store. An empty identifier stands for this application's own.
    virtual std::string GetApplicationPageUrl(AppUrlType urlType, const std::string& storeIdentifier) const;
    virtual std::string GetApplicationReviewPageUrl(AppUrlType urlType,
                                                    const std::string& storeIdentifier) const;

protected:
    AppProfile() = default;
};

class AndroidAppProfile : public AppProfile {
public:
    static void Describe(Base::TypeBuilder<AndroidAppProfile>& type);

    std::string GetSharedFilesProviderAuthorities() const;

    int BundleVersionCode = 1;
};

class GooglePlayAppProfile final : public AndroidAppProfile {
public:
    static constexpr Quorin::Application::AppProfileEntryAttribute ENTRY{"Google Play"};

    std::string GetApplicationPageUrl(AppUrlType urlType, const std::string& storeIdentifier) const override;
    std::string GetApplicationReviewPageUrl(AppUrlType urlType,
                                            const std::string& storeIdentifier) const override;
};

class IosAppProfile final : public AppProfile {
public:
    static constexpr Quorin::Application::AppProfileEntryAttribute ENTRY{"iOS"};

    static void Describe(Base::TypeBuilder<IosAppProfile>& type);

    std::string GetApplicationPageUrl(AppUrlType urlType, const std::string& storeIdentifier) const override;
    std::string GetApplicationReviewPageUrl(AppUrlType urlType,
                                            const std::string& storeIdentifier) const override;

    std::string ProductDisplayName;
    std::string ProductAppleId;
    int BuildNumber = 0;
    bool ReceiveMemoryWarnings = true;

private:
    std::string StorePage(const std::string& storeIdentifier) const;
};

class WindowsAppProfile : public AppProfile {
public:
    static void Describe(Base::TypeBuilder<WindowsAppProfile>& type);

    bool DefaultIsFullScreen = true;
    bool DefaultIsNativeResolution = true;
    int DefaultScreenHeight = 1080;
    int DefaultScreenWidth = 1920;
    bool ForceToApplyResolution = false;

protected:
    WindowsAppProfile() = default;
};

class WindowsStandaloneAppProfile final : public WindowsAppProfile {
public:
    static constexpr Quorin::Application::AppProfileEntryAttribute ENTRY{"Windows - Standalone"};
};

class WindowsSteamAppProfile final : public WindowsAppProfile {
public:
    static constexpr Quorin::Application::AppProfileEntryAttribute ENTRY{"Windows - Steam"};

    static void Describe(Base::TypeBuilder<WindowsSteamAppProfile>& type);

    std::uint32_t AppId = 0;
};

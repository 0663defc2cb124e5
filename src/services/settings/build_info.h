#pragma once

#include <map>
#include <string>

#include "services/scriptable_singleton.h"

/// Facts about this build, from a text asset that the build server writes.
namespace BuildInfo {

constexpr const char* BuildNumberKey = "BuildNumber";
constexpr const char* BranchKey = "GitBranch";
constexpr const char* BuildInfoFileResourcePath = "jenkins_build_info";

/// These tell the special editions apart; this is none of them.
constexpr bool IsDebugBuild() {
    return false;
}
constexpr bool IsUaBuild() {
    return false;
}
constexpr bool IsChinaBuild() {
    return false;
}

/// Empty without the asset.
const std::map<std::string, std::string>& BuildInfoDictionary();
/// Empty for an unknown key.
std::string GetInfoByKey(const std::string& key);

}  // namespace BuildInfo

/// The application's identity in each store. The accessors answer for Android.
class TargetSettings : public ScriptableSingleton<TargetSettings> {
public:
    struct Identity {
        static void Describe(Base::TypeBuilder<Identity>& type);

        std::string applicationIdentifier;
        std::string applicationName;
        std::string applicationCompany;
        std::string engineProjectId;
        std::string versionName;
    };
    using AndroidSettings = Identity;
    using IosSettings = Identity;

    static void Describe(Base::TypeBuilder<TargetSettings>& type);

    static std::string ApplicationIdentifier() { return Instance().androidSettings.applicationIdentifier; }
    static std::string ApplicationName() { return Instance().androidSettings.applicationName; }
    static std::string ApplicationCompany() { return Instance().androidSettings.applicationCompany; }
    static std::string EngineProjectId() { return Instance().androidSettings.engineProjectId; }
    static std::string VersionName() { return Instance().androidSettings.versionName; }

    AndroidSettings androidSettings;
    IosSettings iosSettings;
};

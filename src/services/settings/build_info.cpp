/*
 * Reads the build facts once from a JSON text asset, and gives the fields of TargetSettings the
 * names they are serialized under.
 */
#include "services/settings/build_info.h"

#include "base/serializer.h"
#include "base/type_builder.h"
#include "engine/assets/resources.h"

namespace BuildInfo {

const std::map<std::string, std::string>& BuildInfoDictionary() {
    using Facts = std::map<std::string, std::string>;
    // An empty optional means not read yet; an empty map means read without finding any facts, so
    // a missing asset is not looked for again.
    static Base::Static<std::optional<Facts>> facts;
    if (!*facts) {
        const auto asset = Engine::Resources::Load<Engine::TextAsset>(BuildInfoFileResourcePath);
        *facts = asset ? Base::Serializer().FromJson<Facts>(asset->text) : Facts();
    }
    return **facts;
}

std::string GetInfoByKey(const std::string& key) {
    // Checked first because at throws for an unknown key.
    return BuildInfoDictionary().contains(key) ? BuildInfoDictionary().at(key) : std::string();
}

}  // namespace BuildInfo

void TargetSettings::Identity::Describe(Base::TypeBuilder<Identity>& type) {
    type.Field("applicationIdentifier", &Identity::applicationIdentifier)
        .Field("applicationName", &Identity::applicationName)
        .Field("applicationCompany", &Identity::applicationCompany)
        .Field("engineProjectId", &Identity::engineProjectId)
        .Field("versionName", &Identity::versionName);
}

// Both fields are of type Identity, so its Describe serves both stores.
void TargetSettings::Describe(Base::TypeBuilder<TargetSettings>& type) {
    type.Field("androidSettings", &TargetSettings::androidSettings)
        .Field("iosSettings", &TargetSettings::iosSettings);
}

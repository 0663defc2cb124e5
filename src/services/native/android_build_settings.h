#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/type.h"
#include "base/value.h"
#include "services/scriptable_singleton.h"
#include "services/singleton_behaviour.h"

// What the modules add to the Android manifest and to the Gradle templates. Only packaging tools read it.

enum class AndroidManifestParent { Manifest = 0, Application = 1, MainActivity = 2 };

enum class AndroidGradleTagType {
    Dependencies = 0,
    Repositories = 1,
    PluginsAbove = 2,
    PluginsBelow = 3,
    BuildScriptDependencies = 4,
    BuildScriptRepositories = 5
};

/// The markers in the templates, above which lines are inserted.
namespace AndroidGradleTagString {

constexpr const char* DEPENDENCIES = "**CUSTOMDEPENDENCIES**";
constexpr const char* REPOSITORIES = "**CUSTOMREPOSITORIES**";
constexpr const char* PLUGINSABOVE = "**CUSTOMPLUGINSABOVE**";
constexpr const char* PLUGINSBELOW = "**CUSTOMPLUGINSBELOW**";
constexpr const char* BUILDSCRIPTDEPENDENCIES = "**CUSTOMBUILDSCRIPTDEPENDENCIES**";
constexpr const char* BUILDSCRIPTREPOSITORIES = "**CUSTOMBUILDSCRIPTREPOSITORIES**";

}  // namespace AndroidGradleTagString

namespace AndroidGradleUtilities {

constexpr char GradleSeparator = '\t';
constexpr const char* MainTemplateFilePath = "Plugins/Android/mainTemplate.gradle";
constexpr const char* BaseProjectTemplateFilePath = "Plugins/Android/baseProjectTemplate.gradle";

/// Relative to the asset folder. Throws `Base::KeyNotFoundError` for a value that is no member.
std::string FilePathByTagType(AndroidGradleTagType tagType);

}  // namespace AndroidGradleUtilities

struct AndroidManifestElement {
    static void Describe(Base::TypeBuilder<AndroidManifestElement>& type);

    /// The format itself until values have been set.
    const std::string& Content() const { return content.empty() ? contentFormat : content; }
    /// Escapes, in `values` too, those that are all digits, so that the manifest takes them as text.
    void SetValues(std::vector<std::string>& values);

    AndroidManifestParent parent = AndroidManifestParent::Manifest;
    /// With "{0}", "{1}" and so on for the values.
    std::string contentFormat;
    std::string content;
};

struct AndroidGradleElement {
    static void Describe(Base::TypeBuilder<AndroidGradleElement>& type);

    AndroidGradleTagType type = AndroidGradleTagType::Dependencies;
    std::string additionalText;
};

class AndroidBuildSettings {
public:
    static void Describe(Base::TypeBuilder<AndroidBuildSettings>& type);

    const std::vector<AndroidGradleElement>& AndroidGradleElements() const { return _gradleElements; }
    const std::vector<AndroidManifestElement>& AndroidManifestElements() const { return _manifestElements; }
    void SetAndroidManifestElements(std::vector<AndroidManifestElement> all) {
        _manifestElements = std::move(all);
    }
    bool IsUseStartGradleElements() const { return _isUseStartGradleElements; }
    void SetUseStartGradleElements(bool isUsed) { _isUseStartGradleElements = isUsed; }

    void SetKeysToManifest(std::vector<std::string> keys);
    void AddGradleElements(AndroidGradleTagType tagType, const std::vector<std::string>& elements);
    /// Drops the Gradle elements.
    void Reset() { _gradleElements.clear(); }

private:
    std::vector<AndroidManifestElement> _manifestElements;
    bool _isUseStartGradleElements = true;
    std::vector<AndroidGradleElement> _gradleElements;
};

class GradleBuldSettings : public ScriptableSingleton<GradleBuldSettings> {
public:
    static void Describe(Base::TypeBuilder<GradleBuldSettings>& type);

    static AndroidBuildSettings& AndroidSettings() { return Instance()._androidSettings; }
    static const std::vector<std::string>& Files() { return Instance()._files; }
    static std::vector<std::string> DependenciesGradleElements();
    /// The marker; empty for a value that is no member.
    static std::string GetTagByType(AndroidGradleTagType type);

private:
    std::vector<std::string> _files;
    AndroidBuildSettings _androidSettings;
};

/// For signing in to the store's game services.
class ZmGPGSSettings : public ScriptableSingleton<ZmGPGSSettings> {
public:
    static void Describe(Base::TypeBuilder<ZmGPGSSettings>& type);

    static bool IsGpgsEnabled() { return Instance()._isGpgsEnabled; }
    static std::string AppId() { return Instance()._appId; }
    static std::string WebClientId() { return Instance()._webClientId; }
    static AndroidBuildSettings& AndroidSettings() { return Instance()._androidSettings; }
    static std::vector<std::string> DependenciesGradleElements();

private:
    bool _isGpgsEnabled = false;
    std::string _appId;
    std::string _webClientId;
    AndroidBuildSettings _androidSettings;
};

/// Lets tools reach an object's methods and constants by name, which type descriptors do not list.
class NamedMembers : public virtual Base::Object {
public:
    using Method = Base::Callback<Base::Value(const std::vector<Base::Value>&)>;

    std::map<std::string, Method> methods;
    std::map<std::string, Base::Value> constants;
};

class AndroidSettingUtils : public SingletonBehaviour<AndroidSettingUtils> {
public:
    using Texts = std::vector<std::string>;

    static Texts SplitString(std::string_view targetString);
    static bool IsArraysEquals(const std::optional<Texts>& firstArray,
                               const std::optional<Texts>& secondArray);

    /// Null when there is none. Properties are the described ones; the others come from `NamedMembers`.
    static const NamedMembers::Method* GetMethod(const Base::Object& target, const std::string& methodName);
    static const Base::Field* GetProperty(const Base::Object& target, const std::string& propertyName);
    static const Base::Value* GetConstant(const Base::Object& target, const std::string& propertyName);
    static bool HasMethod(const Base::Object& target, const std::string& name) {
        return GetMethod(target, name);
    }
    static bool HasProperty(const Base::Object& target, const std::string& name) {
        return GetProperty(target, name);
    }
    static bool HasConstant(const Base::Object& target, const std::string& name) {
        return GetConstant(target, name);
    }
    /// Null, and a line in the log, when there is no such method.
    static Base::Value CallMethod(const Base::Object& targetObject, const std::string& methodName,
                                  const std::vector<Base::Value>& parameters);

    static void AddGradleElements(const std::vector<AndroidGradleElement>& elements);
    /// Inserts the text above each marker of a file in the asset folder, unless the file has it already.
    static void PutTextByTag(const std::string& tag, const std::string& text, const std::string& file);

    /// Those of the folders inside come first.
    static Texts GetAllFilesInDirectory(const std::string& directory, const std::string& mask);
};

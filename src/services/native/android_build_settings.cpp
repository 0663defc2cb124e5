/*
 * Turns the modules' build needs into manifest text and into lines of the Gradle templates.
 * SetKeysToManifest fills the manifest formats with keys, while
 * AndroidBuildSettings::AddGradleElements only collects lines.
 * AndroidSettingUtils::AddGradleElements takes such a list, finds the marker and template of each
 * type in one table, and edits the file through PutTextByTag. The dependency lists are single
 * strings that SplitString cuts at tabs. A separate group of lookups finds an object's methods,
 * properties and constants by name.
 */
#include "services/native/android_build_settings.h"

#include <algorithm>

#include "base/errors.h"
#include "base/files.h"
#include "base/type_builder.h"
#include "engine/core/application.h"
#include "services/custom_debug.h"
#include "services/utilities/path_utils.h"

namespace {

using AndroidGradleUtilities::BaseProjectTemplateFilePath;
using AndroidGradleUtilities::MainTemplateFilePath;

// Ties a marker to the template that holds it. The enum's value is the index into the table, so a
// new member needs its row at the same position.
struct TagInfo {
    const char* marker;
    const char* file;
};

/// In the order of `AndroidGradleTagType`.
constexpr TagInfo TAGS[] = {
    {AndroidGradleTagString::DEPENDENCIES, MainTemplateFilePath},
    {AndroidGradleTagString::REPOSITORIES, BaseProjectTemplateFilePath},
    {AndroidGradleTagString::PLUGINSABOVE, MainTemplateFilePath},
    {AndroidGradleTagString::PLUGINSBELOW, MainTemplateFilePath},
    {AndroidGradleTagString::BUILDSCRIPTDEPENDENCIES, BaseProjectTemplateFilePath},
    {AndroidGradleTagString::BUILDSCRIPTREPOSITORIES, BaseProjectTemplateFilePath},
};

// The cast turns a negative value into a huge index, so one comparison rejects both sides of the
// range: 5 gives the last row, 6 gives null.
const TagInfo* FindTag(AndroidGradleTagType type) {
    const auto index = static_cast<std::size_t>(type);
    return index < std::size(TAGS) ? &TAGS[index] : nullptr;
}

bool IsDigitsOnly(std::string_view str) {
    return str.find_first_not_of("0123456789") == std::string_view::npos;
}

std::string ConvertToUnicode(std::string_view digits) {
    constexpr std::string_view UNICODE_FORMAT = "\\u{0:X4}";
    std::string escaped;
    for (const int digit : digits) {
        escaped += Base::Format(UNICODE_FORMAT, digit);
    }
    return escaped;
}

// The member pointer selects the map to search. The cast must be dynamic because Base::Object is a
// virtual base; it gives null for an object without named members. The result points into the
// target's own map, so it lasts no longer than that entry.
template <class Member>
const Member* FindNamed(const Base::Object& target, std::map<std::string, Member> NamedMembers::*table,
                        const std::string& name) {
    const auto* members = dynamic_cast<const NamedMembers*>(&target);
    return members && (members->*table).contains(name) ? &(members->*table).at(name) : nullptr;
}

}  // namespace

std::string AndroidGradleUtilities::FilePathByTagType(AndroidGradleTagType tagType) {
    const TagInfo* tag = FindTag(tagType);
    if (!tag) {
        throw Base::KeyNotFoundError(Base::Format("No Gradle template has the tag {0}.", tagType));
    }
    return tag->file;
}

void AndroidManifestElement::Describe(Base::TypeBuilder<AndroidManifestElement>& type) {
    type.Field("parent", &AndroidManifestElement::parent)
        .Field("contentFormat", &AndroidManifestElement::contentFormat)
        .Field("content", &AndroidManifestElement::content);
}

void AndroidManifestElement::SetValues(std::vector<std::string>& values) {
    if (values.empty()) {
        CustomDebug::Log("Values is null");
        return;
    }
    for (std::string& value : values) {
        if (IsDigitsOnly(value)) {
            value = ConvertToUnicode(value);
        }
    }
    content =
        Base::FormatList(contentFormat, std::vector<Base::FormatArgument>(values.begin(), values.end()));
}

void AndroidGradleElement::Describe(Base::TypeBuilder<AndroidGradleElement>& type) {
    type.Field("type", &AndroidGradleElement::type)
        .Field("additionalText", &AndroidGradleElement::additionalText);
}

void AndroidBuildSettings::Describe(Base::TypeBuilder<AndroidBuildSettings>& type) {
    type.Field("androidManifestElements", &AndroidBuildSettings::_manifestElements)
        .Field("isUseStartGradleElements", &AndroidBuildSettings::_isUseStartGradleElements)
        .Field("androidGradleElements", &AndroidBuildSettings::_gradleElements);
}

// Takes its own copy of the keys, because SetValues escapes them in place. The first element
// escapes that copy; the rest find backslashes in it, not plain digits, and do not escape it
// twice. With no keys, each element logs and keeps its content.
void AndroidBuildSettings::SetKeysToManifest(std::vector<std::string> keys) {
    for (AndroidManifestElement& element : _manifestElements) {
        element.SetValues(keys);
    }
}

void AndroidBuildSettings::AddGradleElements(AndroidGradleTagType tagType,
                                             const std::vector<std::string>& elements) {
    for (const std::string& text : elements) {
        _gradleElements.push_back({tagType, text});
    }
}

void GradleBuldSettings::Describe(Base::TypeBuilder<GradleBuldSettings>& type) {
    type.Field("files", &GradleBuldSettings::_files)
        .Field("androidSettings", &GradleBuldSettings::_androidSettings);
}

// Gives five entries: the one that begins with // counts too, and is a comment once it stands in a
// template.
std::vector<std::string> GradleBuldSettings::DependenciesGradleElements() {
    constexpr std::string_view DEPENDENCIES_GRADLE_ELEMENTS =
        "implementation \"androidx.appcompat:appcompat:1.1.0\"\t"
        "implementation \"androidx.core:core:1.1.0\"\t"
        "//implementation 'com.google.firebase:firebase-core:16.0.8'\t"
        "implementation 'com.google.code.gson:gson:2.8.2'\t"
        "implementation 'org.jsoup:jsoup:1.8.3'";
    return AndroidSettingUtils::SplitString(DEPENDENCIES_GRADLE_ELEMENTS);
}

std::string GradleBuldSettings::GetTagByType(AndroidGradleTagType type) {
    const TagInfo* tag = FindTag(type);
    if (!tag) {
        CustomDebug::LogErrorFormat("Tag {0} not found", type);
    }
    return tag ? tag->marker : "";
}

void ZmGPGSSettings::Describe(Base::TypeBuilder<ZmGPGSSettings>& type) {
    type.Field("isGpgsEnabled", &ZmGPGSSettings::_isGpgsEnabled)
        .Field("appId", &ZmGPGSSettings::_appId)
        .Field("webClientId", &ZmGPGSSettings::_webClientId)
        .Field("androidSettings", &ZmGPGSSettings::_androidSettings);
}

std::vector<std::string> ZmGPGSSettings::DependenciesGradleElements() {
    constexpr std::string_view DEPENDENCIES_GRADLE_ELEMENTS =
        "implementation 'com.google.android.gms:play-services-auth:16.0.1'\t"
        "implementation 'com.google.android.gms:play-services-games:17.0.0'\t"
        "implementation \"androidx.fragment:fragment:1.1.0\"";
    return AndroidSettingUtils::SplitString(DEPENDENCIES_GRADLE_ELEMENTS);
}

AndroidSettingUtils::Texts AndroidSettingUtils::SplitString(std::string_view targetString) {
    return Base::Split(targetString, AndroidGradleUtilities::GradleSeparator);
}

// Two absent lists are equal, but an absent list differs from an empty one. Order and duplicates
// count.
bool AndroidSettingUtils::IsArraysEquals(const std::optional<Texts>& firstArray,
                                         const std::optional<Texts>& secondArray) {
    return firstArray == secondArray;
}

const NamedMembers::Method* AndroidSettingUtils::GetMethod(const Base::Object& target,
                                                           const std::string& methodName) {
    return FindNamed(target, &NamedMembers::methods, methodName);
}

const Base::Field* AndroidSettingUtils::GetProperty(const Base::Object& target,
                                                    const std::string& propertyName) {
    const Base::Field* field = Base::Type::Of(target).FindField(propertyName);
    return field && field->IsProperty() ? field : nullptr;
}

const Base::Value* AndroidSettingUtils::GetConstant(const Base::Object& target,
                                                    const std::string& propertyName) {
    return FindNamed(target, &NamedMembers::constants, propertyName);
}

Base::Value AndroidSettingUtils::CallMethod(const Base::Object& targetObject, const std::string& methodName,
                                            const std::vector<Base::Value>& parameters) {
    if (const NamedMembers::Method* method = GetMethod(targetObject, methodName)) {
        return (*method)(parameters);
    }
    CustomDebug::LogError("Couldn't found method " + methodName);
    return {};
}

// Each element reads and writes its file anew. A text goes directly above the marker, so later
// ones land below earlier ones and the list's order is kept.
void AndroidSettingUtils::AddGradleElements(const std::vector<AndroidGradleElement>& elements) {
    for (const auto& [type, text] : elements) {
        // An unknown type gives an empty tag and is skipped here, because FilePathByTagType would
        // throw and keep the remaining elements from being written.
        if (const std::string tag = GradleBuldSettings::GetTagByType(type); !tag.empty()) {
            PutTextByTag(tag, Base::Trim(text), AndroidGradleUtilities::FilePathByTagType(type));
        }
    }
}

void AndroidSettingUtils::PutTextByTag(const std::string& tag, const std::string& text,
                                       const std::string& file) {
    const std::string path = PathUtils::AppendPathComponent(Engine::Application::AssetFolder(), file);
    const std::string contents = Base::Files::ReadText(path);
    if (Base::Contains(contents, tag) && !Base::Contains(contents, text)) {
        // The marker goes back under the text, so that the next insertion finds it: inserting "a"
        // and then "b" gives "a", "b", marker. Repeating a text changes nothing.
        Base::Files::WriteAtomically(path, Base::Replace(contents, tag, text + "\n" + tag));
    }
}

AndroidSettingUtils::Texts AndroidSettingUtils::GetAllFilesInDirectory(const std::string& directory,
                                                                       const std::string& mask) {
    Texts files = PathUtils::FindFiles(directory, mask);
    // True for a file whose path is more than the directory plus its name. For the directory "d",
    // the list d/a, d/s/b, d/c becomes d/s/b, d/a, d/c, since a stable partition keeps the order
    // within both groups.
    std::stable_partition(files.begin(), files.end(), [&](const std::string& file) {
        return file != Base::Path::Combine(directory, Base::Path::FileName(file));
    });
    return files;
}

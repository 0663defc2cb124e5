/*
 * Loads the list of languages and the text table of the chosen one, and looks up texts and font
 * sizes by key. The list is loaded once by the constructor, while each change of language goes
 * through Select, which replaces the table. Listeners of LanguageChanged are told after that, so
 * they already read the new texts.
 */
#include "engine/localization/language_manager.h"

#include <algorithm>

#include "base/type_builder.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"

namespace Engine {

namespace {
Base::Static<LanguageManager> manager;
}

void Language::Describe(Base::TypeBuilder<Language>& type) {
    type.Field("code", &Language::code).Field("nativeName", &Language::nativeName);
}

void LanguageList::Describe(Base::TypeBuilder<LanguageList>& type) {
    type.Field("languages", &LanguageList::languages);
}

void LanguageTable::Describe(Base::TypeBuilder<LanguageTable>& type) {
    type.Field("texts", &LanguageTable::texts).Field("fontSizes", &LanguageTable::fontSizes);
}

LanguageManager& LanguageManager::Instance() {
    return *manager;
}

bool LanguageManager::Exists() {
    return manager.Exists();
}

LanguageManager::LanguageManager() : _list(Resources::Load<LanguageList>("languages/languages")) {
    // Select(0) and CurrentLanguage index into the list, so an empty one is refused here.
    if (!_list || _list->languages.empty()) {
        throw AssetError("languages/languages.json is missing or lists no language.");
    }
    Select(0);
}

void LanguageManager::Select(std::size_t index) {
    const std::string path = "languages/" + SupportedLanguages()[index].code;
    const auto table = Resources::Load<LanguageTable>(path);
    if (!table) {
        throw AssetError(path + ".json is missing.");
    }
    // Both change only once the table is loaded. If Select throws, the former language stays
    // whole, and ChangeLanguage raises no event.
    _table = table;
    _current = index;
}

void LanguageManager::ChangeLanguage(std::string_view code) {
    const auto language = std::ranges::find(SupportedLanguages(), code, &Language::code);
    if (language == SupportedLanguages().end()) {
        Log::Error("There is no language \"" + std::string(code) + "\".");
        return;
    }
    Select(language - SupportedLanguages().begin());
    LanguageChanged.Raise(*this);
}

LocalizedEntry LanguageManager::GetEntry(const std::string& key) const {
    LocalizedEntry entry;
    // Text and size are looked up apart, so a key can have either one without the other.
    if (const auto text = _table->texts.find(key); text != _table->texts.end()) {
        entry.text = text->second;
    }
    if (const auto size = _table->fontSizes.find(key); size != _table->fontSizes.end()) {
        entry.fontSize = size->second;
    }
    return entry;
}

std::string LanguageManager::GetTextValue(const std::string& key) const {
    return GetEntry(key).text.value_or("");
}

}  // namespace Engine

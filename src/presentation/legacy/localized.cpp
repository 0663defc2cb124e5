/*
 * Fills a label with the text for a key and refills it when the language manager reports a change.
 * UpdateText is the common way in, from HandleStart and from SetLocalizationKey; its first call
 * also finds the label and subscribes. OnChangeLanguage then looks up the entry, sets the size and
 * passes the text through Prepared.
 */
#include "presentation/legacy/localized.h"

#include <algorithm>

#include "base/text.h"
#include "engine/core/log.h"
#include "engine/localization/language_manager.h"
#include "engine/scene/describe.h"
#include "presentation/text/text_label.h"

using Engine::LanguageManager;

std::string StringExtensions::Localize(const std::string& key) {
    return LanguageManager::Instance().GetTextValue(key);
}

namespace LanguageManagerExtensions {

int CurrentLanguageIndex() {
    const LanguageManager& manager = LanguageManager::Instance();
    const auto& languages = manager.SupportedLanguages();
    const auto found = std::ranges::find(languages, manager.CurrentLanguage().code, &Engine::Language::code);
    return found == languages.end() ? -1 : static_cast<int>(found - languages.begin());
}

void ChangeLanguage(int languageIndex) {
    LanguageManager& manager = LanguageManager::Instance();
    const auto& languages = manager.SupportedLanguages();
    manager.ChangeLanguage(
        languages[std::clamp(languageIndex, 0, static_cast<int>(languages.size()) - 1)].code);
}

void ChangeLanguageOnNext() {
    const int count = static_cast<int>(LanguageManager::Instance().SupportedLanguages().size());
    // With three languages, index 2 gives (2 + 1) % 3 = 0, the first. A current language that is
    // not in the list has index -1, which also leads to 0.
    ChangeLanguage((CurrentLanguageIndex() + 1) % count);
}

}  // namespace LanguageManagerExtensions

void Localized::Describe(Base::TypeBuilder<Localized>& type) {
    type.Field("_label", &Localized::_label)
        .Field("_localizationKey", &Localized::_localizationKey)
        .Field("_toUpper", &Localized::_toUpper)
        .Field("_forceToRebuildLabel", &Localized::_forceToRebuildLabel);
}

void Localized::SetLocalizationKey(std::string key) {
    _localizationKey = std::move(key);
    UpdateText();
}

void Localized::UpdateText() {
    LanguageManager& languages = LanguageManager::Instance();
    // The exchange lets this run on the first call only, so the component subscribes once however
    // often the key is set.
    if (!std::exchange(_initialized, true)) {
        FindLabel();
        languages.LanguageChanged.Add(this, &Localized::OnChangeLanguage);
    }
    OnChangeLanguage(languages);
}

void Localized::FindLabel() {
    if (!_label) {
        _label = GetComponent<TextLabel>();
    }
    // A key may be set before the object is first active, so whichever comes first reads the size.
    if (_startFontSize == 0) {
        // Must happen before OnChangeLanguage first sets a size, or an entry's size would be taken
        // for the authored one.
        _startFontSize = _label->FontSize();
    }
}

void Localized::OnChangeLanguage(LanguageManager& languages) {
    if (_localizationKey.empty()) {
        _label->SetText({});
        return;
    }
    const Engine::LocalizedEntry entry = languages.GetEntry(_localizationKey);
    // A missing text is only logged; the label then goes blank and does not show the key.
    if (!entry.text) {
        Engine::Log::Warning("Key: " + _localizationKey);
    }
    // Going back to the starting size matters after an entry that set its own: with 30 authored,
    // an entry of 24 followed by one of -1 gives 30 again.
    _label->SetFontSize(entry.fontSize < 0 ? _startFontSize : entry.fontSize);
    _label->SetText(Prepared(entry.text.value_or("")));
    if (_forceToRebuildLabel) {
        _label->ForceRebuildAndUpdate();
    } else {
        _label->Update();
    }
}

std::string Localized::Prepared(std::string text) const {
    // Done before the arguments go in, so they keep their own case: "Got {0}" with "gold" gives
    // "GOT gold".
    if (_toUpper) {
        text = Base::ToUpper(text);
    }
    if (Formatter.empty() || !Base::Contains(text, "{0}")) {
        return text;
    }
    return Base::FormatList(text, std::vector<Base::FormatArgument>(Formatter.begin(), Formatter.end()));
}

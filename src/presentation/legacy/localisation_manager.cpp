/*
 * Turns comma-separated tables into a map of texts and picks the fonts that go with a language.
 * ChangeLanguage chooses an asset, puts its keys file and fonts in place and then raises the
 * event. The texts are not read at that point: SetKeysFile only drops the old map, and the next
 * lookup builds the new one through AllTexts.
 */
#include "presentation/legacy/localisation_manager.h"

#include <algorithm>

#include "base/text.h"
#include "engine/scene/describe.h"
#include "presentation/toolkit/vq_font_data.h"
#include "services/custom_debug.h"
#include "services/utilities/constants.h"
#include "services/utilities/csv_reader.h"

namespace {

std::map<std::string, std::string> ReadTable(const std::string& csv) {
    std::map<std::string, std::string> texts;
    for (const std::string& row : CSVReader::SplitCsvGridByRows(csv)) {
        std::vector<std::string> cells = CSVReader::SplitCsvLine(row);
        // Makes every row exactly two cells, so the indexing below holds: a row with only a key
        // gets an empty text, and cells after the second are dropped.
        cells.resize(2);
        const std::string& key = cells[0];
        const std::string& text = cells[1];
        if (key.empty()) {
            continue;
        }
        // The first text stored for a key stays. A key whose earlier row had no text was not
        // stored, so a later row can still supply it.
        if (texts.contains(key)) {
            CustomDebug::LogError("KEY ALLREADY EXISTS = " + key);
        } else if (text.empty()) {
            CustomDebug::LogWarning("Null ref in key : " + key);
        } else {
            using namespace Constants::LocalizationTags;
            // The tags become a real line break and comma only after the row has been split, so
            // they cannot be taken for separators.
            texts[key] = Base::Replace(Base::Replace(text, LINE, "\n"), COMMA, ",");
        }
    }
    return texts;
}

}  // namespace

void LocalisationManager::LanguageAsset::Describe(Base::TypeBuilder<LanguageAsset>& type) {
    type.Field("languages", &LanguageAsset::languages)
        .Field("fontsAsset", &LanguageAsset::fontsAsset)
        .Field("textAsset", &LanguageAsset::textAsset)
        .Field("languageName", &LanguageAsset::languageName);
}

void LocalisationManager::Describe(Base::TypeBuilder<LocalisationManager>& type) {
    type.Field("keysFile", &LocalisationManager::_keysFile)
        .Field("defaultLanguageAsset", &LocalisationManager::_defaultLanguageAsset)
        .Field("otherLanguagesAssets", &LocalisationManager::_otherLanguagesAssets)
        .Field("fontsData", &LocalisationManager::_fontsData);
}

std::string LocalisationManager::LocalizedStringOrSource(const std::string& source) {
    const auto manager = InstanceIfExist();
    return manager ? manager->GetTextByKey(source).value_or(source) : source;
}

const std::map<std::string, std::string>& LocalisationManager::AllTexts() {
    // An unset optional means not read yet. A table that gave no texts is still a result and is
    // not read again.
    if (!_allTexts) {
        _allTexts = ReadTable(_keysFile ? _keysFile->text : std::string());
    }
    return *_allTexts;
}

std::optional<std::string> LocalisationManager::GetTextByKey(const std::string& key) {
    const auto found = AllTexts().find(key);
    return found == AllTexts().end() ? std::nullopt : std::optional(found->second);
}

void LocalisationManager::SetKeysFile(const std::shared_ptr<Engine::TextAsset>& file) {
    // Compared by pointer: setting the same file again keeps the map, even if the text inside that
    // asset has changed.
    if (file != _keysFile) {
        _keysFile = file;
        _allTexts.reset();
    }
}

void LocalisationManager::ChangeLanguage(const std::string& language) {
    const LanguageAsset& asset = AssetFor(language);
    // Compares assets, not names, so a switch between two languages that share one asset changes
    // nothing and raises no event.
    if (&asset == _currentLanguageAsset) {
        return;
    }
    _currentLanguageAsset = &asset;
    SetKeysFile(asset.textAsset);
    // An asset without a font list leaves the current fonts as they were.
    if (asset.fontsAsset) {
        _currentLanguageFonts = FontsListedIn(*asset.fontsAsset);
    }
    // Comes after the file and fonts are set, so a listener that asks for a text gets the new
    // language's.
    OnLanguageChanged->Raise();
}

std::string LocalisationManager::CurrentLanguageAssetLanguageName() const {
    return _currentLanguageAsset ? _currentLanguageAsset->languageName : std::string();
}

std::vector<std::string> LocalisationManager::CurrentLanguageAssetLanguages() const {
    return _currentLanguageAsset ? _currentLanguageAsset->languages : std::vector<std::string>();
}

const LocalisationManager::Fonts& LocalisationManager::DefaultLanguageFonts() {
    if (!_defaultLanguageFonts) {
        const auto& list = _defaultLanguageAsset.fontsAsset;
        _defaultLanguageFonts = list ? FontsListedIn(*list) : Fonts();
    }
    return *_defaultLanguageFonts;
}

void LocalisationManager::HandleCreate() {
    DefaultLanguageFonts();
    SingletonBehaviour::HandleCreate();
}

// The default asset goes first even when another one lists the language too, and is also the
// fallback. The result refers to this manager's own fields and ChangeLanguage keeps its address,
// so the list of other assets must not be resized or reordered after that.
const LocalisationManager::LanguageAsset& LocalisationManager::AssetFor(const std::string& language) const {
    const auto covers = [&](const LanguageAsset& asset) {
        return std::ranges::count(asset.languages, language) > 0;
    };
    const auto other = std::ranges::find_if(_otherLanguagesAssets, covers);
    return covers(_defaultLanguageAsset) || other == _otherLanguagesAssets.end() ? _defaultLanguageAsset
                                                                                 : *other;
}

LocalisationManager::Fonts LocalisationManager::FontsListedIn(const Engine::TextAsset& list) const {
    Fonts fonts;
    for (const std::string& row : CSVReader::SplitCsvGridByRows(list.text)) {
        // A row "Title" picks the font named "Title data". Rows without a match are skipped, so
        // the result follows the list's order but may be shorter.
        const auto found = std::ranges::find_if(
            _fontsData, [&](const auto& font) { return font && font->Name() == row + " data"; });
        if (found != _fontsData.end()) {
            fonts.push_back(*found);
        }
    }
    return fonts;
}

#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/event.h"
#include "engine/assets/asset.h"
#include "services/singleton_behaviour.h"

class vqFontData;

/// The older localisation, which the toolkit's text meshes use: tables of comma-separated keys and texts,
/// and a list of bitmap fonts for each language. Languages go by their English names.
class LocalisationManager : public SingletonBehaviour<LocalisationManager> {
public:
    using Fonts = std::vector<std::shared_ptr<vqFontData>>;

    struct LanguageAsset {
        static void Describe(Base::TypeBuilder<LanguageAsset>& type);

        std::vector<std::string> languages;
        /// Optional; a font's name in each row.
        std::shared_ptr<Engine::TextAsset> fontsAsset;
        std::shared_ptr<Engine::TextAsset> textAsset;
        std::string languageName;
    };

    static inline Base::StaticEvent<> OnLanguageChanged;

    static void Describe(Base::TypeBuilder<LocalisationManager>& type);

    /// The text for that key, or the source itself when there is no such text or no manager.
    static std::string LocalizedStringOrSource(const std::string& source);

    const std::map<std::string, std::string>& AllTexts();
    std::optional<std::string> GetTextByKey(const std::string& key);
    const std::shared_ptr<Engine::TextAsset>& KeysFile() const { return _keysFile; }
    void SetKeysFile(const std::shared_ptr<Engine::TextAsset>& file);

    /// A language without an asset gets the default one.
    void ChangeLanguage(const std::string& language);
    /// Both are empty until the first change.
    std::string CurrentLanguageAssetLanguageName() const;
    std::vector<std::string> CurrentLanguageAssetLanguages() const;

    const Fonts& DefaultLanguageFonts();
    const Fonts& CurrentLanguageFonts() const { return _currentLanguageFonts; }
    void SetCurrentLanguageFonts(Fonts fonts) { _currentLanguageFonts = std::move(fonts); }

protected:
    void HandleCreate() override;

private:
    const LanguageAsset& AssetFor(const std::string& language) const;
    Fonts FontsListedIn(const Engine::TextAsset& list) const;

    std::shared_ptr<Engine::TextAsset> _keysFile;
    LanguageAsset _defaultLanguageAsset;
    std::vector<LanguageAsset> _otherLanguagesAssets;
    Fonts _fontsData;

    std::optional<std::map<std::string, std::string>> _allTexts;
    /// One of the authored assets.
    const LanguageAsset* _currentLanguageAsset = nullptr;
    std::optional<Fonts> _defaultLanguageFonts;
    Fonts _currentLanguageFonts;
};

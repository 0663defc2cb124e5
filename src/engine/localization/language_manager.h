#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/event.h"
#include "engine/assets/asset.h"

namespace Engine {

struct Language {
    static void Describe(Base::TypeBuilder<Language>& type);

    std::string code;
    std::string nativeName;
};

/// The asset "languages/languages". The player's choice is stored as an index, so never reorder it.
struct LanguageList : Asset {
    static void Describe(Base::TypeBuilder<LanguageList>& type);

    std::vector<Language> languages;
};

/// The asset "languages/<code>".
struct LanguageTable : Asset {
    static void Describe(Base::TypeBuilder<LanguageTable>& type);

    std::map<std::string, std::string> texts;
    /// Only for the keys that need another size than their label's in this language.
    std::map<std::string, int> fontSizes;
};

struct LocalizedEntry {
    std::optional<std::string> text;
    /// Negative for none.
    int fontSize = -1;
};

/// The texts of the current language, which at first is the first of the list.
class LanguageManager {
public:
    static LanguageManager& Instance();
    /// Whether `Instance` has been used in this run. Asking creates nothing.
    static bool Exists();

    /// Throws `AssetError` when the list or the first table is missing.
    LanguageManager();

    const std::vector<Language>& SupportedLanguages() const { return _list->languages; }
    const Language& CurrentLanguage() const { return SupportedLanguages()[_current]; }

    /// Raises `LanguageChanged`, also for the current language. An unknown code is logged and changes
    /// nothing.
    void ChangeLanguage(std::string_view code);

    LocalizedEntry GetEntry(const std::string& key) const;
    /// Empty for an unknown key.
    std::string GetTextValue(const std::string& key) const;

    Base::Event<LanguageManager&> LanguageChanged;

private:
    void Select(std::size_t index);

    std::shared_ptr<LanguageList> _list;
    std::shared_ptr<LanguageTable> _table;
    std::size_t _current = 0;
};

}  // namespace Engine

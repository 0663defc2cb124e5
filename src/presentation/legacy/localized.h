#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace Engine {
class LanguageManager;
}

class TextLabel;

namespace StringExtensions {

/// The current language's text for a key.
std::string Localize(const std::string& key);

}  // namespace StringExtensions

/// Switching the language by its place among the supported ones.
namespace LanguageManagerExtensions {

int CurrentLanguageIndex();
/// Clamped to the list.
void ChangeLanguage(int languageIndex);
/// After the last comes the first.
void ChangeLanguageOnNext();

}  // namespace LanguageManagerExtensions

/// Keeps a label filled with one key's text in the current language.
class Localized : public Engine::Component {
public:
    static void Describe(Base::TypeBuilder<Localized>& type);

    const std::string& LocalizationKey() const { return _localizationKey; }
    /// Fills the label at once; an empty key clears it.
    void SetLocalizationKey(std::string key);
    void UpdateText();

    /// Fills "{0}" and so on, in a text that has "{0}".
    std::vector<std::string> Formatter;

protected:
    void HandleCreate() override { FindLabel(); }
    void HandleStart() override { UpdateText(); }

private:
    void FindLabel();
    void OnChangeLanguage(Engine::LanguageManager& languages);
    std::string Prepared(std::string text) const;

    /// That of the same object unless authored.
    Engine::Ref<TextLabel> _label;
    std::string _localizationKey;
    bool _toUpper = false;
    bool _forceToRebuildLabel = false;
    /// The label's authored size, for entries without one; 0 until it has been read.
    int _startFontSize = 0;
    bool _initialized = false;
};

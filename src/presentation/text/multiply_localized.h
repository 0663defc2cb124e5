#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/event.h"
#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace Engine {
class Font;
class LanguageManager;
class RectTransform;
struct LocalizedEntry;
}  // namespace Engine

class TextLabel;

/// Spreads one entry over several labels. In every language, "<next>" must cut it into exactly as many
/// pieces.
class MultiplyLocalized : public Engine::Component {
public:
    static void Describe(Base::TypeBuilder<MultiplyLocalized>& type);

    const std::string& LocalizationKey() const { return _localizationKey; }
    /// Fills the labels at once.
    void SetLocalizationKey(std::string key);
    void UpdateText();
    /// From now on the text follows the language.
    void Initialize();

    std::vector<Engine::Ref<TextLabel>> Labels;
    /// Optional; changes the text before it is cut.
    Base::Callback<std::string(const std::string&)> PrepareText;
    Base::Event<> OnUpdateText;

protected:
    void HandleCreate() override { RecordFontSizes(); }
    void HandleStart() override { UpdateText(); }

    virtual void OnChangeLanguage(Engine::LanguageManager& languages);
    /// None for an entry without a text.
    std::vector<std::string> PiecesOf(const Engine::LocalizedEntry& entry) const;

private:
    void RecordFontSizes();

    std::string _localizationKey;
    std::vector<int> _startFontSizes;
    bool _initialized = false;
};

enum class LocalizedMultiplyType { Scroll = 0, NoneScroll = 1 };

/// Builds a document from one entry, a row for each piece. Within a row, "<link>address<url>caption<link>"
/// is a link.
class ScrollMultiplyLocalized : public MultiplyLocalized {
public:
    static constexpr float TOP_OFFSET = 100;
    static constexpr float BOTTOM_OFFSET = 200;

    static void Describe(Base::TypeBuilder<ScrollMultiplyLocalized>& type);

    int LinkCount() const { return _currentLinkIndex; }

    float topOffset = 100;
    float bottomOffset = 0;
    /// With `NoneScroll` the rows are centred, and nothing is measured.
    LocalizedMultiplyType localizedMultiplyType = LocalizedMultiplyType::Scroll;
    /// The scroll view's rectangle, and the one that it moves, which takes the rows.
    Engine::Ref<Engine::RectTransform> scrollView;
    Engine::Ref<Engine::RectTransform> content;
    std::shared_ptr<Engine::Font> font;
    /// Also the height of a row.
    int fontSize = 36;
    Engine::Color textColor{0, 0, 0, 1};
    Engine::Color linkColor{0, 0, 1, 1};

protected:
    void OnChangeLanguage(Engine::LanguageManager& languages) override;

private:
    void AddRow(const std::string& piece);
    Engine::SceneObject& AddLabel(Engine::Transform& row, const std::string& text,
                                  const Engine::Color& color);
    void AddLink(Engine::Transform& row, const std::string& link);
    void SetScrollMetrics(int rowCount);

    int _currentLinkIndex = 0;
};

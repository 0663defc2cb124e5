/*
 * Turns one localized entry into several pieces of text and shows them, again after each change of
 * language. The base class puts the pieces into labels that already exist, and the scrolling one
 * throws its rows away and builds new ones, with plain text and links side by side. Both get their
 * pieces from `PiecesOf`, and both are driven through the virtual `OnChangeLanguage`, which
 * `UpdateText` also calls directly. `UpdateText` subscribes first, so a label that has been filled
 * once also follows later changes.
 */
#include "presentation/text/multiply_localized.h"

#include <algorithm>

#include "base/text.h"
#include "engine/core/log.h"
#include "engine/localization/language_manager.h"
#include "engine/scene/describe.h"
#include "engine/text/font.h"
#include "engine/ui/layout.h"
#include "presentation/controls/button.h"
#include "presentation/text/text_label.h"

namespace {

constexpr std::string_view NEXT_MARK = "<next>";
constexpr std::string_view LINK_MARK = "<link>";
constexpr std::string_view URL_MARK = "<url>";

constexpr float ROW_WIDTH = 1080;
constexpr float ROW_DEPTH = -7;

}  // namespace

void MultiplyLocalized::Describe(Base::TypeBuilder<MultiplyLocalized>& type) {
    type.Field("Labels", &MultiplyLocalized::Labels)
        .Field("_localizationKey", &MultiplyLocalized::_localizationKey);
}

void MultiplyLocalized::SetLocalizationKey(std::string key) {
    _localizationKey = std::move(key);
    UpdateText();
}

void MultiplyLocalized::UpdateText() {
    Initialize();
    OnChangeLanguage(Engine::LanguageManager::Instance());
    OnUpdateText.Raise();
}

void MultiplyLocalized::Initialize() {
    // The flag keeps the subscription single, although each `UpdateText` comes through here. The
    // handler is virtual, so the event reaches the override in a subclass.
    if (!std::exchange(_initialized, true)) {
        Engine::LanguageManager::Instance().LanguageChanged.Add(this, &MultiplyLocalized::OnChangeLanguage);
    }
}

void MultiplyLocalized::OnChangeLanguage(Engine::LanguageManager& languages) {
    if (_localizationKey.empty()) {
        return;
    }
    const Engine::LocalizedEntry entry = languages.GetEntry(_localizationKey);
    const std::vector<std::string> pieces = PiecesOf(entry);
    // On a mismatch the labels keep their old text: "A<next>B" fills two labels, but with three
    // nothing is changed.
    if (pieces.empty() || pieces.size() != Labels.size()) {
        Engine::Log::Error("MultiplyLocalized not found");
        return;
    }
    // Must come before the sizes are set below, or a label added since creation would have the
    // entry's size recorded as its own.
    RecordFontSizes();
    for (std::size_t i = 0; i < Labels.size(); ++i) {
        if (Labels[i]) {
            Labels[i]->SetText(pieces[i]);
            // An entry without a size brings back the label's recorded one, so a size set for one
            // language does not stay on in the next.
            Labels[i]->SetFontSize(entry.fontSize > 0 ? entry.fontSize : _startFontSizes[i]);
        }
    }
}

std::vector<std::string> MultiplyLocalized::PiecesOf(const Engine::LocalizedEntry& entry) const {
    if (!entry.text) {
        return {};
    }
    return Base::Split(PrepareText ? PrepareText(*entry.text) : *entry.text, NEXT_MARK);
}

void MultiplyLocalized::RecordFontSizes() {
    // Starts after the sizes already recorded, so later calls never overwrite them. An empty slot
    // records 0 to keep both lists in step by index.
    for (std::size_t i = _startFontSizes.size(); i < Labels.size(); ++i) {
        _startFontSizes.push_back(Labels[i] ? Labels[i]->FontSize() : 0);
    }
}

void ScrollMultiplyLocalized::Describe(Base::TypeBuilder<ScrollMultiplyLocalized>& type) {
    using Self = ScrollMultiplyLocalized;
    type.Extends<MultiplyLocalized>()
        .Field("topOffset", &Self::topOffset)
        .Field("bottomOffset", &Self::bottomOffset)
        .Field("localizedMultiplyType", &Self::localizedMultiplyType)
        .Field("scrollView", &Self::scrollView)
        .Field("content", &Self::content)
        .Field("font", &Self::font)
        .Field("fontSize", &Self::fontSize)
        .Field("textColor", &Self::textColor)
        .Field("linkColor", &Self::linkColor);
}

void ScrollMultiplyLocalized::OnChangeLanguage(Engine::LanguageManager& languages) {
    // The count and the old rows go first, so an entry without a text leaves an empty document
    // with no links.
    _currentLinkIndex = 0;
    for (const auto& child : content->Owner().Children()) {
        Engine::Destroy(Engine::Ref(*child));
    }
    std::vector<std::string> pieces = PiecesOf(languages.GetEntry(LocalizationKey()));
    if (pieces.empty()) {
        return;
    }
    // Empty pieces are dropped before the rows are counted, so that the content is not measured
    // for rows that are not built.
    std::erase(pieces, "");
    for (const std::string& piece : pieces) {
        AddRow(piece);
    }
    if (localizedMultiplyType == LocalizedMultiplyType::Scroll) {
        SetScrollMetrics(static_cast<int>(pieces.size()));
    }
}

void ScrollMultiplyLocalized::AddRow(const std::string& piece) {
    const auto row = Engine::SceneObject::Create("Raw", content->GetTransform());
    row->GetTransform().SetLocalPosition({0, 0, ROW_DEPTH});
    row->AddComponent<Engine::RectTransform>()->SetSizeDelta({ROW_WIDTH, static_cast<float>(fontSize)});
    const auto group = row->AddComponent<Engine::HorizontalLayoutGroup>();
    if (localizedMultiplyType == LocalizedMultiplyType::NoneScroll) {
        group->SetChildAlignment(Engine::Alignment::MiddleCenter);
    }

    const std::vector<std::string> parts = Base::Split(piece, LINK_MARK);
    // Parts at odd positions lie between two link marks. "See <link>a<url>b<link> now" gives "See
    // ", "a<url>b" and " now", so only the middle one is a link. Empty parts are skipped but still
    // counted, which keeps this right when a row begins with a link.
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].empty()) {
            continue;
        }
        if (i % 2 == 0) {
            AddLabel(row->GetTransform(), parts[i], textColor);
        } else {
            AddLink(row->GetTransform(), parts[i]);
        }
    }
}

Engine::SceneObject& ScrollMultiplyLocalized::AddLabel(Engine::Transform& row, const std::string& text,
                                                       const Engine::Color& color) {
    const auto object = Engine::SceneObject::Create("l", row);
    const auto rect = object->AddComponent<Engine::RectTransform>();
    const auto label = object->AddComponent<TextLabel>();
    label->SetFontSize(fontSize);
    label->SetFont(font);
    label->SetColor(color);
    label->SetText(text);
    // The setters only mark the label as changed. Without this rebuild `Size` could not be relied
    // on for the new text, and the rectangle takes its size from it.
    label->ForceRebuildAndUpdate();
    rect->SetSizeDelta(label->Size());
    return *object;
}

void ScrollMultiplyLocalized::AddLink(Engine::Transform& row, const std::string& link) {
    const std::vector<std::string> parts = Base::Split(link, URL_MARK);
    // "a<url>b" shows "b" and leads to "a". Without the mark the whole text is the caption and the
    // address stays unset, but the link still counts. `AddRow` passes no empty text.
    const auto button = AddLabel(row, parts.back(), linkColor).AddComponent<HyperlinkButton>();
    button->DisableSfx = true;
    if (parts.size() < 2) {
        Engine::Log::Error("URL is empty");
    } else {
        button->URL = parts[parts.size() - 2];
    }
    ++_currentLinkIndex;
}

void ScrollMultiplyLocalized::SetScrollMetrics(int rowCount) {
    // Ten rows at size 36 give 360. With a `topOffset` of 100 the content becomes 360 + 100 + 100
    // + 200 = 760 high and is placed at -180.
    const auto height = static_cast<float>(std::max(0, fontSize * rowCount));
    scrollView->SetOffsetMax({0, topOffset});
    scrollView->SetOffsetMin({0, -bottomOffset});
    content->SetSizeDelta({0, height + std::abs(topOffset) + TOP_OFFSET + BOTTOM_OFFSET});
    content->GetTransform().SetLocalPosition({0, -height / 2, 0});
}

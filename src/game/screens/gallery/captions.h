#pragma once

#include <string>
#include <vector>

#include "engine/scene/rect_transform.h"

class Localized;
class TextLabel;
class vqSlicedSprite;

/// The line above a pack, which says how near the player is to opening it.
class PackCaption : public Engine::Component {
public:
    static void Describe(Base::TypeBuilder<PackCaption>& type);

    static Engine::Ref<PackCaption> Create(const Engine::Ref<Engine::Transform>& parent);

    void SetHeader(const std::string& text);
    void SetFadeSprite(const Engine::Vector2& dimensions);
    /// Fades the text and the lines out.
    void Hide();

private:
    Engine::Ref<TextLabel> textLabel;
    Engine::Ref<vqSlicedSprite> fadeSprite;
    std::vector<Engine::Ref<vqSlicedSprite>> lineSprites;
};

namespace Kelvary {

/// The heading at the top of the page.
class CategoryCaptionContainer : public Engine::Component {
public:
    static void Describe(Base::TypeBuilder<CategoryCaptionContainer>& type);

    static Engine::Ref<CategoryCaptionContainer> Create(const Engine::Ref<Engine::Transform>& parent);

    void SetLocalizationKey(const std::string& key);

private:
    Engine::Ref<Localized> _caption;
};

/// Stands on the heading's text, and shares the rest of the screen's width among the pieces beside it.
class CategoryCaption : public Engine::Component {
public:
    static void Describe(Base::TypeBuilder<CategoryCaption>& type);

protected:
    void HandleStart() override;
    void HandleRectChange() override;

private:
    Engine::Routine RebuildParentLayout();

    std::vector<Engine::Ref<Engine::RectTransform>> _sideRects;
    float _sideHeight = 42;
};

class CategoryFrame : public Engine::Component {};

}  // namespace Kelvary

/*
 * Holds the gallery's captions: the line above a pack and the page's heading with its side pieces.
 * The first two classes are made from templates and pass texts and sizes on to their parts.
 * CategoryCaption works by itself: whenever its rect changes it resizes the side pieces, and one
 * frame after its start it has the parent laid out anew.
 */
#include "game/screens/gallery/captions.h"

#include "engine/scene/describe.h"
#include "engine/ui/layout.h"
#include "game/puzzle/theme/background.h"
#include "presentation/legacy/localized.h"
#include "presentation/text/text_label.h"
#include "presentation/toolkit/vq_sprite.h"
#include "presentation/tween/tweens.h"
#include "services/extensions/scene_extensions.h"

using namespace QuorinTween;

namespace {

constexpr float HIDE_SECONDS = 1;
/// Of the screen's width, what the heading and its side pieces leave free.
constexpr float HEADING_MARGINS = 180;

}  // namespace

void PackCaption::Describe(Base::TypeBuilder<PackCaption>& type) {
    type.Field("textLabel", &PackCaption::textLabel)
        .Field("fadeSprite", &PackCaption::fadeSprite)
        .Field("lineSprites", &PackCaption::lineSprites);
}

Engine::Ref<PackCaption> PackCaption::Create(const Engine::Ref<Engine::Transform>& parent) {
    return EngineClassesExtension::Instantiate<PackCaption>("Templates/Gallery/PackCaption", parent);
}

void PackCaption::SetHeader(const std::string& text) {
    textLabel->SetText(text);
}

void PackCaption::SetFadeSprite(const Engine::Vector2& dimensions) {
    fadeSprite->SetDimensions(dimensions);
}

// Only the opacity is animated: the objects stay in the scene, and fadeSprite is left as it is.
void PackCaption::Hide() {
    RunTween(textLabel, OpacityTo(0, HIDE_SECONDS));
    for (const auto& line : lineSprites) {
        RunTween(line, OpacityTo(0, HIDE_SECONDS));
    }
}

namespace Kelvary {

void CategoryCaptionContainer::Describe(Base::TypeBuilder<CategoryCaptionContainer>& type) {
    type.Field("_caption", &CategoryCaptionContainer::_caption);
}

Engine::Ref<CategoryCaptionContainer> CategoryCaptionContainer::Create(
    const Engine::Ref<Engine::Transform>& parent) {
    return EngineClassesExtension::Instantiate<CategoryCaptionContainer>("Templates/Gallery/CategoryCaption",
                                                                         parent);
}

void CategoryCaptionContainer::SetLocalizationKey(const std::string& key) {
    _caption->SetLocalizationKey(key);
}

void CategoryCaption::Describe(Base::TypeBuilder<CategoryCaption>& type) {
    type.Field("_sideRects", &CategoryCaption::_sideRects)
        .Field("_sideHeight", &CategoryCaption::_sideHeight);
}

void CategoryCaption::HandleStart() {
    StartRoutine(RebuildParentLayout());
}

Engine::Routine CategoryCaption::RebuildParentLayout() {
    // Waits one frame so that the heading and its side pieces can take their sizes before the
    // parent is laid out around them. The parent must exist and have a rect, as neither is
    // checked.
    co_await Engine::NextFrame();
    Engine::Layout::MarkForRebuild(*GetTransform().Parent()->GetRect());
}

void CategoryCaption::HandleRectChange() {
    // A rect change can arrive before there is a background to give the screen's width. The pieces
    // then keep their size until the next change.
    if (_sideRects.empty() || !Background::Instance()) {
        return;
    }
    // On a screen 1000 wide, a heading of 300 leaves 1000 - 300 - 180 = 520, so two side pieces
    // get 260 each.
    const float room = Background::Instance()->Width() - GetTransform().GetRect()->Size().x - HEADING_MARGINS;
    for (const auto& side : _sideRects) {
        if (side) {
            // The room is divided by the length of the list, empty entries included: if one of two
            // pieces is missing, the other still gets half and not the whole.
            side->SetSizeDelta({room / static_cast<float>(_sideRects.size()), _sideHeight});
        }
    }
}

}  // namespace Kelvary

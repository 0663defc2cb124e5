/*
 * Turns the ornaments behind a gallery cell, spells out an artwork's number in digit sprites and
 * switches the video label by the artwork's stored state. The three parts are independent of each
 * other. Within the number, the digits are set first and the fade follows, because the fade picks
 * its sprites by what the digit step has left active.
 */
#include "game/screens/gallery/preview_parts.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/scene/describe.h"
#include "engine/ui/layout.h"
#include "game/core/content/artwork_data.h"
#include "game/puzzle/theme/theme_switchers.h"
#include "presentation/toolkit/vq_sprite.h"
#include "presentation/tween/tweens.h"

using namespace QuorinTween;

namespace Kelvary {
namespace {

// Sets the length of a turn, so both kinds run equally fast: 180 degrees take 2 seconds, 90 take
// 1.
constexpr float DEGREES_PER_SECOND = 90;

/// The row spreads its digits over the whole cell; this pulls them together again.
float SpacingFor(std::size_t digits) {
    // One digit, or four and more, keep a spacing of 0.
    switch (digits) {
        case 2:
            return -350;
        case 3:
            return -313;
        default:
            return 0;
    }
}

}  // namespace

void PreviewFrames::Describe(Base::TypeBuilder<PreviewFrames>& type) {
    type.Field("_frame0", &PreviewFrames::_frame0).Field("_frame1", &PreviewFrames::_frame1);
}

void PreviewFrames::Rotate(bool pressed) {
    if (!_frame0 || !_frame1) {
        return;
    }
    const float degrees = pressed ? 180.0f : 90.0f;
    RunTween(_frame0, ChangeRotation::ByZ(degrees, degrees / DEGREES_PER_SECOND));
    RunTween(_frame1, ChangeRotation::ByZ(-degrees, degrees / DEGREES_PER_SECOND));
}

void PreviewNumber::Describe(Base::TypeBuilder<PreviewNumber>& type) {
    type.Field("numberSprites", &PreviewNumber::numberSprites)
        .Field("horizontalLayout", &PreviewNumber::horizontalLayout);
}

void PreviewNumber::SetNumber(int number) {
    const std::string digits = std::to_string(number);
    // With three sprites, 12 fills the first two and 1234 shows as 123. Sprites past the last
    // digit are not touched and stay as active as they were.
    for (std::size_t i = 0; i < std::min(digits.size(), numberSprites.size()); ++i) {
        vqSprite& sprite = *numberSprites[i];
        sprite.Owner().SetActive(true);
        sprite.SetSprite(digits.substr(i, 1));
        // Now, and not when the digit starts: that would cut into its fade.
        if (const auto theme = sprite.GetComponent<UIThemeSwitchable>()) {
            theme->Switch();
        }
    }
    horizontalLayout->SetSpacing(SpacingFor(digits.size()));
}

void PreviewNumber::ShowNumbers(int galleryNumber, float duration, Base::Action callback) {
    SetNumber(galleryNumber);
    for (const auto& sprite : numberSprites) {
        if (sprite->Owner().IsActiveSelf()) {
            // The fade ends at the alpha the sprite had before, which need not be 1.
            const Engine::Color shown = sprite->color();
            sprite->SetColor(shown.WithAlpha(0));
            // The exchange gives the callback to the first active sprite and leaves an empty
            // action for the others, so several digits still call back once. With no active sprite
            // it is not called.
            RunTween(sprite,
                     Sequence{OpacityTo(shown.a, duration), InvokeAction(std::exchange(callback, {}))});
        }
    }
}

void VideoLabel::SetCounter(int /*total*/, ArtworkData& data) {
    Owner().SetActive(!data.CachedStateData()->Unlocked);
}

}  // namespace Kelvary

/*
 * Lets tweens colour a `vqBaseSprite`, through a target on the sprite's owner that reads and
 * writes the colour of the sprite itself.
 */
#include "presentation/toolkit/vq_sprite.h"
#include "presentation/tween/run.h"
#include "presentation/tween/targets.h"

namespace QuorinTween {

using Engine::Color;

ITarget& GetTweenTarget(const vqBaseSprite& sprite) {
    return TweenTarget::GetInstance<VqBaseSpriteTarget>(sprite.Owner());
}

Color VqBaseSpriteTarget::GetColor() const {
    return Target().color();
}

void VqBaseSpriteTarget::SetColor(const Color& color) {
    Target().SetColor(color);
}

}  // namespace QuorinTween

/*
 * Registers the star's index in addition to what ScaleButton describes.
 */
#include "game/screens/widgets/star_button.h"

#include "engine/scene/describe.h"

void StarButton::Describe(Base::TypeBuilder<StarButton>& type) {
    type.Extends<ScaleButton>().Field("index", &StarButton::index);
}

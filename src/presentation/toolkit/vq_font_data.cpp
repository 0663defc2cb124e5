/*
 * Ties the members of a bitmap font, its glyphs and its kerning pairs to the names they are
 * described under. Glyphs and pairs are described as types of their own, and the font then refers
 * to them through its containers. The header only declares the material and the sprite collection,
 * so their full definitions are included here.
 */
#include "presentation/toolkit/vq_font_data.h"

#include "engine/render/material.h"
#include "engine/scene/describe.h"
#include "presentation/toolkit/vq_sprite_collection.h"

void vqFontChar::Describe(Base::TypeBuilder<vqFontChar>& type) {
    type.Field("p0", &vqFontChar::p0)
        .Field("p1", &vqFontChar::p1)
        .Field("uv0", &vqFontChar::uv0)
        .Field("uv1", &vqFontChar::uv1)
        .Field("flipped", &vqFontChar::flipped)
        .Field("gradientUv", &vqFontChar::gradientUv)
        .Field("advance", &vqFontChar::advance)
        .Field("channel", &vqFontChar::channel);
}

void vqFontKerning::Describe(Base::TypeBuilder<vqFontKerning>& type) {
    type.Field("c0", &vqFontKerning::c0)
        .Field("c1", &vqFontKerning::c1)
        .Field("amount", &vqFontKerning::amount);
}

// Both glyph stores are described along with the flag that chooses between them. A new member of a
// glyph or a kerning pair belongs in that type's own description, not in this one.
void vqFontData::Describe(Base::TypeBuilder<vqFontData>& type) {
    type.Field("version", &vqFontData::version)
        .Field("lineHeight", &vqFontData::lineHeight)
        .Field("chars", &vqFontData::chars)
        .Field("charDict", &vqFontData::charDict)
        .Field("useDictionary", &vqFontData::useDictionary)
        .Field("kerning", &vqFontData::kerning)
        .Field("isPacked", &vqFontData::isPacked)
        .Field("premultipliedAlpha", &vqFontData::premultipliedAlpha)
        .Field("resultMeshCustomOffset", &vqFontData::resultMeshCustomOffset)
        .Field("spriteCollection", &vqFontData::spriteCollection)
        .Field("material", &vqFontData::material)
        .Field("textureGradients", &vqFontData::textureGradients)
        .Field("gradientCount", &vqFontData::gradientCount)
        .Field("texelSize", &vqFontData::texelSize)
        .Field("invOrthoSize", &vqFontData::invOrthoSize)
        .Field("halfTargetHeight", &vqFontData::halfTargetHeight);
}

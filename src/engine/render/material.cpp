/*
 * Maps a material's authored properties onto its setters and answers questions about its values.
 * Reading goes through two layers, the material's own values and then the shader's defaults, while
 * writing touches only the material. Scale and offset of the main texture have no fields of their
 * own: they share one vector, so their getters and setters all pass through it.
 */
#include "engine/render/material.h"

#include <map>

#include "engine/render/texture.h"
#include "engine/scene/describe.h"

namespace Engine {

namespace {

constexpr std::string_view PLACEMENT = "_MainTexPlacement";

// Packs the scale in x and y and the offset in z and w. If neither material nor shader names it,
// scale 1 and offset 0 leave coordinates unchanged.
Vector4 PlacementOf(const Material& material) {
    return material.HasValue(PLACEMENT) ? material.GetVector(PLACEMENT) : Vector4{1, 1, 0, 0};
}

std::string ShaderNameOf(const Material& material) {
    return material.GetShader() ? material.GetShader()->Name() : std::string();
}

// The shader is replaced before the check, so a failed lookup leaves the material without one when
// `AssetError` is thrown.
void SetShaderByName(Material& material, const std::string& name) {
    material.SetShader(Shader::Find(name));
    if (!material.GetShader()) {
        throw AssetError("there is no shader \"" + name + "\"");
    }
}

/// A table of a material's file adds to the values, so it always starts out empty.
template <class T, auto set>
void DescribeTable(Base::TypeBuilder<Material>& type, std::string_view name) {
    using Table = std::map<std::string, T>;
    // `set` is a template argument, so the lambda can call it without capturing anything.
    type.Property(
        name, [](const Material&) { return Table(); },
        [](Material& material, const Table& table) {
            for (const auto& [key, value] : table) {
                (material.*set)(key, value);
            }
        });
}

// Only switches keywords on: one that is already enabled but absent from the list stays enabled.
void EnableKeywords(Material& material, const std::vector<std::string>& keywords) {
    for (const std::string& keyword : keywords) {
        material.SetKeyword(keyword, true);
    }
}

}  // namespace

void Material::Describe(Base::TypeBuilder<Material>& type) {
    type.Property("shader", &ShaderNameOf, &SetShaderByName)
        .Property("texture", &Material::MainTexture, &Material::SetMainTexture)
        .Property("keywords", &Material::EnabledKeywords, &EnableKeywords)
        .Field("renderQueue", &Material::_renderQueue);
    DescribeTable<float, &Material::SetFloat>(type, "floats");
    DescribeTable<Vector4, &Material::SetVector>(type, "vectors");
    DescribeTable<Color, &Material::SetColor>(type, "colors");
    DescribeTable<std::shared_ptr<Texture>, &Material::SetTexture>(type, "textures");
}

bool Material::HasValue(std::string_view name) const {
    return Find(name) || (_shader && _shader->Defaults().Find(name));
}

Vector2 Material::MainTextureScale() const {
    const Vector4 placement = PlacementOf(*this);
    return {placement.x, placement.y};
}

Vector2 Material::MainTextureOffset() const {
    const Vector4 placement = PlacementOf(*this);
    return {placement.z, placement.w};
}

// The offset is read first because the whole vector is overwritten. On a material without any
// placement, a scale of (2, 2) stores (2, 2, 0, 0).
void Material::SetMainTextureScale(const Vector2& scale) {
    const Vector2 offset = MainTextureOffset();
    SetVector(PLACEMENT, {scale.x, scale.y, offset.x, offset.y});
}

void Material::SetMainTextureOffset(const Vector2& offset) {
    const Vector2 scale = MainTextureScale();
    SetVector(PLACEMENT, {scale.x, scale.y, offset.x, offset.y});
}

// Shaders are compared by pointer, values by content. The render queue is left out, so two
// materials may look alike and still differ in it.
bool Material::LooksLike(const Material& other) const {
    return this == &other || (_shader == other._shader && HasSameValues(other));
}

}  // namespace Engine

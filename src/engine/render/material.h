#pragma once

#include <memory>
#include <string_view>

#include "engine/assets/asset.h"
#include "engine/render/shader.h"

namespace Engine {

/// A shader and the values for it; the getters fall back on the shader's defaults. Copy one with its copy
/// constructor. Copies that still look alike share draw calls.
class Material : public Asset, public ShaderValues {
public:
    static constexpr std::string_view MAIN_TEXTURE = "_MainTex";
    static constexpr std::string_view MAIN_COLOR = "_Color";
    static constexpr int DEFAULT_RENDER_QUEUE = 3000;

    static void Describe(Base::TypeBuilder<Material>& type);

    Material() = default;
    explicit Material(std::shared_ptr<Shader> shader) : _shader(std::move(shader)) {}

    /// Without a shader nothing is drawn. Changing it keeps the values.
    const std::shared_ptr<Shader>& GetShader() const { return _shader; }
    void SetShader(std::shared_ptr<Shader> shader) { _shader = std::move(shader); }

    /// Whether the name is set here or has a default in the shader.
    bool HasValue(std::string_view name) const;

    std::shared_ptr<Texture> MainTexture() const { return GetTexture(MAIN_TEXTURE); }
    void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture(MAIN_TEXTURE, std::move(texture)); }
    Color MainColor() const { return GetColor(MAIN_COLOR); }
    void SetMainColor(const Color& color) { SetColor(MAIN_COLOR, color); }

    /// A texture coordinate is scaled and then offset. Shaders get both as "_MainTexPlacement".
    Vector2 MainTextureScale() const;
    Vector2 MainTextureOffset() const;
    void SetMainTextureScale(const Vector2& scale);
    void SetMainTextureOffset(const Vector2& offset);

    /// Within one sorting order, lower queues are drawn first, whatever their depth.
    int RenderQueue() const { return _renderQueue; }
    void SetRenderQueue(int queue) { _renderQueue = queue; }

    bool LooksLike(const Material& other) const;

private:
    const ShaderValues* Defaults() const override { return _shader ? &_shader->Defaults() : nullptr; }

    std::shared_ptr<Shader> _shader;
    int _renderQueue = DEFAULT_RENDER_QUEUE;
};

}  // namespace Engine

#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/graphics_device.h"

namespace Engine {

class Texture;

/// Named inputs for shaders, and the keywords that are switched on. A float is the x of a vector.
class ShaderValues {
public:
    /// Zero, or null, for a name that was never set.
    float GetFloat(std::string_view name) const { return GetVector(name).x; }
    Vector4 GetVector(std::string_view name) const;
    Color GetColor(std::string_view name) const;
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;

    void SetFloat(std::string_view name, float value) { SetVector(name, {value, 0, 0, 0}); }
    void SetVector(std::string_view name, const Vector4& value);
    void SetColor(std::string_view name, const Color& value);
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);

    const std::vector<std::string>& EnabledKeywords() const { return _keywords; }
    bool IsKeywordEnabled(std::string_view keyword) const;
    void SetKeyword(std::string_view keyword, bool isEnabled);

    struct Value {
        std::string name;
        Vector4 vector;
        std::shared_ptr<Texture> texture;
    };

    /// Null for a name that was never set.
    const Value* Find(std::string_view name) const;
    bool HasSameValues(const ShaderValues& other) const;

protected:
    ~ShaderValues() = default;

    /// Where the getters look when the name is not set here.
    virtual const ShaderValues* Defaults() const { return nullptr; }

private:
    const Value* FindOrDefault(std::string_view name) const;
    Value& FindOrAdd(std::string_view name);

    std::vector<Value> _values;
    std::vector<std::string> _keywords;
};

/// Values that stand by themselves.
class ShaderValueSet final : public ShaderValues {};

/// A GLSL program with its blending and its default values; docs/drawing.md describes the file.
class Shader : public Asset {
public:
    /// Throws `AssetError` for an unknown directive.
    explicit Shader(std::string source);
    ~Shader() override;

    /// "Sprites/Default" is the asset shaders/Sprites/Default.glsl. Null when there is none.
    static std::shared_ptr<Shader> Find(std::string_view name);

    /// Seen by every shader, unless its material has a value of that name.
    static ShaderValues& Globals();

    const ShaderValues& Defaults() const { return _defaults; }
    BlendMode Blend() const { return _blend; }
    bool NeedsSmoothEdges() const { return _needsSmoothEdges; }
    /// It can also be compiled with COVERAGE defined, and then gives as alpha the share of the pixel it
    /// covers.
    bool SmoothsByCoverage() const { return _smoothsByCoverage; }
    /// Its alpha is that of the vertex colour, times that of `_Color` if it has one.
    bool IsSolid() const { return _isSolid; }
    const std::vector<std::string>& Keywords() const { return _keywords; }
    /// It declares "_MainTexPlacement", and so samples its main texture where that puts it.
    bool PlacesMainTexture() const { return _placesMainTexture; }

    /// Whether what a material draws is to be drawn once before, with UNDERLAY defined.
    bool HasUnderlay(const ShaderValues& material) const;

    /// The program for the keywords of a material and the global ones, compiled when first needed. One that
    /// does not compile is logged once, and is null.
    DeviceProgram* OnDevice(GraphicsDevice& device, const ShaderValues& material, bool isUnderlay = false,
                            bool byCoverage = false);

private:
    void ReadDirective(const std::string& line);
    std::unique_ptr<DeviceProgram> Compile(GraphicsDevice& device, std::uint32_t keywordBits, bool isUnderlay,
                                           bool byCoverage) const;

    std::string _source;
    ShaderValueSet _defaults;
    BlendMode _blend = BlendMode::Alpha;
    bool _needsSmoothEdges = false;
    bool _isSolid = false;
    bool _smoothsByCoverage = false;
    bool _placesMainTexture = false;
    std::vector<std::string> _keywords;
    std::string _underlayKeyword;
    std::map<std::tuple<std::uint32_t, bool, bool>, std::unique_ptr<DeviceProgram>> _programs;
};

}  // namespace Engine

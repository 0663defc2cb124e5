/*
 * Turns a GLSL source with `//!` directives into device programs, and stores the named values that
 * feed them. The constructor reads the directives once, for blending, defaults, keywords and the
 * underlay. On drawing, `OnDevice` works out which keywords are on, in the material or globally,
 * and looks up the program for that combination; `Compile` builds a missing one by putting defines
 * and a prelude for each stage before the same source. Value lookups go from the set itself to its
 * defaults, while global values are stored apart and must be asked for separately.
 */
#include "engine/render/shader.h"

#include <algorithm>
#include <charconv>
#include <locale>
#include <optional>
#include <sstream>

#include "base/statics.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"

namespace Engine {

namespace {

// To GLSL such a line is a comment, so directives can stay in the source that is compiled.
constexpr std::string_view DIRECTIVE_MARK = "//!";
// `OnDevice` gives each keyword one bit of a 32-bit number.
constexpr std::size_t MAX_KEYWORDS = 32;

/// "#rrggbb" or "#rrggbbaa", from 0 to 1 as a colour's channels are.
std::optional<Vector4> ParseHexColour(std::string_view text) {
    std::uint32_t bits = 0;
    const char* const end = text.data() + text.size();
    // The length is tested first, so an empty text is never indexed. A stray character stops the
    // parser before the end, which rejects "#12x456".
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#' ||
        std::from_chars(text.data() + 1, end, bits, 16).ptr != end) {
        return {};
    }
    // Six digits get an opaque alpha: "#ff8000" becomes 0xff8000ff, which is about (1, 0.5, 0, 1).
    // Eight digits fill the 32 bits exactly.
    bits = text.size() == 7 ? bits << 8 | 0xFF : bits;
    const auto channel = [bits](int shift) { return static_cast<float>((bits >> shift) & 0xFF) / 255.0f; };
    return Vector4{channel(24), channel(16), channel(8), channel(0)};
}

// GLSL wants `#version` before everything else, so this opens the text of both stages, without a
// line break in front, and the defines follow it.
constexpr const char* COMMON_PRELUDE = R"(#version 300 es
precision highp float;
precision highp int;
precision highp sampler2D;
uniform float _PixelSize;
uniform float _Time;
vec4 Premultiply(vec4 color) { return vec4(color.rgb * color.a, color.a); }
)";

// The locations follow the members of DeviceVertex.
constexpr const char* VERTEX_PRELUDE = R"(#define VERTEX
#define VARYING out
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in float a_index;
layout(location = 5) in vec2 a_world;
layout(location = 6) in vec4 a_axes;
layout(location = 7) in vec4 a_tangent;
uniform vec4 _View;
vec2 ToWorld(vec2 offset) { return a_axes.xy * offset.x + a_axes.zw * offset.y; }
vec4 ToClip(vec2 world) { return vec4((world - _View.xy) / _View.zw, 0.0, 1.0); }
vec2 SmoothCorner(vec2 world, float corner, out vec3 sides) {
    sides = vec3(1e4);
    float scale = min(length(a_axes.xy), length(a_axes.zw));
    if (a_tangent.z <= 0.0 || scale <= 0.0 || corner > 2.0) {
        return world;
    }
    float reach = min(1.0, 4.0 / length(a_tangent.xy)) * _PixelSize / scale;
    sides = vec3(-reach);
    sides[int(corner)] = a_tangent.z + reach * a_tangent.w;
    return world + ToWorld(a_tangent.xy * reach);
}
#line 1
)";

// A font's texture is 0.5 on the outline and changes by 1 over 16 texels: twice the reach of its distances.
constexpr const char* FRAGMENT_PRELUDE = R"(#define VARYING in
out vec4 o_color;
float GlyphCoverage(sampler2D font, vec2 uv) {
    float texelsInside = (texture(font, uv).r - 0.5) * 16.0;
    float texelsPerPixel = length(dFdx(uv) * vec2(textureSize(font, 0)));
    return clamp(texelsInside / clamp(texelsPerPixel, 1e-3, 12.0) + 0.5, 0.0, 1.0);
}
float SmoothCoverage(vec3 sides) {
    vec3 perPixel = sqrt(dFdx(sides) * dFdx(sides) + dFdy(sides) * dFdy(sides));
    vec3 cover = clamp(sides / max(perPixel, vec3(1e-6)) + 0.5, 0.0, 1.0);
    return cover.x * cover.y * cover.z;
}
#line 1
)";

Base::Static<ShaderValueSet> globals;

std::optional<BlendMode> ParseBlend(std::string_view name) {
    constexpr std::pair<std::string_view, BlendMode> MODES[] = {{"alpha", BlendMode::Alpha},
                                                                {"premultiplied", BlendMode::Premultiplied},
                                                                {"additive", BlendMode::Additive},
                                                                {"off", BlendMode::Off}};
    const auto mode = std::ranges::find(MODES, name, [](const auto& entry) { return entry.first; });
    return mode != std::end(MODES) ? std::optional(mode->second) : std::nullopt;
}

bool IsOn(std::string_view keyword, const ShaderValues& material) {
    return material.IsKeywordEnabled(keyword) || globals->IsKeywordEnabled(keyword);
}

}  // namespace

Vector4 ShaderValues::GetVector(std::string_view name) const {
    const Value* value = FindOrDefault(name);
    return value ? value->vector : Vector4{0, 0, 0, 0};
}

Color ShaderValues::GetColor(std::string_view name) const {
    const Vector4 value = GetVector(name);
    return {value.x, value.y, value.z, value.w};
}

// Unlike the vector getters this does not look at the defaults, which only ever receive vectors
// from a shader's directives.
std::shared_ptr<Texture> ShaderValues::GetTexture(std::string_view name) const {
    const Value* value = Find(name);
    return value ? value->texture : nullptr;
}

void ShaderValues::SetVector(std::string_view name, const Vector4& value) {
    FindOrAdd(name).vector = value;
}

void ShaderValues::SetColor(std::string_view name, const Color& value) {
    SetVector(name, {value.r, value.g, value.b, value.a});
}

void ShaderValues::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    FindOrAdd(name).texture = std::move(texture);
}

bool ShaderValues::IsKeywordEnabled(std::string_view keyword) const {
    return std::ranges::find(_keywords, keyword) != _keywords.end();
}

void ShaderValues::SetKeyword(std::string_view keyword, bool isEnabled) {
    // Erasing first keeps a keyword from being listed twice. Enabling it again moves it to the
    // end.
    std::erase(_keywords, keyword);
    if (isEnabled) {
        _keywords.emplace_back(keyword);
    }
}

const ShaderValues::Value* ShaderValues::Find(std::string_view name) const {
    for (const Value& value : _values) {
        if (value.name == name) {
            return &value;
        }
    }
    return nullptr;
}

// Order counts: the same values or keywords set in another order compare as different. Textures
// are compared by pointer, and defaults are not looked at.
bool ShaderValues::HasSameValues(const ShaderValues& other) const {
    const auto isSame = [](const Value& a, const Value& b) {
        return a.vector == b.vector && a.texture == b.texture && a.name == b.name;
    };
    return _keywords == other._keywords && std::ranges::equal(_values, other._values, isSame);
}

// An entry here hides the default even if only its texture was set; its vector is then zero.
const ShaderValues::Value* ShaderValues::FindOrDefault(std::string_view name) const {
    const Value* value = Find(name);
    return value || !Defaults() ? value : Defaults()->Find(name);
}

// Adding may move the stored values, so the reference, and pointers from `Find`, hold only until
// the next new name.
ShaderValues::Value& ShaderValues::FindOrAdd(std::string_view name) {
    const auto value = std::ranges::find(_values, name, &Value::name);
    return value != _values.end() ? *value : _values.emplace_back(Value{std::string(name), {0, 0, 0, 0}});
}

Shader::Shader(std::string source) : _source(std::move(source)) {
    // Set before the directives are read, so that a `default` line for this name replaces it.
    _defaults.SetVector("_MainTexPlacement", {1, 1, 0, 0});
    _placesMainTexture = _source.find("_MainTexPlacement") != std::string::npos;
    std::istringstream lines(_source);
    for (std::string line; std::getline(lines, line);) {
        // The mark must stand at the very start of the line; an indented one is passed over as a
        // plain comment.
        if (line.starts_with(DIRECTIVE_MARK)) {
            ReadDirective(line);
        }
    }
}

Shader::~Shader() = default;

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    const auto shader = Resources::Load<Shader>("shaders/" + std::string(name));
    if (shader) {
        // The name is what `Compile` puts in its error message.
        shader->SetName(std::string(name));
    }
    return shader;
}

ShaderValues& Shader::Globals() {
    return *globals;
}

bool Shader::HasUnderlay(const ShaderValues& material) const {
    return !_underlayKeyword.empty() && IsOn(_underlayKeyword, material);
}

// Bit i stands for the i-th declared keyword: with the first and third of three switched on, the
// bits are 1 + 4 = 5. Keywords that the shader does not declare change nothing, and so cause no
// further programs.
DeviceProgram* Shader::OnDevice(GraphicsDevice& device, const ShaderValues& material, bool isUnderlay,
                                bool byCoverage) {
    std::uint32_t keywordBits = 0;
    for (std::size_t i = 0; i < _keywords.size(); ++i) {
        keywordBits |= IsOn(_keywords[i], material) ? 1u << i : 0;
    }
    // A shader without the `coverage` directive uses its ordinary program for both requests,
    // instead of compiling it twice.
    byCoverage &= _smoothsByCoverage;
    const auto [entry, isNew] = _programs.try_emplace({keywordBits, isUnderlay, byCoverage});
    if (isNew) {
        // A failed compile leaves null in the map, so this combination is neither tried nor logged
        // again.
        entry->second = Compile(device, keywordBits, isUnderlay, byCoverage);
    }
    return entry->second.get();
}

void Shader::ReadDirective(const std::string& line) {
    std::istringstream words(line.substr(DIRECTIVE_MARK.size()));
    // Numbers take a point as the decimal mark, whatever the global locale is.
    words.imbue(std::locale::classic());
    std::string directive, argument;
    words >> directive >> argument;

    Vector4 numbers{0, 0, 0, 0};
    // An unknown blend name matches no branch and ends in the error below.
    if (directive == "blend" && ParseBlend(argument)) {
        _blend = *ParseBlend(argument);
    } else if (directive == "smooth-edges") {
        _needsSmoothEdges = true;
    } else if (directive == "coverage") {
        _smoothsByCoverage = true;
    } else if (directive == "solid") {
        _isSolid = true;
    } else if (directive == "default" && words >> std::ws && words.peek() == '#') {
        // Colours are told apart by their "#" before the next branch tries to read a number. A
        // default without any value fails both tests and is an error.
        std::string text;
        words >> text;
        const std::optional<Vector4> colour = ParseHexColour(text);
        if (!colour) {
            throw AssetError("\"" + line + "\" gives no colour; write #rrggbb or #rrggbbaa");
        }
        _defaults.SetVector(argument, *colour);
    } else if (directive == "default" && words >> numbers.x) {
        // Missing numbers stay 0, so a single 2 gives (2, 0, 0, 0), which `GetFloat` reads as 2.
        words >> numbers.y >> numbers.z >> numbers.w;
        _defaults.SetVector(argument, numbers);
    } else if (directive == "keywords" && !argument.empty()) {
        // The first keyword has already been read into `argument`, so it is stored before the next
        // is read.
        do {
            _keywords.push_back(argument);
        } while (words >> argument);
    } else if (directive == "underlay" && !argument.empty()) {
        _underlayKeyword = argument;
    } else {
        throw AssetError("\"" + line + "\" is no directive; docs/drawing.md lists them");
    }
    // Checked against the total, as several `keywords` lines add up.
    if (_keywords.size() > MAX_KEYWORDS) {
        throw AssetError("too many keywords");
    }
}

std::unique_ptr<DeviceProgram> Shader::Compile(GraphicsDevice& device, std::uint32_t keywordBits,
                                               bool isUnderlay, bool byCoverage) const {
    std::string head = COMMON_PRELUDE;
    for (std::size_t i = 0; i < _keywords.size(); ++i) {
        if ((keywordBits >> i) & 1) {
            head += "#define " + _keywords[i] + "\n";
        }
    }
    if (isUnderlay) {
        head += "#define UNDERLAY\n";
    }
    if (byCoverage) {
        head += "#define COVERAGE\n";
    }
    try {
        return device.CreateProgram(head + VERTEX_PRELUDE + _source, head + FRAGMENT_PRELUDE + _source);
    } catch (const std::runtime_error& error) {
        Log::Error("The shader \"" + Name() + "\" does not compile: " + error.what());
        return nullptr;
    }
}

}  // namespace Engine

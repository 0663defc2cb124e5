#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/callback.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace Engine {
class Mesh;
struct Glyph;
}  // namespace Engine

enum class HorizontalAlignment { Center = 0, Left = 1, Right = 2 };
/// Where the text lies as seen from the origin: `Top` stands above it, `Bottom` hangs below it.
enum class VerticalAlignment { Center = 0, Top = 1, Bottom = 2 };
enum class TextEffect { None = 0, Outline = 1, Shadow = 2, OutlineAndShadow = 3 };

constexpr bool HasOutline(TextEffect effect) {
    return effect == TextEffect::Outline || effect == TextEffect::OutlineAndShadow;
}

constexpr bool HasShadow(TextEffect effect) {
    return effect == TextEffect::Shadow || effect == TextEffect::OutlineAndShadow;
}

/// The lines of a wrapped text, and the width of each.
struct TextLabelInfo {
    void Append(std::string line, float width);

    /// The code points of all lines, spaces included.
    int TotalCount() const;
    /// Throws when there is no line.
    float MaxLength() const;

    std::vector<std::string> String;
    std::vector<float> Length;
};

/// Breaks a text into lines and lays those out as glyph quads. It knows a font only by its metrics.
struct TextLayout {
    /// Nothing for an empty text or a negative limit.
    std::optional<TextLabelInfo> Wrap(std::string_view text) const;

    /// The widest line, by the height from the last baseline to the top of the first line.
    Engine::Vector2 Measure(const TextLabelInfo& lines) const;

    /// Fills the mesh in drawing order: all shadows, eight rings of outlines, then the glyphs themselves.
    /// A normal holds the direction from its quad's centre, and in z the character's place in its line.
    void BuildMesh(const TextLabelInfo& lines, Engine::Mesh& mesh) const;

    /// Only whole multiples of the font size count towards it; finer leading comes from `spacingY`.
    int LineStep() const;
    float AscentHeight() const;

    /// At `fontSize`.
    Base::Callback<Engine::Glyph(char32_t)> glyphOf;
    /// The size at which the font gives its line height and its ascent.
    int nativeSize = 0;
    int nativeLineHeight = 0;
    int nativeAscent = 0;

    int fontSize = 0;
    HorizontalAlignment horizontal = HorizontalAlignment::Center;
    VerticalAlignment vertical = VerticalAlignment::Center;
    int spacingX = 0;
    int spacingY = 0;
    /// 0 for no limit. The line that crosses the height limit is still let through.
    int maxWidth = 0;
    int maxHeight = 0;
    /// Never breaks at a space that follows a digit, so that "10 000 pieces" stays together.
    bool keepsDigitGroups = true;

    TextEffect effect = TextEffect::None;
    float outlineSize = 0;
    Engine::Color outlineColor;
    Engine::Vector2 shadowOffset;
    Engine::Color shadowColor;
    /// Its alpha is left to the material.
    Engine::Color color;
};

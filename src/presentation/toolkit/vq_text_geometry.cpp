/*
 * Measures formatted text and builds its mesh, one quad to a character. A pen starts at x = 0 for
 * each line, moves right by `AdvanceAt` and down by `LineAdvance`, so heights come out negative.
 * Measuring and building share that advance, which keeps fitted text within its measured width.
 * `SetTextMeshGeom` lays out each line from zero and shifts it to its anchor once its width is
 * known. The vertex count depends on the number of quads asked for, not on the text.
 */
#include "presentation/toolkit/vq_text_geometry.h"

#include <algorithm>

using Engine::Color32;
using Engine::Vector2;
using Engine::Vector3;

namespace vqTextGeomGen {

namespace {

/// Fonts from this version on are centred on whole texels.
constexpr int SNAPPING_FONT_VERSION = 2;
// Indexed by a glyph's channel: 0 selects the third component, 1 the second, 2 the first and 3 the
// fourth.
constexpr std::array<Color32, 4> CHANNEL_MASKS{
    {{0, 0, 255, 0}, {0, 255, 0, 0}, {255, 0, 0, 0}, {0, 0, 0, 255}}};

/// The style in force while the quads are made.
struct InlineStyler {
    // The count is held at 1 or more because it is a divisor. Column 3 of 4 gives a `gradientTexU`
    // of 0.75.
    explicit InlineStyler(const vqTextMeshData& data)
        : gradientCount(static_cast<float>(std::max(data.Font().gradientCount, 1))),
          gradientTexU(static_cast<float>(data.textureGradient) / gradientCount) {}

    void Apply(const vqColoredText::Commands& commands) {
        // A command without a colour keeps the one in force, so a style lasts until another
        // replaces it, across line ends too.
        colors = commands.color.value_or(colors);
        if (commands.texU) {
            gradientTexU = static_cast<float>(commands.texU->column) / gradientCount;
        }
    }

    SetColorCommand colors;
    // Must stay declared before `gradientTexU`, whose initialiser divides by it.
    float gradientCount;
    float gradientTexU;
};

// An unknown character falls back to glyph 0, which the font must have, or `at` throws.
const vqFontChar& GlyphOf(const vqFontData& font, char32_t character) {
    if (!font.useDictionary) {
        return font.chars.at(character < font.chars.size() ? character : 0);
    }
    const auto found = font.charDict.find(static_cast<int>(character));
    return found != font.charDict.end() ? found->second : font.charDict.at(0);
}

// The order of the pair matters, and a pair that is not listed adds nothing.
float KerningBetween(const vqFontData& font, char32_t first, char32_t second) {
    const auto pair = std::ranges::find_if(font.kerning, [&](const vqFontKerning& candidate) {
        return candidate.c0 == static_cast<int>(first) && candidate.c1 == static_cast<int>(second);
    });
    return pair != font.kerning.end() ? pair->amount : 0;
}

// Spacing and kerning are added before scaling: an advance of 10, spacing 1 and kerning -2 at
// scale 0.5 move the pen by 4.5. The last character of `text` gets no kerning, even if `text` is a
// part of something longer.
float AdvanceAt(const vqTextMeshData& data, std::u32string_view text, std::size_t index) {
    float advance = GlyphOf(data.Font(), text[index]).advance + data.EffectiveSpacing();
    if (data.kerning && index + 1 < text.size()) {
        advance += KerningBetween(data.Font(), text[index], text[index + 1]);
    }
    return advance * data.TotalScale().x;
}

// Only a centred share is snapped, always downwards: -7.3 with a texel of 2 becomes -8.
float SnapCentred(float position, float share, float texel, const vqFontData& font) {
    const bool snaps = share == 0.5f && font.version >= SNAPPING_FONT_VERSION && texel != 0;
    return snaps ? std::floor(position / texel) * texel : position;
}

void AddQuad(Geometry& geometry, const vqTextMeshData& data, const vqFontChar& glyph, const Vector2& pen,
             const InlineStyler& styler) {
    const vqFontData& font = data.Font();
    // Corners run top left, top right, bottom left, bottom right, unlike those of a sprite's quad.
    // `SetTextMeshIndices` depends on this order.
    for (std::size_t corner = 0; corner < QUAD_VERTICES; ++corner) {
        const bool isRight = corner % 2 == 1;
        const bool isBottom = corner >= 2;
        const Vector2 point{(isRight ? glyph.p1 : glyph.p0).x, (isBottom ? glyph.p1 : glyph.p0).y};
        geometry.vertices.push_back(Vector3::From(pen + Vector2::Scale(point, data.TotalScale().XY())));

        // In a flipped glyph u follows the vertical side and v the horizontal one: the top left
        // corner takes both values from `uv1`, the bottom right both from `uv0`.
        const bool takesSecondU = glyph.flipped ? !isBottom : isRight;
        const bool takesSecondV = glyph.flipped ? !isRight : isBottom;
        geometry.uvs.push_back(
            {(takesSecondU ? glyph.uv1 : glyph.uv0).x, (takesSecondV ? glyph.uv1 : glyph.uv0).y});
        if (font.textureGradients) {
            geometry.uv2.push_back(glyph.gradientUv[corner] + Vector2{styler.gradientTexU, 0});
        }

        const Color32 color = isBottom ? styler.colors.bottom : styler.colors.top;
        // In a packed font the vertex colour carries the channel mask in place of the text's
        // colour. A channel outside 0 to 3 makes `at` throw.
        geometry.colors.push_back(font.isPacked ? CHANNEL_MASKS.at(static_cast<std::size_t>(glyph.channel))
                                                : color);
    }
}

void Resize(Geometry& geometry, std::size_t vertexCount, const vqFontData& font) {
    geometry.vertices.resize(vertexCount);
    geometry.uvs.resize(vertexCount);
    geometry.uv2.resize(font.textureGradients ? vertexCount : 0);
    geometry.colors.resize(vertexCount);
}

}  // namespace

// With a line advance of 12 and a line height of 10, two lines give y = -22. An empty text still
// has the height of one line. `count` may reach past the end, but a `start` beyond it throws.
Vector2 GetMeshDimensionsForString(const vqTextMeshData& data, std::u32string_view text, std::size_t start,
                                   std::size_t count) {
    text = text.substr(start, count);
    Vector2 pen;
    float widest = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == U'\n') {
            widest = std::max(widest, pen.x);
            pen = {0, pen.y - data.LineAdvance()};
        } else {
            pen.x += AdvanceAt(data, text, i);
        }
    }
    return {std::max(pen.x, widest), pen.y - data.ActualLineHeight()};
}

// `height` is expected negative, as measured. With a share of 0.5, a height of -22 and a line
// height of 10, the pen starts at 11 - 10 = 1 before any snapping.
float GetYAnchorForHeight(float height, const vqTextMeshData& data) {
    const float share = Engine::LeadingShare(data.anchor).y;
    const float texel = data.Font().texelSize.y * data.TotalScale().y;
    return SnapCentred(-share * height - data.ActualLineHeight(), share, texel, data.Font());
}

float GetXAnchorForWidth(float width, const vqTextMeshData& data) {
    const float share = Engine::LeadingShare(data.anchor).x;
    return SnapCentred(-share * width, share, data.Font().texelSize.x * data.TotalScale().x, data.Font());
}

void PostAlignTextData(std::span<Vector3> lineVertices, float offsetX) {
    for (Vector3& vertex : lineVertices) {
        vertex.x += offsetX;
    }
}

GeomDesc GetTextMeshGeomDesc(std::size_t quadCount) {
    return {quadCount * QUAD_VERTICES, quadCount * QUAD_INDICES};
}

void SetTextMeshGeom(Geometry& geometry, vqTextMeshData& data, std::size_t quadCount) {
    // Has to come before any measuring, as it may set `lineBreakScale`.
    const vqColoredText& formatted = data.FormattedText();
    const std::u32string& text = formatted.Text();
    const std::size_t vertexCount = GetTextMeshGeomDesc(quadCount).vertexCount;
    Resize(geometry, 0, data.Font());

    InlineStyler styler(data);
    Vector2 pen{0, GetYAnchorForHeight(GetMeshDimensionsForString(data, text).y, data)};
    std::size_t lineStart = 0;
    const auto endLine = [&] {
        // `pen.x` is now the width of the finished line, and only the vertices since `lineStart`
        // are still unaligned. For an empty line the span is empty.
        PostAlignTextData(std::span(geometry.vertices).subspan(lineStart), GetXAnchorForWidth(pen.x, data));
        lineStart = geometry.vertices.size();
        pen = {0, pen.y - data.LineAdvance()};
    };
    // Text beyond `quadCount` quads is cut off. Commands are applied before the check for a line
    // end, so one placed on a line break counts as well.
    for (std::size_t i = 0; i < text.size() && geometry.vertices.size() < vertexCount; ++i) {
        if (const auto* commands = formatted.CommandsAt(i)) {
            styler.Apply(*commands);
        }
        if (text[i] == U'\n') {
            endLine();
        } else {
            AddQuad(geometry, data, GlyphOf(data.Font(), text[i]), pen, styler);
            pen.x += AdvanceAt(data, text, i);
        }
    }
    // The last line has no break after it and would otherwise stay unaligned.
    endLine();
    // Fills up to the promised count when line breaks or a short text left quads unused. The added
    // vertices are all alike, so these quads have no area.
    Resize(geometry, vertexCount, data.Font());
}

// Depends on the number of quads alone, not on the text. The second quad gets 4, 5, 7, 6, 4, 7.
void SetTextMeshIndices(std::vector<int>& indices, std::size_t quadCount) {
    indices.clear();
    for (std::size_t quad = 0; quad < quadCount; ++quad) {
        const auto first = static_cast<int>(quad * QUAD_VERTICES);
        indices.insert(indices.end(), {first, first + 1, first + 3, first + 2, first, first + 3});
    }
}

}  // namespace vqTextGeomGen

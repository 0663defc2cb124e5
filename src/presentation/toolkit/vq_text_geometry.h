#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/ui/alignment.h"
#include "presentation/toolkit/vq_colored_text.h"
#include "presentation/toolkit/vq_font_data.h"

/// What happens to a text that is too wide.
enum class LineBreakMode { ScaleDown = 0, LineBreak = 1, ThreeDots = 2, DoNothing = 3 };

/// The settings of a text mesh. Measuring and formatting throw without a font.
struct vqTextMeshData {
    static void Describe(Base::TypeBuilder<vqTextMeshData>& type);

    /// The text as it is shown: localised, its numbers grouped, and fitted. Making it sets `lineBreakScale`.
    const vqColoredText& FormattedText();

    const vqFontData& Font() const;
    Engine::Vector3 TotalScale() const { return Engine::Vector3::Scale(scale, lineBreakScale); }
    /// Doubled on a retina platform.
    float EffectiveSpacing() const;
    float ActualLineHeight() const { return Font().lineHeight * TotalScale().y; }
    float LineAdvance() const { return ActualLineHeight() * (1 + lineSpacing / 100); }

    std::shared_ptr<vqFontData> font;
    /// A localisation key, or the text itself.
    std::string text;
    Engine::Vector3 scale{1, 1, 1};
    /// Added to each character's advance, in font units.
    float spacing = 0;
    /// 0 for no limit.
    float maxTextLength = 0;
    float maxTextHeight = 0;
    LineBreakMode breakMode = LineBreakMode::ScaleDown;
    /// In percent of the line height.
    float lineSpacing = 0;
    bool disableNumberGrouping = false;
    bool useShortNumbers = false;
    Engine::Color color = Engine::Color::White();
    /// The bottom of the gradient.
    Engine::Color color2 = Engine::Color::White();
    /// Kept for its owner; it is not drawn.
    Engine::Color colorS = Engine::Color::White();
    bool useGradient = false;
    int textureGradient = 0;
    Engine::Alignment anchor = Engine::Alignment::MiddleCenter;
    int renderLayer = 0;
    bool kerning = false;
    /// Room for at least this many characters is made at once.
    int prewarmedCharactersCount = 0;
    /// Scales the text, also up, until it meets one of its limits.
    bool shouldScaleInCellSize = false;

    Engine::Vector3 lineBreakScale{1, 1, 1};
    std::optional<vqColoredText> formattedTextCache;
};

/// Places the glyphs of a bitmap font. A character that the font lacks is shown as its glyph 0.
namespace vqTextGeomGen {

constexpr std::size_t QUAD_VERTICES = 4;
constexpr std::size_t QUAD_INDICES = 6;

struct GeomDesc {
    std::size_t vertexCount;
    std::size_t indexCount;
};

/// One entry for each vertex. The corners of a quad run top left, top right, bottom left, bottom right.
struct Geometry {
    std::vector<Engine::Vector3> vertices;
    std::vector<Engine::Vector2> uvs;
    /// Empty unless the font has texture gradients.
    std::vector<Engine::Vector2> uv2;
    std::vector<Engine::Color32> colors;
};

/// The width, and the height as a negative number.
Engine::Vector2 GetMeshDimensionsForString(const vqTextMeshData& data, std::u32string_view text,
                                           std::size_t start = 0,
                                           std::size_t count = std::u32string_view::npos);

/// Where the first line stands, for a measured height, and where a line of that width begins.
float GetYAnchorForHeight(float height, const vqTextMeshData& data);
float GetXAnchorForWidth(float width, const vqTextMeshData& data);
void PostAlignTextData(std::span<Engine::Vector3> lineVertices, float offsetX);

GeomDesc GetTextMeshGeomDesc(std::size_t quadCount);
/// Makes exactly that many quads; those that the text does not need are empty.
void SetTextMeshGeom(Geometry& geometry, vqTextMeshData& data, std::size_t quadCount);
void SetTextMeshIndices(std::vector<int>& indices, std::size_t quadCount);

}  // namespace vqTextGeomGen

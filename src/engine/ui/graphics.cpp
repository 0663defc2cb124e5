/*
 * Builds the meshes of images and texts, and runs the fades. `GetDrawing` is the way in: it calls
 * the subclass's `Build` only when the rectangle has changed or the mesh was marked stale, and
 * otherwise hands out the kept mesh. Colour goes along as a tint, so a fade costs no rebuild. Text
 * requests its characters from the font when it is set, and lays them out later in `Build`. Fades
 * wait in one shared list, which the frame's animation phase advances.
 */
#include "engine/ui/graphics.h"

#include <algorithm>

#include "base/text.h"
#include "engine/assets/resources.h"
#include "engine/core/frame.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/scene/describe.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/font.h"

namespace Engine {

namespace {

/// From here on a line may break between any two characters, as Chinese does.
constexpr char32_t FIRST_IDEOGRAPH = 0x2e80;

// The index must be at least 1. A closing mark may not begin a line, so it stays with the
// character before it.
bool MayBreakBefore(std::u32string_view text, std::size_t index) {
    constexpr std::u32string_view CLOSING_MARKS = U"，。、；：！？）》”";
    return text[index - 1] == U' ' ||
           (text[index] >= FIRST_IDEOGRAPH && CLOSING_MARKS.find(text[index]) == text.npos);
}

float WidthOf(std::u32string_view line, Font& font, int size) {
    int width = 0;
    // Spaces at the end don't count, so they neither force a break nor shift a centred line. For a
    // line of spaces alone, `npos` + 1 wraps to 0 and the width is 0.
    for (const char32_t character : line.substr(0, line.find_last_not_of(U' ') + 1)) {
        width += font.GetGlyph(character, size).advance;
    }
    return static_cast<float>(width);
}

// Fills each line as far as it goes. The lines are views into `text`, which must outlive them. A
// word without a place to break is kept whole, even when it is wider than the rectangle.
std::vector<std::u32string_view> Wrap(std::u32string_view text, Font& font, int size, float width) {
    std::vector<std::u32string_view> lines;
    std::size_t start = 0, lastBreak = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == U'\n') {
            lines.push_back(text.substr(start, i - start));
            start = i + 1;
            continue;
        }
        lastBreak = i > start && MayBreakBefore(text, i) ? i : lastBreak;
        // With characters 10 wide and a width of 45, "aa bb" passes the limit at its last letter
        // (50), and is cut at the last break, index 3, into "aa " and "bb". A break at or before
        // `start` belongs to an earlier line and doesn't count.
        if (lastBreak > start && WidthOf(text.substr(start, i + 1 - start), font, size) > width) {
            lines.push_back(text.substr(start, lastBreak - start));
            start = lastBreak;
        }
    }
    // Added even when empty, so there is at least one line, and `Text::Build` can subtract 1 from
    // the count.
    lines.push_back(text.substr(start));
    return lines;
}

struct Fading {
    /// Says whether it goes on.
    bool Advance() {
        elapsed += Time::DeltaTime();
        const bool isOver = elapsed >= seconds;
        // The end is tested first, so a fade of 0 seconds doesn't divide by zero, and the last
        // step lands on `to` whatever the curve ends with.
        const float progress = isOver            ? 1
                               : curve.IsEmpty() ? elapsed / seconds
                                                 : curve.Evaluate(elapsed / seconds);
        graphic->SetColor(graphic->GetColor().WithAlpha(Math::LerpUnclamped(from, to, progress)));
        return !isOver;
    }

    Ref<Graphic> graphic;
    float from, to, seconds;
    Curve curve;
    Base::Action onComplete;
    float elapsed = 0;
};

struct Fader {
    Fader() { OnFramePhase(FramePhase::Animate).Add(this, &Fader::Advance); }

    void Advance() {
        // By index: a completion may start another fade.
        for (std::size_t i = 0, count = fades.size(); i < count; ++i) {
            if (fades[i].graphic && !fades[i].Advance()) {
                fades[i].graphic = {};
                // Called through a copy, since a new fade may move the vector's elements while the
                // action runs.
                Log::Guard(Base::Action(fades[i].onComplete));
            }
        }
        // Removed only after the loop, so that the indices hold. This also drops the fades whose
        // graphic is gone.
        std::erase_if(fades, [](const Fading& fade) { return !fade.graphic; });
    }

    std::vector<Fading> fades;
};

Base::Static<Fader> fader;

}  // namespace

void Graphic::Describe(Base::TypeBuilder<Graphic>& type) {
    type.Extends<Renderer>().Field("color", &Graphic::_color);
}

void Graphic::HandleCreate() {
    Owner().GetOrAddComponent<RectTransform>();
}

Drawing Graphic::GetDrawing() {
    const Ref<RectTransform> rect = GetTransform().GetRect();
    // A graphic that can't be seen stays stale, and is built when it shows again.
    if (!rect || _color.a <= 0) {
        return {};
    }
    if (_isStale || _builtArea != rect->LocalRect()) {
        _builtArea = rect->LocalRect();
        Build(_builtArea, _mesh);
        _isStale = false;
    }
    Drawing drawing = MakeDrawing(&_mesh, "Materials/Sprite");
    drawing.tint = _color;
    return drawing;
}

void RawImage::Describe(Base::TypeBuilder<RawImage>& type) {
    type.Extends<Graphic>().Field("texture", &RawImage::_texture);
}

void RawImage::SetTexture(std::shared_ptr<Texture> texture) {
    _texture = std::move(texture);
    Invalidate();
}

Drawing RawImage::GetDrawing() {
    const Rect& part = _texture ? _texture->PaintedPart() : Texture::WHOLE;
    // The painted part can change while the texture stays the same, so it is compared at each
    // drawing. This must come before `Graphic::GetDrawing`, whose `Build` reads `_shownPart`.
    if (std::exchange(_shownPart, part) != part) {
        Invalidate();
    }
    Drawing drawing = Graphic::GetDrawing();
    drawing.mainTexture = _texture.get();
    return drawing;
}

void RawImage::Build(const Rect& area, Mesh& mesh) {
    const auto place = [&](const Vector2& uv) {
        return Vector2{area.x + area.width * uv.x, area.y + area.height * uv.y};
    };
    mesh.SetQuad(place(_shownPart.Min()), place(_shownPart.Max()), _shownPart.Min(), _shownPart.Max());
}

void Image::Describe(Base::TypeBuilder<Image>& type) {
    type.Extends<RawImage>().Field("border", &Image::_border).Field("fillAmount", &Image::_fillAmount);
}

void Image::SetFillAmount(float amount) {
    // Both sides are clamped, so setting 1.5 on a full image rebuilds nothing.
    if (std::exchange(_fillAmount, Math::Clamp01(amount)) != Math::Clamp01(amount)) {
        Invalidate();
    }
}

void Image::Build(const Rect& area, Mesh& mesh) {
    const Rect shown{area.x, area.y, area.width * _fillAmount, area.height};
    if (_border == Vector4() || !GetTexture()) {
        // Position and texture are cut by the same share: at 0.25, a rectangle 200 wide shows 50
        // units with the texture's first quarter.
        mesh.SetQuad(shown.Min(), shown.Max(), {0, 0}, {_fillAmount, 1});
        return;
    }
    const Vector4& b = _border;
    // One factor for both directions keeps the corners' proportions. Borders of 30 and 30 in a
    // shown width of 40 give 2/3, so each is drawn 20 wide. The tests for 0 avoid a division when
    // a direction has no borders.
    const float shrink = std::min({1.0f, b.x + b.z > 0 ? shown.width / (b.x + b.z) : 1,
                                   b.y + b.w > 0 ? shown.height / (b.y + b.w) : 1});
    const auto width = static_cast<float>(GetTexture()->Width()),
               height = static_cast<float>(GetTexture()->Height());
    const float xs[] = {shown.x, shown.x + b.x * shrink, shown.XMax() - b.z * shrink, shown.XMax()};
    const float ys[] = {shown.y, shown.y + b.y * shrink, shown.YMax() - b.w * shrink, shown.YMax()};
    const float us[] = {0, b.x / width, 1 - b.z / width, 1}, vs[] = {0, b.y / height, 1 - b.w / height, 1};

    // Reused, since a progress bar is rebuilt in every frame.
    struct Grid {
        std::vector<Vector3> corners;
        std::vector<Vector2> uvs;
        std::vector<int> triangles;
    };
    static Base::Static<Grid> grid;
    auto& [corners, uvs, triangles] = *grid;
    corners.clear();
    uvs.clear();
    triangles.clear();
    for (int i = 0; i < 16; ++i) {
        const int column = i % 4, row = i / 4;
        corners.push_back({xs[column], ys[row], 0});
        uvs.push_back({us[column], vs[row]});
        // Corners run from left to right, then upwards, so `i + 1` is to the right and `i + 4`
        // above. Those in the last column or row begin no cell, which leaves nine cells.
        if (column < 3 && row < 3) {
            triangles.insert(triangles.end(), {i, i + 4, i + 5, i, i + 5, i + 1});
        }
    }
    mesh.SetVertices(corners);
    mesh.SetUvs(uvs);
    mesh.SetTriangles(triangles);
}

void Text::Describe(Base::TypeBuilder<Text>& type) {
    type.Extends<Graphic>()
        .Field("text", &Text::_text)
        .Field("font", &Text::_font)
        .Field("fontSize", &Text::_fontSize)
        .Field("lineStep", &Text::_lineStep)
        .Field("alignment", &Text::_alignment);
}

void Text::HandleCreate() {
    Graphic::HandleCreate();
    // An authored font goes through `SetFont` too, which sets the material and requests the
    // characters.
    SetFont(_font ? _font : Resources::Load<Font>("Fonts/PT_Sans-Regular"));
    // Growth moves the texture coordinates that the built mesh holds.
    Font::TextureRebuilt->Add(this, [this](Font&) { Invalidate(); });
}

void Text::SetText(std::string text) {
    _text = std::move(text);
    // Now, so that the font's texture never grows in the middle of a drawing.
    if (_font) {
        _font->RequestCharacters(_text);
    }
    Invalidate();
}

void Text::SetFont(std::shared_ptr<Font> font) {
    _font = std::move(font);
    SetSharedMaterial(_font ? _font->GetMaterial() : nullptr);
    // The new font may not have these characters in its texture yet.
    SetText(_text);
}

void Text::SetFontSize(int size) {
    _fontSize = size;
    Invalidate();
}

Drawing Text::GetDrawing() {
    return _font ? Graphic::GetDrawing() : Drawing();
}

void Text::Build(const Rect& area, Mesh& mesh) {
    const std::u32string text = Base::DecodeUtf8(_text);
    const std::vector<std::u32string_view> lines = Wrap(text, *_font, _fontSize, area.width);
    const Vector2 share = LeadingShare(_alignment);
    // Scales the capital's height from the font's measuring size: 72 at 100 becomes 28.8 at 40.
    const float ascent = static_cast<float>(_font->Ascent() * _fontSize) / _font->FontSize();
    const float step = _lineStep * _fontSize;
    // The first line counts with its capitals and each further one with a step: three lines at
    // size 40 and a step of 1.4 take 28.8 + 2 * 56 = 140.8.
    const float height = ascent + step * (lines.size() - 1);

    std::vector<Vector3> corners;
    std::vector<Vector2> uvs;
    std::vector<int> triangles;
    // The pen starts on the first baseline. In an area from 0 to 200 with a height of 140.8 and a
    // share of 0.5, it is at 200 - 29.6 - 28.8 = 141.6; the third baseline is then at 29.6, which
    // leaves equal room above and below.
    Vector2 pen{0, area.YMax() - (area.height - height) * share.y - ascent};
    for (const std::u32string_view line : lines) {
        pen.x = area.x + (area.width - WidthOf(line, *_font, _fontSize)) * share.x;
        for (const char32_t character : line) {
            const Glyph glyph = _font->GetGlyph(character, _fontSize);
            // Widened by the margin to which the glyph's texture coordinates belong; without it
            // the texture would be squeezed.
            const float left = pen.x + glyph.minX - Font::GLYPH_MARGIN,
                        right = pen.x + glyph.maxX + Font::GLYPH_MARGIN;
            const float low = pen.y + glyph.minY - Font::GLYPH_MARGIN,
                        high = pen.y + glyph.maxY + Font::GLYPH_MARGIN;
            const int first = static_cast<int>(corners.size());
            corners.insert(corners.end(), {{left, high}, {right, high}, {right, low}, {left, low}});
            uvs.insert(uvs.end(),
                       {glyph.uvTopLeft, glyph.uvTopRight, glyph.uvBottomRight, glyph.uvBottomLeft});
            triangles.insert(triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
            pen.x += glyph.advance;
        }
        pen.y -= step;
    }
    mesh.SetVertices(corners);
    mesh.SetUvs(uvs);
    mesh.SetTriangles(triangles);
}

// The starting alpha is read now, so the graphic must exist. A running fade of the same graphic
// isn't replaced: both go on, and the one added later writes last in a frame.
void Fade(const Ref<Graphic>& graphic, float alpha, float seconds, Curve curve, Base::Action onComplete) {
    fader->fades.push_back(
        {graphic, graphic->GetColor().a, alpha, seconds, std::move(curve), std::move(onComplete)});
}

}  // namespace Engine

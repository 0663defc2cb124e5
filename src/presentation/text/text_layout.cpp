/*
 * Wraps text into lines and turns those lines into the quads of a mesh. Wrap hands the text to a
 * LineBreaker, which walks over its code points and collects lines with their widths. Measure and
 * BuildMesh take that result, so wrapping comes first, with the same metrics and spacing.
 * BuildMesh sets a pen by the alignment, moves it along each line and writes every character but
 * the plain space once per copy into GlyphQuads, which then fills the mesh in one go.
 */
#include "presentation/text/text_layout.h"

#include <algorithm>
#include <limits>

#include "base/errors.h"
#include "base/text.h"
#include "engine/render/mesh.h"
#include "engine/text/font.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;

// Offsets along z, in the order of drawing: shadow at 2, outline at 1, the glyphs themselves at 0.
constexpr float SHADOW_DEPTH = 2;
constexpr float OUTLINE_DEPTH = 1;
// The diagonals are not normalised: an outline size of 2 shifts them by (2, 2), about 2.83 units.
constexpr Vector2 OUTLINE_DIRECTIONS[] = {{1, 0}, {0, 1},  {-1, 0}, {0, -1},
                                          {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};

bool IsDigit(char32_t character) {
    return (character >= U'0' && character <= U'9') || (character >= U'０' && character <= U'９');
}

// Greedy wrapping that can step back by one word. The text from _wordStart to _position is
// measured in _width but not yet part of _line. With glyphs 10 wide and a limit of 50, "ab cdef"
// overflows at "e"; "ab" is finished with width 20, and "cdef" is measured again on the next line.
// Run moves the result out, so it works once per object.
class LineBreaker {
public:
    LineBreaker(const TextLayout& layout, std::string_view text)
        : _layout(layout), _text(Base::DecodeUtf8(text)) {}

    TextLabelInfo Run() {
        const int lineLimit = LineLimit();
        while (_position < _text.size()) {
            const std::size_t linesBefore = _lines.String.size();
            Advance();
            const std::size_t lines = _lines.String.size();
            // The first test guarantees at least one line: a negative line step gives a negative
            // limit, which even an empty list would exceed.
            if (lines > linesBefore && static_cast<int>(lines) > lineLimit) {
                return std::move(_lines);
            }
        }
        // After a final line break no word is left, but the last, empty line is still added.
        if (_wordStart < _text.size()) {
            AcceptWord();
        }
        FinishLine(_width);
        return std::move(_lines);
    }

private:
    int LineLimit() const {
        if (_layout.maxHeight < 1) {
            return std::numeric_limits<int>::max();
        }
        const int step = _layout.LineStep();
        // A height of 100 with a step of 30 gives 3, so finishing a fourth line ends the run and
        // drops the rest of the text. A zero step would divide by zero; its limit of 0 stops after
        // the first line.
        return step == 0 ? 0 : _layout.maxHeight / step;
    }

    void Advance() {
        const char32_t character = _text[_position];
        if (character == U'\n') {
            AcceptWord();
            FinishLine(_width);
            _wordStart = ++_position;
            return;
        }
        if (IsAtBreakPoint()) {
            AcceptWord();
            // The space belongs to neither word, and AcceptWord puts it back between them. If the
            // space itself does not fit, _wordStart is already past it, so the new line begins
            // with the next word.
            _wordStart = _position + 1;
        }
        const auto advance = static_cast<float>(_layout.glyphOf(character).advance + _layout.spacingX);
        if (_layout.maxWidth < 1 || Engine::Math::RoundToInt(_width + advance) <= _layout.maxWidth) {
            _width += advance;
            ++_position;
        } else if (_isFirstWord) {
            CutWord(advance);
        } else {
            FinishLine(_acceptedWidth);
            // Reads the word again from its start. It is now the first of its line, so a second
            // overflow cuts it instead of coming back here, and the loop cannot hang.
            _position = _wordStart;
        }
    }

    bool IsAtBreakPoint() const {
        // A space at the start of a word stays part of it, so a run of several spaces keeps its
        // length.
        return _text[_position] == U' ' && _position > _wordStart &&
               !(_layout.keepsDigitGroups && IsDigit(_text[_position - 1]));
    }

    void AcceptWord() {
        if (!_isFirstWord) {
            _line += U' ';
        }
        _line.append(_text, _wordStart, _position - _wordStart);
        _isFirstWord = false;
        _acceptedWidth = _width;
    }

    /// For a word wider than the line, which is also how text without spaces wraps.
    void CutWord(float advance) {
        AcceptWord();
        // With glyphs 10 wide and a limit of 25, "abc" ends a line as "ab" with width 20, and "c"
        // opens the next with width 10. That character is placed without a check, so even a limit
        // narrower than one glyph makes progress.
        FinishLine(_width);
        // A space gets here only when it is no break point, for instance after a digit; it is
        // dropped at the cut.
        const bool isSpace = _text[_position] == U' ';
        _wordStart = isSpace ? _position + 1 : _position;
        _width = isSpace ? 0 : advance;
        ++_position;
    }

    void FinishLine(float width) {
        _lines.Append(Base::EncodeUtf8(_line), width);
        _line.clear();
        _isFirstWord = true;
        _width = 0;
    }

    const TextLayout& _layout;
    const std::u32string _text;
    TextLabelInfo _lines;
    std::u32string _line;
    std::size_t _position = 0;
    std::size_t _wordStart = 0;
    bool _isFirstWord = true;
    float _width = 0;
    // Width up to the last accepted word, without the space after it. It needs no reset, since it
    // is read only after AcceptWord has set it for the current line.
    float _acceptedWidth = 0;
};

/// One of the layers in which the whole text is drawn.
struct TextCopy {
    Vector3 offset;
    Engine::Color color;
};

std::vector<TextCopy> CopiesOf(const TextLayout& layout) {
    std::vector<TextCopy> copies;
    if (HasShadow(layout.effect)) {
        copies.push_back({Vector3::From(layout.shadowOffset, SHADOW_DEPTH), layout.shadowColor});
    }
    if (HasOutline(layout.effect)) {
        for (const Vector2& direction : OUTLINE_DIRECTIONS) {
            copies.push_back(
                {Vector3::From(direction * layout.outlineSize, OUTLINE_DEPTH), layout.outlineColor});
        }
    }
    copies.push_back({Vector3::Zero(), layout.color.WithAlpha(1)});
    return copies;
}

/// Slots that are never written stay zero and draw nothing.
class GlyphQuads {
public:
    explicit GlyphQuads(std::size_t slots)
        : _vertices(4 * slots),
          _normals(4 * slots),
          _uvs(4 * slots),
          _colors(4 * slots),
          _triangles(6 * slots) {}

    void CreateRect(int slot, const Engine::Glyph& glyph, const Vector3& pen, const Engine::Color& color,
                    int placeInLine) {
        constexpr float MARGIN = Engine::Font::GLYPH_MARGIN;
        const Vector2 min{glyph.minX - MARGIN, glyph.minY - MARGIN};
        const Vector2 max{glyph.maxX + MARGIN, glyph.maxY + MARGIN};
        const Vector2 corners[] = {{min.x, max.y}, max, {max.x, min.y}, min};
        const Vector2 uvs[] = {glyph.uvTopLeft, glyph.uvTopRight, glyph.uvBottomRight, glyph.uvBottomLeft};
        // Slot 3 owns vertices 12 to 15 and indices 18 to 23, which read 12, 13, 14, 12, 14, 15.
        const int first = 4 * slot;
        for (int i = 0; i < 4; ++i) {
            const Vector2 outwards = (corners[i] - (min + max) / 2).Normalized();
            _vertices[first + i] = pen + Vector3::From(corners[i]);
            _normals[first + i] = Vector3::From(outwards, static_cast<float>(placeInLine));
            _uvs[first + i] = uvs[i];
            _colors[first + i] = color;
        }
        int index = 6 * slot;
        for (const int corner : {0, 1, 2, 0, 2, 3}) {
            _triangles[index++] = first + corner;
        }
    }

    void WriteTo(Engine::Mesh& mesh) const {
        // Old triangles could point past a shorter vertex list, so the mesh is emptied first and
        // the vertices precede their indices.
        mesh.Clear();
        mesh.SetVertices(_vertices);
        mesh.SetTriangles(_triangles);
        mesh.SetColors(_colors);
        mesh.SetUvs(_uvs);
        mesh.SetNormals(_normals);
    }

private:
    std::vector<Vector3> _vertices;
    std::vector<Vector3> _normals;
    std::vector<Vector2> _uvs;
    std::vector<Engine::Color> _colors;
    std::vector<int> _triangles;
};

float BaselineSpan(const TextLayout& layout, const TextLabelInfo& lines) {
    return static_cast<float>(layout.LineStep()) * (static_cast<float>(lines.String.size()) - 1);
}

// With three lines, a step of 30 and an ascent of 20, Center starts at 20 and ends at -40, so the
// text spans -40 to 40. Top starts at 60 and ends at 0; Bottom starts at -20.
float FirstBaseline(const TextLayout& layout, const TextLabelInfo& lines) {
    switch (layout.vertical) {
        case VerticalAlignment::Center:
            return (BaselineSpan(layout, lines) - layout.AscentHeight()) / 2;
        case VerticalAlignment::Top:
            return BaselineSpan(layout, lines);
        case VerticalAlignment::Bottom:
            return -layout.AscentHeight();
    }
    return 0;
}

float LineStart(HorizontalAlignment alignment, float width) {
    switch (alignment) {
        case HorizontalAlignment::Center:
            return -width / 2;
        case HorizontalAlignment::Right:
            return -width;
        default:
            return 0;
    }
}

}  // namespace

void TextLabelInfo::Append(std::string line, float width) {
    String.push_back(std::move(line));
    Length.push_back(width);
}

// BuildMesh reserves this many slots per copy, so it must not fall below the number of characters
// drawn.
int TextLabelInfo::TotalCount() const {
    std::size_t count = 0;
    for (const std::string& line : String) {
        count += Base::CountCodePoints(line);
    }
    return static_cast<int>(count);
}

float TextLabelInfo::MaxLength() const {
    // max_element would return the end iterator here, which must not be dereferenced.
    if (Length.empty()) {
        throw Base::InvalidOperationError("A text without lines has no longest line.");
    }
    return *std::max_element(Length.begin(), Length.end());
}

std::optional<TextLabelInfo> TextLayout::Wrap(std::string_view text) const {
    if (text.empty() || maxWidth < 0 || maxHeight < 0) {
        return std::nullopt;
    }
    return LineBreaker(*this, text).Run();
}

Vector2 TextLayout::Measure(const TextLabelInfo& lines) const {
    return {lines.MaxLength(), AscentHeight() + BaselineSpan(*this, lines)};
}

void TextLayout::BuildMesh(const TextLabelInfo& lines, Engine::Mesh& mesh) const {
    const std::vector<TextCopy> copies = CopiesOf(*this);
    const int slotsPerCopy = lines.TotalCount();
    GlyphQuads quads(copies.size() * slotsPerCopy);

    Vector3 pen{0, FirstBaseline(*this, lines), 0};
    int visibleCount = 0;
    for (std::size_t line = 0; line < lines.String.size(); ++line) {
        pen.x = LineStart(horizontal, lines.Length[line]);
        int placeInLine = 0;
        for (const char32_t character : Base::DecodeUtf8(lines.String[line])) {
            const Engine::Glyph glyph = glyphOf(character);
            if (character != U' ') {
                // Each copy has its own block of slots. For "ab cd" with a shadow a block has 5,
                // so "d", the fourth visible character, takes slots 3 and 8, while 4 and 9 stay
                // empty.
                int slot = visibleCount++;
                for (const TextCopy& copy : copies) {
                    quads.CreateRect(slot, glyph, pen + copy.offset, copy.color, placeInLine);
                    slot += slotsPerCopy;
                }
            }
            // Spaces move the pen and count as a place, though they take no slot. The advance must
            // match the one in LineBreaker, or lines would be aligned by a wrong width.
            pen.x += static_cast<float>(glyph.advance + spacingX);
            ++placeInLine;
        }
        pen.y -= static_cast<float>(LineStep());
    }
    quads.WriteTo(mesh);
}

int TextLayout::LineStep() const {
    // The division is between integers: 36 / 32 gives 1, so a font size of 24 steps by 24, not 27.
    return spacingY + (nativeSize == 0 ? 0 : nativeLineHeight / nativeSize) * fontSize;
}

float TextLayout::AscentHeight() const {
    if (nativeSize == 0) {
        return 0;
    }
    // Unlike the line step this keeps fractions: 30 / 32 at size 24 gives 22.5.
    return static_cast<float>(nativeAscent) / static_cast<float>(nativeSize) * static_cast<float>(fontSize);
}

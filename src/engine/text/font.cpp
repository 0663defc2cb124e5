/*
 * Draws characters from outline fonts into an atlas of distance fields and measures them for the
 * text size asked for. Glyphs keeps one Entry per character, in texels at a fixed size; the first
 * request for it picks a font file, thickens the outline, turns it into distances and stores them
 * in the atlas. GetGlyph scales that entry and works out its texture coordinates. Those depend on
 * the atlas height, so RequestCharacters and GetGlyph compare it before and after and raise
 * TextureRebuilt when it has changed. HandleLoad must have run first.
 */
#include "engine/text/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <unordered_map>

#include "base/text.h"
#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/scene/describe.h"
#include "engine/text/glyph_atlas.h"

namespace Engine {

namespace {

/// The size at which outlines are turned into distances.
constexpr int TEXELS_PER_EM = 64;
/// The longest straight piece of an outline, in texels.
constexpr float EDGE_LENGTH = 2.5f;
/// Units around an outline, for its smooth edge.
constexpr float FRINGE = 0.5f;

/// A character, measured in texels from the pen.
struct Entry {
    float advance = 0;
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    /// In the atlas, with the reach of the distances around it; empty when there is nothing to draw.
    PixelRect cell;
    // The cell's bottom left corner measured from the pen, which lets GetGlyph turn a position
    // into one inside the cell.
    float cellLeft = 0, cellBottom = 0;
};

float FromFixed(FT_Pos value) {
    return static_cast<float>(value) / 64;
}

Vector2 ToPoint(const FT_Vector* point) {
    return {FromFixed(point->x), FromFixed(point->y)};
}

/// Cuts an outline into short straight edges.
class Flattener {
public:
    static std::vector<OutlineEdge> Flatten(FT_Outline& outline) {
        using Point = const FT_Vector*;
        const FT_Outline_Funcs steps{
            .move_to =
                [](Point to, void* self) noexcept {
                    return Of(self).Guarded([&](Flattener& it) { return it.MoveTo(ToPoint(to)); });
                },
            .line_to =
                [](Point to, void* self) noexcept {
                    return Of(self).Guarded([&](Flattener& it) { return it.AddCurve<1>({to}); });
                },
            .conic_to =
                [](Point bend, Point to, void* self) noexcept {
                    return Of(self).Guarded([&](Flattener& it) { return it.AddCurve<2>({bend, to}); });
                },
            .cubic_to =
                [](Point a, Point b, Point to, void* self) noexcept {
                    return Of(self).Guarded([&](Flattener& it) { return it.AddCurve<3>({a, b, to}); });
                }};
        Flattener flattener;
        FT_Outline_Decompose(&outline, &steps, &flattener);
        if (flattener._failure) {
            std::rethrow_exception(flattener._failure);
        }
        return std::move(flattener._edges);
    }

private:
    static Flattener& Of(void* self) { return *static_cast<Flattener*>(self); }

    /// The steps are called from within FreeType, which must not be unwound: a failure stops the walk there
    /// and is thrown again once FreeType has returned.
    template <class Step>
    int Guarded(Step&& step) {
        try {
            return step(*this);
        } catch (...) {
            _failure = std::current_exception();
            return FT_Err_Out_Of_Memory;
        }
    }

    // Starts a contour without an edge. FreeType leads each contour back to its start itself, so
    // nothing has to be closed here.
    int MoveTo(const Vector2& point) {
        _pen = point;
        return FT_Err_Ok;
    }

    /// A Bezier curve from the pen.
    template <int degree>
    int AddCurve(const std::array<const FT_Vector*, degree>& controls) {
        std::array<Vector2, degree + 1> hull{_pen};
        float length = 0;
        for (int i = 0; i < degree; ++i) {
            hull[i + 1] = ToPoint(controls[i]);
            length += Vector2::Distance(hull[i], hull[i + 1]);
        }
        // The control polygon is at least as long as the curve, so the pieces average less than
        // EDGE_LENGTH. A straight line of 10 texels gives 4 + 1 = 5 pieces of 2; adding the degree
        // also leaves at least one piece for a length of zero.
        const int pieces = static_cast<int>(length / EDGE_LENGTH) + degree;
        for (int piece = 1; piece <= pieces; ++piece) {
            auto points = hull;
            // De Casteljau's scheme: each round blends neighbouring points until one is left,
            // which lies on the curve. It works on a copy, as every piece starts from the same
            // hull.
            for (int count = degree; count > 0; --count) {
                for (int i = 0; i < count; ++i) {
                    points[i] = Vector2::Lerp(points[i], points[i + 1], static_cast<float>(piece) / pieces);
                }
            }
            _edges.push_back({_pen, points[0]});
            _pen = points[0];
        }
        return FT_Err_Ok;
    }

    Vector2 _pen;
    std::vector<OutlineEdge> _edges;
    std::exception_ptr _failure;
};

/// FreeType can make distances too, but takes so long that a screen of new characters would stall.
GreyBitmap DistancesOf(FT_Library library, FT_Outline& outline, const PixelRect& area) {
    GreyBitmap coverage{area.width, area.height, std::vector<std::uint8_t>(area.width * area.height)};
    const FT_Bitmap bottomUp{.rows = static_cast<unsigned>(area.height),
                             .width = static_cast<unsigned>(area.width),
                             .pitch = -area.width,
                             .buffer = coverage.texels.data(),
                             .num_grays = 256,
                             .pixel_mode = FT_PIXEL_MODE_GRAY};
    // Brings the area's corner to the origin, in 64ths of a texel. The outline stays moved, so the
    // edges flattened below match the coverage bitmap's texels.
    FT_Outline_Translate(&outline, -area.x * 64, -area.y * 64);
    FT_Outline_Get_Bitmap(library, &outline, &bottomUp);
    return MakeDistanceField(coverage, Flattener::Flatten(outline));
}

}  // namespace

/// The open font files, and what has been taken from them.
class Font::Glyphs {
public:
    explicit Glyphs(const std::vector<Source>& sources) {
        FT_Library library = nullptr;
        if (sources.empty() || FT_Init_FreeType(&library) != 0) {
            throw AssetError("a font needs \"sources\" and a working FreeType");
        }
        // Owned before any file is opened, so that a throw from Open still closes the library and
        // its faces.
        _library.reset(library);
        for (const Source& source : sources) {
            Open(source);
        }
    }

    const Entry& Get(char32_t character) {
        const auto [entry, isNew] = _entries.try_emplace(character);
        // Control characters keep the blank entry. A character that cannot be loaded or stored is
        // remembered as well, so it is not tried again at every request.
        if (isNew && character >= U' ') {
            entry->second = Rasterize(character);
        }
        return entry->second;
    }

    bool Has(char32_t character) const { return FT_Get_Char_Index(FaceFor(character).face, character) != 0; }

    const std::shared_ptr<GlyphAtlas> atlas = std::make_shared<GlyphAtlas>();

private:
    /// The library owns its faces.
    struct Face {
        FT_Face face;
        float embolden;
    };

    void Open(const Source& source) {
        FT_Face face = nullptr;
        if (FT_New_Face(_library.get(), source.file.c_str(), 0, &face) != 0 ||
            FT_Set_Pixel_Sizes(face, 0, TEXELS_PER_EM) != 0) {
            throw AssetError("the font file " + source.file + " is missing or damaged: install the package " +
                             source.package);
        }
        _faces.push_back({face, source.embolden});
    }

    // The order of the sources is their priority. When none has the character, the first one
    // supplies its own sign for a missing glyph.
    const Face& FaceFor(char32_t character) const {
        const auto face = std::ranges::find_if(
            _faces, [&](const Face& candidate) { return FT_Get_Char_Index(candidate.face, character) != 0; });
        return face != _faces.end() ? *face : _faces.front();
    }

    Entry Rasterize(char32_t character) {
        const auto& [face, embolden] = FaceFor(character);
        // Hinting would fit the outline to this one size, while it is scaled to others later;
        // embedded bitmaps have no outline to work on.
        if (FT_Load_Char(face, character, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) {
            return {};
        }
        const FT_GlyphSlot slot = face->glyph;
        // In 64ths of a texel: 0.03 gives 0.03 * 64 * 64, cut to 122, almost 2 texels. The advance
        // grows by the same amount, and the box is measured after the thickening so as to include
        // it.
        const auto thickening = static_cast<FT_Pos>(embolden * TEXELS_PER_EM * 64);
        FT_Outline_Embolden(&slot->outline, thickening);
        FT_BBox box{};
        FT_Outline_Get_CBox(&slot->outline, &box);
        Entry entry{FromFixed(slot->advance.x + thickening), FromFixed(box.xMin), FromFixed(box.xMax),
                    FromFixed(box.yMin), FromFixed(box.yMax)};

        if (slot->outline.n_points == 0) {
            return entry;
        }

        // Rounded outwards to whole texels, then widened by the reach. From 1.3 to 30.2 the cell
        // runs from 1 - 8 = -7 to 31 + 8 = 39, so it is 46 wide.
        const int left = static_cast<int>(std::floor(entry.minX)) - DISTANCE_REACH;
        const int bottom = static_cast<int>(std::floor(entry.minY)) - DISTANCE_REACH;
        const int right = static_cast<int>(std::ceil(entry.maxX)) + DISTANCE_REACH;
        const int top = static_cast<int>(std::ceil(entry.maxY)) + DISTANCE_REACH;
        const auto cell = atlas->Add(
            DistancesOf(_library.get(), slot->outline, {left, bottom, right - left, top - bottom}));
        if (!cell) {
            Log::Error("A font's texture is full, so a character stays blank.");
            return entry;
        }
        entry.cell = *cell;
        entry.cellLeft = left;
        entry.cellBottom = bottom;
        return entry;
    }

    std::unique_ptr<FT_LibraryRec_, decltype(&FT_Done_FreeType)> _library{nullptr, FT_Done_FreeType};
    std::vector<Face> _faces;
    std::unordered_map<char32_t, Entry> _entries;
};

void Font::Source::Describe(Base::TypeBuilder<Source>& type) {
    type.Field("file", &Source::file).Field("package", &Source::package).Field("embolden", &Source::embolden);
}

void Font::Describe(Base::TypeBuilder<Font>& type) {
    type.Field("fontSize", &Font::_fontSize)
        .Field("lineHeight", &Font::_lineHeight)
        .Field("ascent", &Font::_ascent)
        .Field("sources", &Font::_sources);
}

// Both are defined here because destroying _glyphs needs the full Glyphs class.
Font::Font() = default;
Font::~Font() = default;

void Font::HandleLoad() {
    _glyphs = std::make_unique<Glyphs>(_sources);
    _material = std::make_shared<Material>(Shader::Find("TextLabel/Alpha"));
    _material->SetName(Name());
    _material->SetMainTexture(_glyphs->atlas);
}

void Font::RequestCharacters(std::string_view text) {
    Glyphs& glyphs = Loaded();
    // Compared once around the whole text, so many new characters cause one announcement at most.
    const int heightBefore = glyphs.atlas->Height();
    for (std::size_t position = 0; position < text.size();) {
        glyphs.Get(Base::NextCodePoint(text, position));
    }
    AnnounceGrowth(heightBefore);
}

Glyph Font::GetGlyph(char32_t character, int size) {
    const GlyphAtlas& atlas = *Loaded().atlas;
    const int heightBefore = atlas.Height();
    const Entry entry = _glyphs->Get(character);
    AnnounceGrowth(heightBefore);

    const float unitsPerTexel = static_cast<float>(std::max(size, 0)) / TEXELS_PER_EM;
    Glyph glyph{.advance = static_cast<int>(std::lround(entry.advance * unitsPerTexel))};
    // Also keeps a scale of zero away from the divisions below.
    if (entry.cell.width == 0 || size <= 0) {
        return glyph;
    }
    glyph.minX = static_cast<int>(std::floor(entry.minX * unitsPerTexel - FRINGE));
    glyph.maxX = static_cast<int>(std::ceil(entry.maxX * unitsPerTexel + FRINGE));
    glyph.minY = static_cast<int>(std::floor(entry.minY * unitsPerTexel - FRINGE));
    glyph.maxY = static_cast<int>(std::ceil(entry.maxY * unitsPerTexel + FRINGE));

    const auto uv = [&](float x, float y) {
        // Back from units to texels, then into the cell. At size 32, x = 1 is 2 texels from the
        // pen; with cellLeft at -5 that is 7 into the cell. The clamp keeps the margin from
        // reaching into a neighbouring character.
        const float inCellX = std::clamp<float>(x / unitsPerTexel - entry.cellLeft, 0, entry.cell.width);
        const float inCellY = std::clamp<float>(y / unitsPerTexel - entry.cellBottom, 0, entry.cell.height);
        return Vector2{(entry.cell.x + inCellX) / atlas.Width(), (entry.cell.y + inCellY) / atlas.Height()};
    };
    glyph.uvBottomLeft = uv(glyph.minX - GLYPH_MARGIN, glyph.minY - GLYPH_MARGIN);
    glyph.uvTopRight = uv(glyph.maxX + GLYPH_MARGIN, glyph.maxY + GLYPH_MARGIN);
    glyph.uvTopLeft = {glyph.uvBottomLeft.x, glyph.uvTopRight.y};
    glyph.uvBottomRight = {glyph.uvTopRight.x, glyph.uvBottomLeft.y};
    return glyph;
}

bool Font::HasCharacter(char32_t character) const {
    return Loaded().Has(character);
}

Font::Glyphs& Font::Loaded() const {
    if (!_glyphs) {
        throw AssetError("A font must come from an asset.");
    }
    return *_glyphs;
}

void Font::AnnounceGrowth(int heightBefore) {
    // Coordinates handed out earlier were divided by the old height: row 64 is 0.25 of 256 but
    // 0.125 of 512.
    if (_glyphs->atlas->Height() != heightBefore) {
        TextureRebuilt->Raise(*this);
    }
}

}  // namespace Engine

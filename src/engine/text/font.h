#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/event.h"
#include "engine/assets/asset.h"
#include "engine/math/vector.h"

namespace Engine {

class Material;

/// One character at one size, in whole units: the pen is on the baseline, and y is up.
struct Glyph {
    int advance = 0;
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    /// These belong to the corners of the box widened by `Font::GLYPH_MARGIN` on every side.
    Vector2 uvTopLeft, uvTopRight, uvBottomRight, uvBottomLeft;
};

/// Font files whose characters go into one growing texture as they are needed. The texture holds distances
/// to the outlines, so one entry is crisp at every size and scale. Nothing is ever evicted.
class Font : public Asset {
public:
    static constexpr float GLYPH_MARGIN = 0.5f;

    /// The texture has grown, which moves the texture coordinates of every glyph. Raised at the end of the
    /// request that made it grow; listeners may request again.
    static inline Base::StaticEvent<Font&> TextureRebuilt;

    static void Describe(Base::TypeBuilder<Font>& type);

    Font();
    ~Font() override;

    /// Opens the files. Throws `AssetError`, naming the package to install, when one is missing.
    void HandleLoad() override;

    /// The size at which the next two are measured.
    int FontSize() const { return _fontSize; }
    int LineHeight() const { return _lineHeight; }
    /// The height of a capital, which is what the eye centres.
    int Ascent() const { return _ascent; }

    /// With the shader "TextLabel/Alpha". Its main texture stays the same object for good.
    const std::shared_ptr<Material>& GetMaterial() const { return _material; }

    /// Puts the characters of a UTF-8 text into the texture, for all sizes. Cheap when they are there.
    void RequestCharacters(std::string_view text);

    /// Requests the character if need be, so request a whole text before laying it out. One that no file
    /// has is drawn as an empty box, and a control character as nothing.
    Glyph GetGlyph(char32_t character, int size);

    bool HasCharacter(char32_t character) const;

    /// One font file. Characters come from the first that has them.
    struct Source {
        static void Describe(Base::TypeBuilder<Source>& type);

        std::string file;
        /// The system package that brings the file, for the error message.
        std::string package;
        /// Thickens the strokes by this fraction of the size.
        float embolden = 0;
    };

private:
    class Glyphs;

    Glyphs& Loaded() const;
    void AnnounceGrowth(int heightBefore);

    int _fontSize = 100;
    int _lineHeight = 120;
    int _ascent = 72;
    std::vector<Source> _sources;
    std::unique_ptr<Glyphs> _glyphs;
    std::shared_ptr<Material> _material;
};

}  // namespace Engine

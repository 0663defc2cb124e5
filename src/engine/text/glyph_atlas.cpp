/*
 * Packs bitmaps from left to right into shelves, and doubles the texture's height whenever one
 * would pass its top. The texels stay in memory, so the device's copy can be dropped on an
 * addition and made again at the next `OnDevice`.
 */
#include "engine/text/glyph_atlas.h"

#include <algorithm>

namespace Engine {

namespace {

constexpr int WIDTH = 2048;
constexpr int FIRST_HEIGHT = 256;
constexpr int MAX_HEIGHT = 4096;
constexpr int GAP = 2;

}  // namespace

GlyphAtlas::GlyphAtlas() : Texture(WIDTH, FIRST_HEIGHT), _texels(WIDTH * FIRST_HEIGHT), _shelf{GAP, GAP} {}

std::optional<PixelRect> GlyphAtlas::Add(const GreyBitmap& bitmap) {
    const auto& [width, height, texels] = bitmap;
    if (_shelf.x + width + GAP > WIDTH) {
        _shelf = {GAP, _shelf.y + _shelf.height + GAP};
    }
    const PixelRect place{_shelf.x, _shelf.y, width, height};
    // Tested before growing, so a refused bitmap changes no size.
    if (place.x + width + GAP > WIDTH || place.y + height + GAP > MAX_HEIGHT) {
        return std::nullopt;
    }
    while (place.y + height + GAP > Height()) {
        SetSize(WIDTH, Height() * 2);
        // A row has `WIDTH` texels at any height, so the old rows stay in place.
        _texels.resize(WIDTH * Height());
    }
    for (int row = 0; row < height; ++row) {
        std::copy_n(&texels[row * width], width, &_texels[(place.y + row) * WIDTH + place.x]);
    }
    _shelf.x += width + GAP;
    _shelf.height = std::max(_shelf.height, height);
    _upload.reset();
    return place;
}

DeviceTexture& GlyphAtlas::OnDevice(GraphicsDevice& device) {
    if (!_upload) {
        _upload = device.CreateTexture({Width(), Height(), true, _texels.data()});
    }
    return *_upload;
}

}  // namespace Engine

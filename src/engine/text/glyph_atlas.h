#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/texture.h"
#include "engine/text/distance_field.h"

namespace Engine {

/// A font's texture: one byte to a texel, filled in shelves from the bottom, and growing upwards.
class GlyphAtlas : public Texture {
public:
    GlyphAtlas();

    /// Copies a bitmap in, and says where; nothing when the atlas is full.
    std::optional<PixelRect> Add(const GreyBitmap& bitmap);

    DeviceTexture& OnDevice(GraphicsDevice& device) override;

private:
    std::vector<std::uint8_t> _texels;
    /// The shelf being filled: its x is where the next bitmap goes.
    PixelRect _shelf;
    std::unique_ptr<DeviceTexture> _upload;
};

}  // namespace Engine

#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/math/rect.h"
#include "engine/render/graphics_device.h"
#include "engine/render/picture.h"

namespace Engine {

/// A picture for shaders, from a ".png", ".jpg" or ".svg" asset or from code. Pixel and texture coordinates
/// start at the bottom left. Changes show in the next drawing.
///
/// An SVG's size is the one its file gives, in canvas units, but it is drawn from a raster made for the
/// real pixels of the window and for the size it is shown at, of no more of it than shows, and no larger
/// than the device takes. A raster that nothing has shown for a while is freed.
class Texture : public Asset {
public:
    static constexpr Rect WHOLE{0, 0, 1, 1};

    /// Transparent black.
    explicit Texture(int width = 0, int height = 0);
    explicit Texture(Picture picture);
    ~Texture() override;

    /// Throws `AssetError` unless it is an SVG file with a width and a height. Nothing is rasterised yet.
    static std::shared_ptr<Texture> FromSvg(std::vector<std::uint8_t> svg);
    static const std::shared_ptr<Texture>& White();
    static const std::shared_ptr<Texture>& Black();

    int Width() const { return _width; }
    int Height() const { return _height; }

    TextureFilter Filter() const { return _filter; }
    void SetFilter(TextureFilter filter);
    TextureWrap Wrap() const { return _wrap; }
    void SetWrap(TextureWrap wrap);

    const Picture& GetPicture() const;
    /// Takes its size too.
    void SetPicture(Picture picture);

    /// Coordinates outside give the nearest pixel.
    Color GetPixel(int x, int y) const;
    /// Coordinates outside are ignored.
    void SetPixel(int x, int y, const Color& color);
    /// Throws unless there is one for each pixel.
    void SetPixels(const std::vector<Color>& pixels);
    /// Multiplies the stored colours by their alpha, which is otherwise done on the way to the device. Pixels
    /// count as premultiplied until the picture is replaced.
    void PremultiplyAlpha();
    /// The content is lost.
    void Resize(int width, int height);

    /// Replaces size and content with those of a PNG or JPEG file. False, and no change, for anything else.
    bool LoadPicture(std::span<const std::uint8_t> file);
    /// Throws when the platform has installed no `PictureCodec`.
    std::vector<std::uint8_t> EncodePng() const;

    /// Copies an area of `RenderTexture::Active` to a place in this texture. When none is active, it draws
    /// the screen as it is now and copies from that. Without a graphics device nothing changes.
    void ReadPixels(const Rect& area, int toX = 0, int toY = 0);

    /// Made from an SVG drawing, and not changed since.
    bool IsDrawing() const { return !_svg.empty(); }
    /// For the engine's drawing: a drawing is about to be shown with this many of the screen's pixels to a
    /// unit of its own, and of it only `shownPart` (in texture coordinates) shows. Its raster grows, in
    /// steps, to the largest size and the widest part that it has been shown at lately, and shrinks to them
    /// when that is less than it has.
    void ShowAt(float pixelsPerUnit, const Rect& shownPart, const DeviceTarget& screen);
    /// The part of the texture, in texture coordinates, that its raster on the device holds: less than the
    /// whole only for a drawing that has been shown in part. The texture coordinates of a shader that
    /// declares
    /// "_MainTexPlacement" are moved into it.
    const Rect& RasterPart() const { return _rasterPart; }
    /// For the engine's drawing, once a frame has been drawn: frees the rasters of the drawings that no frame
    /// has shown for a while.
    static void ReleaseHiddenRasters();

    /// In texture coordinates; outside it the texture is known to be transparent.
    const Rect& PaintedPart() const { return _paintedPart; }

    /// For the engine's drawing.
    void SetPaintedPart(const Rect& part) { _paintedPart = part; }
    virtual DeviceTexture& OnDevice(GraphicsDevice& device);

protected:
    /// For textures whose content is not a `Picture`.
    void SetSize(int width, int height);

private:
    Picture& Writable();

    int _width = 0;
    int _height = 0;
    Rect _paintedPart = WHOLE;
    TextureFilter _filter = TextureFilter::Bilinear;
    TextureWrap _wrap = TextureWrap::Clamp;
    std::vector<std::uint8_t> _svg;
    /// Made when first asked for.
    mutable Picture _picture;
    std::unique_ptr<DeviceTexture> _uploaded;
    Rect _rasterPart = WHOLE;

    /// How a drawing was shown in some frames: the most it was enlarged, against the canvas on the screen,
    /// and all of it that showed.
    struct Showing {
        float enlargement = 0;
        Rect part;

        bool IsSeen() const { return enlargement > 0; }
        void Add(const Showing& other);
        bool operator==(const Showing&) const = default;
    };
    /// What a raster holds: the whole drawing, or a block of the texels that the whole would have.
    struct RasterPlan {
        float scale = 0;
        bool isWhole = true;
        int left = 0, top = 0, columns = 0, rows = 0;

        bool operator==(const RasterPlan&) const = default;
    };
    /// Also gives the part that the raster must hold for this frame, which may be less than the plan's.
    RasterPlan PlanRaster(const DeviceTarget& screen, int mostSide, Rect& needed) const;
    Rect PartOf(const RasterPlan& plan) const;
    void Upload(GraphicsDevice& device, Picture picture);
    void ForgetRaster();

    RasterPlan _uploadedPlan;
    /// Shown in the frames since `_periodStart`, in the period before, and in the frame `_lastShown`.
    Showing _shown, _shownBefore, _shownLast;
    std::uint64_t _periodStart = 0;
    std::uint64_t _lastShown = 0;
    bool _isShrinkDue = false;
    bool _isListed = false;
    /// Its own units per unit of width and height, where its drawing can be rasterised in part; else zero.
    Rect _viewBox;
    bool _isPremultiplied = false;
};

/// A texture that a camera draws into. One of exactly the screen's size has as many real pixels as the
/// screen, so it stays sharp in a larger window. There are no depth buffers.
class RenderTexture : public Texture {
public:
    /// More than one sample smooths the edges of what is drawn.
    RenderTexture(int width, int height, int samples = 1);
    ~RenderTexture() override;

    /// What `Texture::ReadPixels` and `DrawMeshNow` work on; null for the screen.
    static std::shared_ptr<RenderTexture> Active();
    static void SetActive(std::shared_ptr<RenderTexture> texture);

    int Samples() const { return _samples; }

    /// Frees the device's memory; the next use starts from transparent black.
    void Release() { _target.reset(); }

    DeviceTarget& OnDevice(GraphicsDevice& device) override;

private:
    int _samples;
    std::unique_ptr<DeviceTarget> _target;
};

}  // namespace Engine

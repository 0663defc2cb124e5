#include "engine/render/texture.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <pugixml.hpp>

#include "base/errors.h"
#include "base/statics.h"
#include "engine/core/application.h"
#include "engine/render/draw.h"

namespace Engine {

namespace {

/// The canvas that drawings are sized for. It grows along one axis to fill other screens.
constexpr float CANVAS_WIDTH = 1080;
constexpr float CANVAS_HEIGHT = 1920;

/// Small drawings get more texels than pixels, to stay sharp between pixels and when they are scaled up.
constexpr float OVERSAMPLING = 1.5f;
constexpr float MAX_OVERSAMPLED_SIDE = 768;
constexpr float MAX_RASTER_SIDE = 3072;
constexpr float MAX_SCALE_EXCESS = 4.0f / 3;

struct Shared {
    std::shared_ptr<Texture> white = std::make_shared<Texture>(Picture(1, 1, {255, 255, 255, 255}));
    std::shared_ptr<Texture> black = std::make_shared<Texture>(Picture(1, 1, {0, 0, 0, 255}));
    std::shared_ptr<RenderTexture> active;
};

Base::Static<Shared> shared;

PictureCodec& Codec() {
    PictureCodec* codec = Base::Slot<PictureCodec>::Find();
    if (!codec) {
        throw AssetError("the platform has installed no PictureCodec");
    }
    return *codec;
}

Picture Rasterize(const std::vector<std::uint8_t>& svg, int width, int height) {
    std::optional<Picture> picture = Codec().Rasterize(svg, width, height);
    if (!picture) {
        throw AssetError("an SVG drawing cannot be rasterised");
    }
    return std::move(*picture);
}

/// A drawing shown enlarged gets a raster for the next of these steps, so that one that grows in a tween is
/// rasterised a few times, and not in every frame. Enlargements below the first step are ignored.
constexpr float ENLARGEMENT_STEPS_PER_DOUBLING = 4;
constexpr float LEAST_ENLARGEMENT = 1.02f;

float CanvasPixelsPerUnit(const DeviceTarget& screen) {
    return std::min(screen.Width() / CANVAS_WIDTH, screen.Height() / CANVAS_HEIGHT);
}

float EnlargementStep(float enlargement) {
    if (!(enlargement > LEAST_ENLARGEMENT)) {
        return 1;
    }
    const float doublings = std::log2(enlargement / LEAST_ENLARGEMENT);
    return std::exp2(std::ceil(doublings * ENLARGEMENT_STEPS_PER_DOUBLING) / ENLARGEMENT_STEPS_PER_DOUBLING);
}

/// Texels for each unit of a drawing that has been shown at most `enlargement` times its size on the canvas.
float RasterScale(const DeviceTarget& screen, float longerSide, float enlargement) {
    const float pixelsPerUnit = CanvasPixelsPerUnit(screen);
    const float oversampled = std::min(pixelsPerUnit * OVERSAMPLING, MAX_OVERSAMPLED_SIDE / longerSide);
    const float shown = pixelsPerUnit * EnlargementStep(enlargement);
    return std::min(std::max({pixelsPerUnit, oversampled, shown}), MAX_RASTER_SIDE / longerSide);
}

/// A rasteriser scales both axes alike, and leaves the last row or column part empty unless both sides come
/// out whole. So this takes the next scale at which they do, if that is near, and else cuts the rest off.
Picture RasterizeWhole(const std::vector<std::uint8_t>& svg, int width, int height, float scale) {
    const int steps = std::gcd(width, height);
    const float wholeScale = std::ceil(scale * steps) / steps;
    if (wholeScale <= scale * MAX_SCALE_EXCESS && std::max(width, height) * wholeScale <= MAX_RASTER_SIDE) {
        scale = wholeScale;
    }
    const int wholeWidth = std::max(static_cast<int>(width * scale + 0.01f), 1);
    const int wholeHeight = std::max(static_cast<int>(height * scale + 0.01f), 1);
    const Picture raster = Rasterize(svg, static_cast<int>(std::ceil(width * scale - 0.01f)),
                                     static_cast<int>(std::ceil(height * scale - 0.01f)));
    Picture whole(std::min(wholeWidth, raster.width), std::min(wholeHeight, raster.height));
    const int cutRows = raster.height - whole.height;
    for (int y = 0; y < whole.height; ++y) {
        std::copy_n(&raster.pixels[(y + cutRows) * raster.width], whole.width,
                    &whole.pixels[y * whole.width]);
    }
    return whole;
}

/// Filtering straight colours would bleed the black of transparent texels into the edges.
void Premultiply(Picture& picture) {
    for (Color32& pixel : picture.pixels) {
        if (pixel.a != 255) {
            pixel.r = static_cast<std::uint8_t>((pixel.r * pixel.a + 127) / 255);
            pixel.g = static_cast<std::uint8_t>((pixel.g * pixel.a + 127) / 255);
            pixel.b = static_cast<std::uint8_t>((pixel.b * pixel.a + 127) / 255);
        }
    }
}

}  // namespace

Texture::Texture(int width, int height) {
    SetSize(width, height);
}

Texture::Texture(Picture picture) {
    SetPicture(std::move(picture));
}

Texture::~Texture() = default;

std::shared_ptr<Texture> Texture::FromSvg(std::vector<std::uint8_t> svg) {
    pugi::xml_document document;
    // The parser would stop at a NUL, which no XML holds, and pass over whatever follows it.
    const bool isWellFormed =
        std::ranges::find(svg, 0) == svg.end() && document.load_buffer(svg.data(), svg.size());
    const int width = document.child("svg").attribute("width").as_int();
    const int height = document.child("svg").attribute("height").as_int();
    if (!isWellFormed || width <= 0 || height <= 0) {
        throw AssetError("a drawing must be well-formed SVG with a width and a height in whole units");
    }
    const auto texture = std::make_shared<Texture>(width, height);
    texture->_svg = std::move(svg);
    return texture;
}

const std::shared_ptr<Texture>& Texture::White() {
    return shared->white;
}

const std::shared_ptr<Texture>& Texture::Black() {
    return shared->black;
}

void Texture::SetFilter(TextureFilter filter) {
    _filter = filter;
    _uploaded.reset();
}

void Texture::SetWrap(TextureWrap wrap) {
    _wrap = wrap;
    _uploaded.reset();
}

const Picture& Texture::GetPicture() const {
    if (_picture.pixels.empty()) {
        _picture = _svg.empty() ? Picture(_width, _height)
                                : Rasterize(_svg, _width, _height).Resized(_width, _height);
    }
    return _picture;
}

void Texture::PremultiplyAlpha() {
    if (!_isPremultiplied) {
        Premultiply(Writable());
        _isPremultiplied = true;
    }
}

void Texture::SetPicture(Picture picture) {
    _isPremultiplied = false;
    Resize(picture.width, picture.height);
    _picture = std::move(picture);
}

Color Texture::GetPixel(int x, int y) const {
    return GetPicture().At(x, y).ToColor();
}

void Texture::SetPixel(int x, int y, const Color& color) {
    if (x >= 0 && x < _width && y >= 0 && y < _height) {
        Writable().pixels[static_cast<std::size_t>(y) * _width + x] = Color32::From(color);
    }
}

void Texture::SetPixels(const std::vector<Color>& pixels) {
    if (pixels.size() != GetPicture().pixels.size()) {
        throw Base::ArgumentError("A texture needs exactly one colour for each of its pixels.");
    }
    std::ranges::transform(pixels, Writable().pixels.begin(), Color32::From);
}

void Texture::Resize(int width, int height) {
    SetSize(width, height);
    _svg.clear();
    _picture = {};
    _uploaded.reset();
}

bool Texture::LoadPicture(std::span<const std::uint8_t> file) {
    std::optional<Picture> picture = Codec().Decode(file);
    if (picture) {
        SetPicture(std::move(*picture));
    }
    return picture.has_value();
}

std::vector<std::uint8_t> Texture::EncodePng() const {
    return Codec().EncodePng(GetPicture());
}

void Texture::ReadPixels(const Rect& area, int toX, int toY) {
    if (!shared->active) {
        DrawFrame();
    }
    const Picture source = ReadBack(shared->active.get());
    const int shiftX = static_cast<int>(area.x) - toX;
    const int shiftY = static_cast<int>(area.y) - toY;
    const int left = std::max({toX, 0, -shiftX});
    const int right = std::min({toX + static_cast<int>(area.width), _width, source.width - shiftX});
    const int top = std::min({toY + static_cast<int>(area.height), _height, source.height - shiftY});
    for (int y = std::max({toY, 0, -shiftY}); y < top && left < right; ++y) {
        std::copy_n(&source.pixels[(y + shiftY) * source.width + left + shiftX], right - left,
                    &Writable().pixels[y * _width + left]);
    }
}

DeviceTexture& Texture::OnDevice(GraphicsDevice& device) {
    if (_width == 0 || _height == 0) {
        return White()->OnDevice(device);
    }
    const float scale =
        _svg.empty() ? 1 : RasterScale(device.ScreenTarget(), std::max(_width, _height), _largestEnlargement);
    if (!_uploaded || scale != _uploadedScale) {
        Picture picture = _svg.empty() ? GetPicture() : RasterizeWhole(_svg, _width, _height, scale);
        if (!_isPremultiplied) {
            Premultiply(picture);
        }
        _uploaded = device.CreateTexture(
            {picture.width, picture.height, false, picture.pixels.data(), _filter, _wrap});
        _uploadedScale = scale;
    }
    return *_uploaded;
}

void Texture::ShowAt(float pixelsPerUnit, const DeviceTarget& screen) {
    const float enlargement = pixelsPerUnit / CanvasPixelsPerUnit(screen);
    // Also passes over what is not a number.
    if (enlargement > _largestEnlargement) {
        _largestEnlargement = enlargement;
    }
}

void Texture::SetSize(int width, int height) {
    _width = std::max(width, 0);
    _height = std::max(height, 0);
}

Picture& Texture::Writable() {
    GetPicture();
    _svg.clear();
    _uploaded.reset();
    return _picture;
}

RenderTexture::RenderTexture(int width, int height, int samples)
    : Texture(std::max(width, 1), std::max(height, 1)), _samples(samples) {}

RenderTexture::~RenderTexture() = default;

std::shared_ptr<RenderTexture> RenderTexture::Active() {
    return shared->active;
}

void RenderTexture::SetActive(std::shared_ptr<RenderTexture> texture) {
    shared->active = std::move(texture);
}

DeviceTarget& RenderTexture::OnDevice(GraphicsDevice& device) {
    const bool followsScreen = Width() == Screen::Width() && Height() == Screen::Height();
    const int width = followsScreen ? device.ScreenTarget().Width() : Width();
    const int height = followsScreen ? device.ScreenTarget().Height() : Height();
    if (!_target || _target->Width() != width || _target->Height() != height) {
        _target = device.CreateTarget(width, height);
    }
    return *_target;
}

}  // namespace Engine

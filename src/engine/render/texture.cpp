#include "engine/render/texture.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <pugixml.hpp>
#include <sstream>
#include <thread>

#include "base/errors.h"
#include "base/statics.h"
#include "base/task.h"
#include "base/text.h"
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

/// Frames over which a drawing's raster keeps the largest size and the widest part that it was shown at, and
/// after which a raster that none of them showed is freed.
constexpr std::uint64_t FRAMES_KEPT = 120;
/// A drawing is rasterised in part only where the whole would have more texels than this share of the
/// screen's pixels, and so is more than a sprite.
constexpr float LEAST_SHARE_IN_PART = 0.25f;
/// Beyond the part that shows, for filtering; and the blocks that a part is rounded out to, so that one that
/// moves a little keeps its raster.
constexpr int MARGIN_TEXELS = 2;
constexpr int PART_BLOCK_TEXELS = 64;
/// A part of a drawing with more texels than this is rasterised in bands on that many threads at most.
constexpr int TEXELS_PER_BAND = 1 << 19;
constexpr int MOST_BANDS = 4;

struct Shared {
    std::shared_ptr<Texture> white = std::make_shared<Texture>(Picture(1, 1, {255, 255, 255, 255}));
    std::shared_ptr<Texture> black = std::make_shared<Texture>(Picture(1, 1, {0, 0, 0, 255}));
    std::shared_ptr<RenderTexture> active;
};

Base::Static<Shared> shared;

/// The drawings that have a raster and have been shown; frames count from one.
struct Rasters {
    std::vector<Texture*> listed;
    std::uint64_t frame = 1;
};

Base::Static<Rasters> rasters;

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

/// Texels for each unit of a drawing that has been shown at most `enlargement` times its size on the canvas,
/// before any limit.
float RasterScale(const DeviceTarget& screen, float longerSide, float enlargement) {
    const float pixelsPerUnit = CanvasPixelsPerUnit(screen);
    const float oversampled = std::min(pixelsPerUnit * OVERSAMPLING, MAX_OVERSAMPLED_SIDE / longerSide);
    const float shown = pixelsPerUnit * EnlargementStep(enlargement);
    return std::max({pixelsPerUnit, oversampled, shown});
}

/// The rows of a raster from the bottom, at most `width` by `height` of them: a rasteriser may give one more
/// row or column, part empty, when the sides do not come out whole.
Picture CutTo(Picture raster, int width, int height) {
    if (raster.width <= width && raster.height <= height) {
        return raster;
    }
    Picture whole(std::min(width, raster.width), std::min(height, raster.height));
    const int cutRows = raster.height - whole.height;
    for (int y = 0; y < whole.height; ++y) {
        std::copy_n(&raster.pixels[(y + cutRows) * raster.width], whole.width,
                    &whole.pixels[y * whole.width]);
    }
    return whole;
}

/// A rasteriser scales both axes alike, and leaves the last row or column part empty unless both sides come
/// out whole. So this takes the next scale at which they do, if that is near, and else cuts the rest off.
Picture RasterizeWhole(const std::vector<std::uint8_t>& svg, int width, int height, float scale,
                       float mostSide) {
    const int steps = std::gcd(width, height);
    const float wholeScale = std::ceil(scale * steps) / steps;
    if (wholeScale <= scale * MAX_SCALE_EXCESS && std::max(width, height) * wholeScale <= mostSide) {
        scale = wholeScale;
    }
    const int wholeWidth = std::max(static_cast<int>(width * scale + 0.01f), 1);
    const int wholeHeight = std::max(static_cast<int>(height * scale + 0.01f), 1);
    return CutTo(Rasterize(svg, static_cast<int>(std::ceil(width * scale - 0.01f)),
                           static_cast<int>(std::ceil(height * scale - 0.01f))),
                 wholeWidth, wholeHeight);
}

/// The drawing's view box, in its own units; empty where it cannot be read, or its shape is not nearly that
/// of the width and height, so that a part of it could not be cut out as it is drawn whole.
Rect ViewBoxOf(const pugi::xml_node& root, int width, int height) {
    const pugi::xml_attribute box = root.attribute("viewBox");
    if (!box) {
        return {0, 0, static_cast<float>(width), static_cast<float>(height)};
    }
    std::string text = box.as_string();
    std::ranges::replace(text, ',', ' ');
    std::istringstream numbers(text);
    numbers.imbue(std::locale::classic());
    Rect view;
    if (!(numbers >> view.x >> view.y >> view.width >> view.height) || !(view.width > 0) ||
        !(view.height > 0) ||
        std::abs(view.width / width - view.height / height) > 1e-3f * view.width / width) {
        return {};
    }
    return view;
}

}  // namespace

Texture::RasterPlan Texture::PlanRaster(const DeviceTarget& screen, int mostSide, Rect& needed) const {
    Showing need = _shown;
    need.Add(_shownBefore);
    const float longer = static_cast<float>(std::max(_width, _height));
    const float scale = RasterScale(screen, longer, need.IsSeen() ? need.enlargement : 1);
    const float limit = std::min(MAX_RASTER_SIDE, static_cast<float>(mostSide));
    const RasterPlan whole{std::min(scale, limit / longer)};
    const Rect part = need.IsSeen() ? need.part : WHOLE;
    const float texels = _width * _height * scale * scale;
    needed = WHOLE;
    if (!(_viewBox.width > 0) || part == WHOLE ||
        !(texels >
          LEAST_SHARE_IN_PART * static_cast<float>(screen.Width()) * static_cast<float>(screen.Height()))) {
        return whole;
    }
    const auto scaleFor = [&](const Rect& shown) {
        return std::min(scale, limit / std::max({shown.width * _width, shown.height * _height, 1.0f}));
    };
    // What showed lately would not fit sharp, as when it has been scrolled a long way: then what shows now
    // is held, with as much around it as the device takes along the sides that would not fit.
    const bool isNowOnly =
        scaleFor(part) < scale && _shownLast.IsSeen() && scaleFor(_shownLast.part) > scaleFor(part);
    const Rect shown = isNowOnly ? _shownLast.part : part;
    const float partScale = scaleFor(shown);
    const bool widens[] = {isNowOnly && part.width * _width * scale > limit,
                           isNowOnly && part.height * _height * scale > limit};
    // A stretch of the whole raster's texels along one side, rounded out to blocks and kept to the limit;
    // also the stretch that shows, rounded alike. A widened one takes the limit, about what shows.
    const auto span = [&](float from, float to, int units, bool widens) {
        // Whole texels only: a last one that the drawing only part covers would show what lies behind.
        const int total = std::max(static_cast<int>(units * partScale + 0.01f), 1);
        const int first = std::max(static_cast<int>(std::floor(from * units * partScale)) - MARGIN_TEXELS, 0);
        const int end = std::min(static_cast<int>(std::ceil(to * units * partScale)) + MARGIN_TEXELS, total);
        int roundedFirst = first / PART_BLOCK_TEXELS * PART_BLOCK_TEXELS;
        int roundedEnd =
            std::min((end + PART_BLOCK_TEXELS - 1) / PART_BLOCK_TEXELS * PART_BLOCK_TEXELS, total);
        if (roundedEnd - roundedFirst > limit) {
            roundedFirst = first;
            roundedEnd = std::min(end, first + static_cast<int>(limit));
        }
        const std::pair shows{roundedFirst, std::max(roundedEnd - roundedFirst, 1)};
        if (!widens) {
            return std::pair{shows, shows};
        }
        const int most = std::min(static_cast<int>(limit), total);
        const int wideFirst = std::clamp(roundedFirst - (most - shows.second) / 2, 0, total - most);
        return std::pair{std::pair{wideFirst, most}, shows};
    };
    // The drawing's own units run from the top left.
    const auto [columnsPlanned, columnsShown] = span(shown.x, shown.XMax(), _width, widens[0]);
    const auto [rowsPlanned, rowsShown] = span(1 - shown.YMax(), 1 - shown.y, _height, widens[1]);
    const auto [left, columns] = columnsPlanned;
    const auto [top, rows] = rowsPlanned;
    if (left == 0 && top == 0 && columns >= _width * partScale - 1 && rows >= _height * partScale - 1) {
        needed = WHOLE;
        return whole;
    }
    const RasterPlan plan{partScale, false, left, top, columns, rows};
    needed = PartOf(
        {partScale, false, columnsShown.first, rowsShown.first, columnsShown.second, rowsShown.second});
    return plan;
}

namespace {

bool Contains(const Rect& outer, const Rect& inner) {
    constexpr float SLACK = 1e-4f;
    return inner.x >= outer.x - SLACK && inner.y >= outer.y - SLACK && inner.XMax() <= outer.XMax() + SLACK &&
           inner.YMax() <= outer.YMax() + SLACK;
}

Rect Union(const Rect& a, const Rect& b) {
    if (!(a.width > 0 && a.height > 0)) {
        return b;
    }
    if (!(b.width > 0 && b.height > 0)) {
        return a;
    }
    return Rect::FromCorners({std::min(a.x, b.x), std::min(a.y, b.y)},
                             {std::max(a.XMax(), b.XMax()), std::max(a.YMax(), b.YMax())});
}

/// Rasterises a block of the texels that the whole drawing would have at the plan's scale, by cutting its
/// view box down to that block.
Picture RasterizePart(const std::vector<std::uint8_t>& svg, const Rect& viewBox, int width, int height,
                      int left, int top, int columns, int rows, float scale) {
    pugi::xml_document document;
    document.load_buffer(svg.data(), svg.size());
    pugi::xml_node root = document.child("svg");
    const Vector2 perUnit{viewBox.width / width, viewBox.height / height};
    const auto set = [&](const char* name, const std::string& value) {
        (root.attribute(name) ? root.attribute(name) : root.append_attribute(name)).set_value(value.c_str());
    };
    set("viewBox", Base::NumberText(viewBox.x + left / scale * perUnit.x) + " " +
                       Base::NumberText(viewBox.y + top / scale * perUnit.y) + " " +
                       Base::NumberText(columns / scale * perUnit.x) + " " +
                       Base::NumberText(rows / scale * perUnit.y));
    set("width", std::to_string(columns));
    set("height", std::to_string(rows));
    set("preserveAspectRatio", "none");
    std::ostringstream text;
    document.save(text, "", pugi::format_raw);
    const std::string cut = text.str();
    return CutTo(Rasterize(std::vector<std::uint8_t>(cut.begin(), cut.end()), columns, rows), columns, rows);
}

/// The same in bands of rows, side by side in the pool where there are many texels: a large drawing is
/// usually rasterised for the first frame, which waits for it. Each band is a drawing of its own, parsed and
/// rasterised by one call of the codec on one thread, and written into a picture of its own.
Picture RasterizePartInBands(const std::vector<std::uint8_t>& svg, const Rect& viewBox, int width, int height,
                             int left, int top, int columns, int rows, float scale) {
    const int threads = std::max(static_cast<int>(std::thread::hardware_concurrency()), 1);
    const int bands = std::clamp(columns * rows / TEXELS_PER_BAND, 1, std::min(MOST_BANDS, threads));
    if (bands <= 1) {
        return RasterizePart(svg, viewBox, width, height, left, top, columns, rows, scale);
    }
    // From the top, as the drawing's own units go.
    std::vector<Picture> parts(static_cast<std::size_t>(bands));
    Base::RunInParallel(parts.size(), [&](std::size_t band) {
        const int first = rows * static_cast<int>(band) / bands;
        const int end = rows * static_cast<int>(band + 1) / bands;
        parts[band] =
            RasterizePart(svg, viewBox, width, height, left, top + first, columns, end - first, scale);
    });
    Picture whole(columns, rows);
    int bottom = rows;
    for (const Picture& part : parts) {
        bottom -= part.height;
        std::ranges::copy(part.pixels, whole.pixels.begin() + static_cast<std::ptrdiff_t>(bottom) * columns);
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

Texture::~Texture() {
    if (_isListed) {
        std::erase(rasters->listed, this);
    }
}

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
    texture->_viewBox = ViewBoxOf(document.child("svg"), width, height);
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
    if (_svg.empty()) {
        if (!_uploaded) {
            Upload(device, GetPicture());
            _rasterPart = WHOLE;
        }
        return *_uploaded;
    }
    Rect needed;
    const RasterPlan plan = PlanRaster(device.ScreenTarget(), device.MaxTextureSide(), needed);
    const Rect part = PartOf(plan);
    const bool covers = _uploaded && _uploadedPlan.scale >= plan.scale && Contains(_rasterPart, needed);
    if (!covers || (std::exchange(_isShrinkDue, false) && plan != _uploadedPlan)) {
        const float limit = std::min(MAX_RASTER_SIDE, static_cast<float>(device.MaxTextureSide()));
        Upload(device, plan.isWhole ? RasterizeWhole(_svg, _width, _height, plan.scale, limit)
                                    : RasterizePartInBands(_svg, _viewBox, _width, _height, plan.left,
                                                           plan.top, plan.columns, plan.rows, plan.scale));
        _uploadedPlan = plan;
        _rasterPart = part;
        if (!_isListed && (_shown.IsSeen() || _shownBefore.IsSeen())) {
            rasters->listed.push_back(this);
            _isListed = true;
        }
    }
    return *_uploaded;
}

void Texture::Upload(GraphicsDevice& device, Picture picture) {
    if (!_isPremultiplied) {
        Premultiply(picture);
    }
    _uploaded.reset();
    _uploaded =
        device.CreateTexture({picture.width, picture.height, false, picture.pixels.data(), _filter, _wrap});
}

Rect Texture::PartOf(const RasterPlan& plan) const {
    if (plan.isWhole) {
        return WHOLE;
    }
    const float columns = _width * plan.scale, rows = _height * plan.scale;
    return {plan.left / columns, 1 - (plan.top + plan.rows) / rows, plan.columns / columns, plan.rows / rows};
}

void Texture::ShowAt(float pixelsPerUnit, const Rect& shownPart, const DeviceTarget& screen) {
    const float enlargement = pixelsPerUnit / CanvasPixelsPerUnit(screen);
    // Also passes over what is not a number.
    if (!(enlargement > 0) || !std::isfinite(enlargement)) {
        return;
    }
    const std::uint64_t frame = rasters->frame;
    if (frame - _periodStart >= FRAMES_KEPT) {
        // What showed in a period long past says nothing of now.
        _shownBefore = frame - _periodStart < 2 * FRAMES_KEPT ? _shown : Showing{};
        _shown = {};
        _periodStart = frame;
        _isShrinkDue = true;
    }
    if (_lastShown != frame) {
        _shownLast = {};
    }
    _lastShown = frame;
    _shown.Add({enlargement, shownPart});
    _shownLast.Add({enlargement, shownPart});
}

void Texture::ReleaseHiddenRasters() {
    Rasters& all = *rasters;
    std::erase_if(all.listed, [&](Texture* texture) {
        if (all.frame - texture->_lastShown < FRAMES_KEPT) {
            return false;
        }
        texture->ForgetRaster();
        return true;
    });
    ++all.frame;
}

void Texture::ForgetRaster() {
    _uploaded.reset();
    _uploadedPlan = {};
    _rasterPart = WHOLE;
    _shown = _shownBefore = _shownLast = {};
    _isShrinkDue = false;
    _isListed = false;
}

void Texture::Showing::Add(const Showing& other) {
    if (!other.IsSeen()) {
        return;
    }
    if (!IsSeen()) {
        *this = other;
        return;
    }
    enlargement = std::max(enlargement, other.enlargement);
    part = Union(part, other.part);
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

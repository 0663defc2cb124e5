/*
 * Draws the enabled cameras, a single camera or a single mesh through the graphics device, and
 * reads pictures back from it. One Painter does the work in two steps: PlanShot culls the
 * renderers, ranks them and records a Shot, and PaintShot then feeds that shot's items to the
 * batcher. PaintFrame plans every camera before it paints, and paints those with a target texture
 * first, so that the screen can show what they drew in the same frame. Shots point into the ranks
 * and ranks into the items by index, so the three lists are filled and emptied together by Reset.
 */
#include "engine/render/draw.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>
#include <utility>

#include "base/statics.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/render/batcher.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"

namespace Engine {

namespace {

constexpr std::string_view AMBIENT_LIGHT = "_AmbientLight";

/// For the screen, in frames that show triangles with visible edges.
constexpr int SCREEN_SAMPLES = 4;

/// A screen of fewer pixels has samples for all of it: there they take little memory, and painting twice
/// would cost time.
constexpr std::int64_t SAMPLES_IN_PART_FROM_PIXELS = 1 << 20;

/// Shaders may draw a little beyond a mesh's bounds: outlines, shadows.
constexpr float CULLING_SLACK = 1.05f;

// Items keep a pointer to their matrix, so the one for drawings in world space has to outlive the
// frame's lists.
constexpr Matrix IDENTITY;

// The matrix is not copied: it must stay in place until the item is painted.
struct Item {
    Drawing drawing;
    const Matrix* localToWorld;
};

/// An item's place in the painting order; small, because thousands are sorted in every frame.
struct Rank {
    int sortingLayer;
    int sortingOrder;
    int renderQueue;
    // The negated z of the centre: the view looks along +z, so what is farther away has the
    // smaller number and is painted first.
    float nearness;
    // Breaks ties. std::sort does not keep equal elements in order, so without it overlapping
    // drawings could change places between frames.
    std::uint32_t serial;
    // The index in the painter's list of items; it takes no part in the comparison.
    std::uint32_t item;

    bool operator<(const Rank& other) const {
        return std::tie(sortingLayer, sortingOrder, renderQueue, nearness, serial) <
               std::tie(other.sortingLayer, other.sortingOrder, other.renderQueue, other.nearness,
                        other.serial);
    }
};

/// What one camera is about to draw: a stretch of the ranks.
struct Shot {
    Camera* camera;
    std::size_t firstRank;
    // One past the last rank. An equal `firstRank` means that nothing is in view.
    std::size_t endRank;
    bool needsSmoothEdges;
    std::shared_ptr<Material> postEffect;
    /// Drawn from near to far with a single sample, each drawing filling only what is still uncovered: edges
    /// smoothed by coverage then leave no seam where they meet.
    bool byCoverage = false;
    /// Less than the whole when the camera fills a texture, and leaves the rest of it transparent.
    Rect paintedPart = Texture::WHOLE;
    /// The share of the view that the triangles with visible edges take.
    Rect smoothPart;
};

/// Holds a camera's picture on its way to a post effect.
class Intermediate : public Texture {
public:
    // Keeps the target while the size stays the same. It has to run before OnDevice, which hands
    // out the target without making one.
    DeviceTarget& Fit(GraphicsDevice& device, int width, int height) {
        if (!_target || _target->Width() != width || _target->Height() != height) {
            _target = device.CreateTarget(width, height);
        }
        return *_target;
    }

    DeviceTexture& OnDevice(GraphicsDevice&) override { return *_target; }

private:
    std::unique_ptr<DeviceTarget> _target;
};

// Also rejects a Drawing that was left empty, which is how PlanShot drops renderers on layers that
// the camera does not see.
bool IsDrawable(const Drawing& drawing) {
    return drawing.mesh && drawing.mesh->IsDrawable() && drawing.material && drawing.material->GetShader();
}

// Rounds to the nearest pixel: half of a target 1081 wide gives 541.
PixelRect AreaOf(const Rect& viewport, const DeviceTarget& target) {
    const auto pixels = [](float fraction, int size) {
        return static_cast<int>(std::lround(fraction * size));
    };
    return {pixels(viewport.x, target.Width()), pixels(viewport.y, target.Height()),
            pixels(viewport.width, target.Width()), pixels(viewport.height, target.Height())};
}

// Only such a camera may paint less than its whole target, because the rest is known to be
// transparent. Any other background, clear mode or viewport leaves something there that must be
// kept or filled.
bool ClearsWholeTextureToNothing(const Camera& camera) {
    return camera.TargetTexture() && camera.GetClearMode() == Camera::ClearMode::Color &&
           camera.BackgroundColor().a == 0 && camera.Viewport() == Texture::WHOLE;
}

/// The share of a view that a box of the world takes, with the slack that its shaders may use.
Rect PartOfView(const View& view, const Vector3& min, const Vector3& max) {
    // With a half height of 960 this is 48 units, used for both axes.
    const float slack = std::abs(view.halfSize.y) * (CULLING_SLACK - 1);
    const auto share = [&](const Vector3& corner, float outwards) {
        // The offset from the centre is measured in whole views: at a half height of 960, a point
        // 480 above the centre lies at 0.5 + 480 / 960 / 2 = 0.75. Clamping cuts the box to the
        // view.
        const Vector2 offset = corner.XY() + Vector2::One() * outwards - view.center;
        return Vector3{Math::Clamp01(0.5f + offset.x / view.halfSize.x / 2),
                       Math::Clamp01(0.5f + offset.y / view.halfSize.y / 2), 0};
    };
    const Vector3 a = share(min, -slack), b = share(max, slack);
    // A negative half size mirrors the view and swaps the two corners, so they are put in order
    // again.
    return Rect::FromCorners(Vector3::Min(a, b).XY(), Vector3::Max(a, b).XY());
}

// The last value is the height of a pixel in world units: 960 on 1920 pixels gives 1. Callers that
// only need the view's place and size may pass any height above zero.
View ViewOf(const Camera& camera, int heightInPixels) {
    const Vector3 position = camera.GetTransform().Position();
    const float halfHeight = camera.OrthographicSize();
    return {{position.x, position.y},
            {halfHeight * camera.Aspect(), halfHeight},
            2 * halfHeight / heightInPixels};
}

/// A corner of a triangle, cut by the edges of a view.
struct Corner {
    Vector2 world;
    Vector2 uv;
};

/// The texture coordinates that the part of a mesh inside a view shows: those of its triangles, each cut to
/// the view, in the main texture's placement. Empty when nothing of it is inside.
Rect ShownPart(const Item& item, const View& view) {
    const Mesh& mesh = *item.drawing.mesh;
    const std::span vertices = mesh.Vertices();
    const std::span uvs = mesh.Uvs();
    // Without coordinates for each vertex the part cannot be worked out, so the whole texture is
    // asked for.
    if (uvs.size() < vertices.size()) {
        return Texture::WHOLE;
    }
    const Matrix& localToWorld = *item.localToWorld;
    const Vector2 reach{std::abs(view.halfSize.x), std::abs(view.halfSize.y)};
    const Vector2 low = view.center - reach, high = view.center + reach;
    // Starts inside out, so that the first corner sets all four values, and so that a mesh with
    // nothing in view can be told apart below.
    Vector2 least{INFINITY, INFINITY}, most{-INFINITY, -INFINITY};
    // Drops indices left over at the end that do not make a full triangle.
    const std::span triangles = std::span(mesh.Triangles()).first(mesh.Triangles().size() / 3 * 3);
    for (std::size_t i = 0; i < triangles.size(); i += 3) {
        // Each of the four cuts adds at most one corner.
        std::array<Corner, 8> polygon{}, cut{};
        // Three corners and four cuts make at most 7, which fits the arrays.
        std::size_t count = 3;
        for (std::size_t k = 0; k < 3; ++k) {
            const auto index = static_cast<std::size_t>(triangles[i + k]);
            polygon[k] = {localToWorld.TransformPoint(vertices[index]).XY(), uvs[index]};
        }
        // Keeps the side of each edge of the view where `side` is not negative.
        const auto keep = [&](auto side) {
            std::size_t kept = 0;
            for (std::size_t k = 0; k < count; ++k) {
                const Corner& a = polygon[k];
                // The last corner is followed by the first. Once a cut has left no corners the
                // loop does not run, so there is no remainder by zero.
                const Corner& b = polygon[(k + 1) % count];
                const float sideA = side(a.world), sideB = side(b.world);
                if (sideA >= 0) {
                    cut[kept++] = a;
                }
                if ((sideA >= 0) != (sideB >= 0)) {
                    // The point where the side crosses the edge: distances of 3 and -1 give t =
                    // 0.75. The signs differ here, so the divisor is not zero. The texture
                    // coordinates are cut at the same t as the position.
                    const float t = sideA / (sideA - sideB);
                    cut[kept++] = {a.world + (b.world - a.world) * t, a.uv + (b.uv - a.uv) * t};
                }
            }
            count = kept;
            polygon = cut;
        };
        // Each cut works on what the one before has left. What remains after all four is the
        // triangle's part inside the view.
        keep([&](const Vector2& at) { return at.x - low.x; });
        keep([&](const Vector2& at) { return high.x - at.x; });
        keep([&](const Vector2& at) { return at.y - low.y; });
        keep([&](const Vector2& at) { return high.y - at.y; });
        for (std::size_t k = 0; k < count; ++k) {
            least = {std::min(least.x, polygon[k].uv.x), std::min(least.y, polygon[k].uv.y)};
            most = {std::max(most.x, polygon[k].uv.x), std::max(most.y, polygon[k].uv.y)};
        }
    }
    // Still inside out: no triangle reached the view.
    if (!(least.x <= most.x && least.y <= most.y)) {
        return {};
    }
    const Vector2 scale = item.drawing.material->MainTextureScale();
    const Vector2 offset = item.drawing.material->MainTextureOffset();
    const Vector2 a{least.x * scale.x + offset.x, least.y * scale.y + offset.y};
    const Vector2 b{most.x * scale.x + offset.x, most.y * scale.y + offset.y};
    // A negative scale turns the order of the corners round, so the least and the greatest are
    // taken again.
    return Rect::FromCorners({std::min(a.x, b.x), std::min(a.y, b.y)},
                             {std::max(a.x, b.x), std::max(a.y, b.y)});
}

/// Lets the drawing that an item shows know how large it is shown, and which part of it, before it is
/// rasterised for this frame.
void ShowDrawingAtItsSize(const Item& item, const View& view, const DeviceTarget& screen) {
    Texture* texture = item.drawing.mainTexture;
    if (!texture || !texture->IsDrawing()) {
        return;
    }
    // The two vectors are measured after the object's transform, so its scale counts towards the
    // size at which the texture is shown.
    const auto& [alongU, alongV] = item.drawing.mesh->GetTextureSpan();
    const Matrix& localToWorld = *item.localToWorld;
    const auto inWorld = [&](const Vector2& span) {
        return localToWorld.TransformVector({span.x, span.y, 0}).XY().Magnitude();
    };
    // World units for each unit of the texture. The axis that is stretched more decides, so that
    // neither is rasterised too coarsely.
    const float unitsPerUnit = std::max(inWorld(alongU) / static_cast<float>(texture->Width()),
                                        inWorld(alongV) / static_cast<float>(texture->Height()));
    // Only a shader that places its main texture can be given a part of it; and a repeated one shows whole.
    const bool canShowPart =
        item.drawing.material->GetShader()->PlacesMainTexture() && texture->Wrap() == TextureWrap::Clamp;
    // Dividing by the size of a pixel gives pixels for each unit of the texture. A drawing 100
    // wide that spans 200 world units, at 0.5 units a pixel, is shown at 2 / 0.5 = 4.
    texture->ShowAt(unitsPerUnit / std::abs(view.pixelSize),
                    canShowPart ? ShownPart(item, view) : Texture::WHOLE, screen);
}

std::shared_ptr<Material> PostEffectOf(const Camera& camera) {
    for (const auto& component : camera.Owner().Components()) {
        auto* effect = dynamic_cast<IPostEffect*>(component.get());
        if (effect && component->IsActiveAndEnabled()) {
            std::shared_ptr<Material> material;
            Log::Guard([&] { material = effect->PostEffectMaterial(); });
            // The first active effect decides even when it gives no material: later ones are not
            // asked. A material without a shader counts as none.
            return material && material->GetShader() ? material : nullptr;
        }
    }
    return nullptr;
}

/// Culls, sorts and draws for the cameras. Its lists keep their memory from frame to frame.
class Painter {
public:
    // Exactly fills the view of half size 1 around the origin that PaintPostEffect uses.
    Painter() { _wholeView.SetQuad({-1, -1}, {1, 1}); }

    void PaintFrame(GraphicsDevice& device);
    void PaintCamera(GraphicsDevice& device, Camera& camera);
    void PaintMesh(GraphicsDevice& device, const Drawing& drawing, const Matrix& localToWorld);

    // Cleared only at the start of a frame, so cameras and meshes drawn between frames add to the
    // last frame's numbers.
    DrawStatistics statistics;

private:
    void Reset();
    void PlanShot(Camera& camera);
    void PaintScreen(GraphicsDevice& device, std::vector<Shot>::const_iterator firstOnScreen, int samples);
    PixelRect SmoothPartOfScreen(const DeviceTarget& screen,
                                 std::vector<Shot>::const_iterator firstOnScreen) const;
    void PaintShot(GraphicsDevice& device, const Shot& shot);
    void PaintSparseShot(GraphicsDevice& device, const Shot& shot, RenderTexture& texture);
    void PaintItems(GraphicsDevice& device, const Shot& shot, int heightInPixels);
    void PaintPostEffect(GraphicsDevice& device, const Material& effect, int heightInPixels);

    std::vector<Camera*> _cameras;
    std::vector<Shot> _shots;
    std::vector<Item> _items;
    std::vector<Rank> _ranks;
    Batcher _batcher;
    // Shared by all post effects. That works because a shot with an effect reads it back before
    // the next shot starts.
    Intermediate _intermediate;
    Mesh _wholeView;
    // The samples of the latest pass over the screen, which shots on it and PaintMesh go on using.
    int _screenSamples = 1;
};

Base::Static<Painter> painter;

void Painter::PaintFrame(GraphicsDevice& device) {
    statistics = {};
    Reset();
    for (const Ref<Camera>& camera : Camera::AllEnabled()) {
        // False sorts before true, so cameras with a texture come first, then lower depths.
        // upper_bound places a camera behind its equals, which keeps the order of enabling. Screen
        // 0, texture 1 and screen -1 become texture 1, screen -1, screen 0.
        const auto place = std::ranges::upper_bound(_cameras, camera.Get(), [](Camera* a, Camera* b) {
            return std::pair(!a->TargetTexture(), a->Depth()) < std::pair(!b->TargetTexture(), b->Depth());
        });
        _cameras.insert(place, camera.Get());
    }
    for (Camera* camera : _cameras) {
        PlanShot(*camera);
    }

    // Taken after the last shot is planned, since adding one may move the list and make iterators
    // invalid. The shots are in the order of the cameras, so all from here on belong to the
    // screen.
    const auto firstOnScreen = std::ranges::find_if(
        std::as_const(_shots), [](const Shot& shot) { return !shot.camera->TargetTexture(); });
    std::for_each(_shots.cbegin(), firstOnScreen, [&](const Shot& shot) { PaintShot(device, shot); });

    const DeviceTarget& screen = device.ScreenTarget();
    const PixelRect whole{0, 0, screen.Width(), screen.Height()};
    const PixelRect smooth = SmoothPartOfScreen(screen, firstOnScreen);
    const auto area = [](const PixelRect& rect) {
        // Widened before the product, so that large sizes do not overflow an int.
        return static_cast<std::int64_t>(rect.width) * rect.height;
    };
    // A screen of 1080 x 1920 has 2073600 pixels, above the limit of 1048576. It is painted twice
    // when the smooth part is not empty and takes at most half, 1036800 pixels; otherwise one pass
    // does for all.
    if (area(smooth) == 0 || area(whole) < SAMPLES_IN_PART_FROM_PIXELS || 2 * area(smooth) > area(whole)) {
        device.SampleScreenOnlyIn(whole);
        PaintScreen(device, firstOnScreen, area(smooth) > 0 ? SCREEN_SAMPLES : 1);
    } else {
        // Samples for all of a large screen take much memory, and only a part of it needs them: the screen
        // is painted once with a single sample, and then again with samples over that part alone. What
        // is painted is counted once.
        device.SampleScreenOnlyIn(smooth);
        PaintScreen(device, firstOnScreen, 1);
        const DrawStatistics counted = statistics;
        PaintScreen(device, firstOnScreen, SCREEN_SAMPLES);
        statistics = counted;
        // What is painted on the screen before the next frame may fall outside that part.
        _screenSamples = 1;
    }
    // The items point to meshes, materials and matrices that may be gone by the next frame, so
    // none are kept. The lists hold on to their memory.
    Reset();
    // Comes last, when the drawings in view have already been told their size and part through
    // ShowAt.
    Texture::ReleaseHiddenRasters();
}

void Painter::PaintScreen(GraphicsDevice& device, std::vector<Shot>::const_iterator firstOnScreen,
                          int samples) {
    // Set before the shots are painted: PaintShot begins its own passes on the screen and takes
    // the number from here.
    _screenSamples = samples;
    DeviceTarget& screen = device.ScreenTarget();
    device.BeginPass(screen, {0, 0, screen.Width(), screen.Height()}, samples);
    // Gives opaque black where no camera's viewport reaches, or where a camera does not clear.
    device.Clear({0, 0, 0, 1});
    std::for_each(firstOnScreen, _shots.cend(), [&](const Shot& shot) { PaintShot(device, shot); });
}

/// The pixels of the screen in which triangles with visible edges are painted straight on it, rounded out;
/// empty when none are.
PixelRect Painter::SmoothPartOfScreen(const DeviceTarget& screen,
                                      std::vector<Shot>::const_iterator firstOnScreen) const {
    float left = INFINITY, bottom = INFINITY, right = -INFINITY, top = -INFINITY;
    for (const Shot& shot : std::ranges::subrange(firstOnScreen, _shots.cend())) {
        const PixelRect area = AreaOf(shot.camera->Viewport(), screen);
        // A shot with a post effect smooths its edges in the intermediate picture, so the screen
        // needs no samples for it.
        if (!shot.needsSmoothEdges || shot.postEffect || area.width <= 0 || area.height <= 0) {
            continue;
        }
        const Rect& part = shot.smoothPart;
        // The part is a share of the camera's viewport and becomes pixels of the screen: in an
        // area that starts at 100 and is 400 wide, 0.25 gives 200.
        left = std::min(left, static_cast<float>(area.x) + part.x * static_cast<float>(area.width));
        bottom = std::min(bottom, static_cast<float>(area.y) + part.y * static_cast<float>(area.height));
        right = std::max(right,
                         static_cast<float>(area.x) + (part.x + part.width) * static_cast<float>(area.width));
        top = std::max(top,
                       static_cast<float>(area.y) + (part.y + part.height) * static_cast<float>(area.height));
    }
    // With no such shot the values are still infinite, and must not reach the conversion to int
    // below.
    if (!(left < right && bottom < top)) {
        return {};
    }
    // Rounds outwards and stays on the screen: 10.3 to 20.2 becomes 10 to 21, a width of 11.
    const auto pixel = [](float at, int most) { return std::clamp(static_cast<int>(at), 0, most); };
    const int x = pixel(std::floor(left), screen.Width()), y = pixel(std::floor(bottom), screen.Height());
    return {x, y, pixel(std::ceil(right), screen.Width()) - x, pixel(std::ceil(top), screen.Height()) - y};
}

// Borrows the lists of the frame and empties them before and after. PlanShot adds exactly one
// shot, even when nothing is in view, so there is always a front.
void Painter::PaintCamera(GraphicsDevice& device, Camera& camera) {
    Reset();
    PlanShot(camera);
    PaintShot(device, _shots.front());
    Reset();
}

void Painter::PaintMesh(GraphicsDevice& device, const Drawing& drawing, const Matrix& localToWorld) {
    // The main camera only lends its position and size. The mesh is drawn over the whole active
    // target, whatever the camera's viewport or layers.
    const Ref<Camera> camera = Camera::Main();
    if (!camera || !IsDrawable(drawing)) {
        return;
    }
    const std::shared_ptr<RenderTexture> texture = RenderTexture::Active();
    DeviceTarget& target = texture ? texture->OnDevice(device) : device.ScreenTarget();
    // There is no clear, so the mesh goes on top of what the target already holds.
    device.BeginPass(target, {0, 0, target.Width(), target.Height()},
                     texture ? texture->Samples() : _screenSamples);
    if (texture) {
        // The last camera may have marked only a part of the texture as painted, and the mesh can
        // fall outside it.
        texture->SetPaintedPart(Texture::WHOLE);
    }
    _batcher.Add(drawing, localToWorld);
    // Flushed at once, so the mesh is drawn before the call returns and never joins a later batch.
    _batcher.Flush(device, ViewOf(*camera, target.Height()), statistics);
}

void Painter::Reset() {
    _cameras.clear();
    _shots.clear();
    _items.clear();
    _ranks.clear();
}

void Painter::PlanShot(Camera& camera) {
    const Vector3 eye = camera.GetTransform().Position();
    // The middle of the visible box. Planes at -2000 and 2000 put it at the eye's own depth, with
    // a reach of 2000 each way.
    const Vector3 center{eye.x, eye.y, eye.z + (camera.NearPlane() + camera.FarPlane()) / 2};
    // A negative size mirrors the view but shows the same stretch of the world, so only its
    // magnitude counts.
    const float halfHeight = std::abs(camera.OrthographicSize()) * CULLING_SLACK;
    const Vector3 reach{halfHeight * camera.Aspect(), halfHeight,
                        (camera.FarPlane() - camera.NearPlane()) / 2};
    // Written so that bounds that are not numbers are out of view, and never reach the sort.
    const auto isInView = [&](const Bounds& bounds) {
        // Boxes meet when their centres are no farther apart than half their sizes together. With
        // a reach of 100, a box 20 wide centred at 110 still just counts.
        return std::abs(bounds.center.x - center.x) <= reach.x + bounds.size.x / 2 &&
               std::abs(bounds.center.y - center.y) <= reach.y + bounds.size.y / 2 &&
               std::abs(bounds.center.z - center.z) <= reach.z + bounds.size.z / 2;
    };

    // The shot's stretch starts where the ranks end now; its end is filled in after the loop.
    Shot shot{&camera, _ranks.size(), 0, false, PostEffectOf(camera)};
    // Starts inside out, with the far corner as the least, so that the bounds of the first item
    // take over. When nothing is in view it stays so, which is why the uses below check for that
    // first.
    Vector3 drawnMin = center + reach, drawnMax = center - reach;
    Vector3 smoothMin = drawnMin, smoothMax = drawnMax;
    bool allSmoothByCoverage = true;
    for (Renderer* renderer : Renderer::AllEnabled()) {
        // Stays empty when the camera does not see the layer, and is then dropped as not drawable.
        Drawing drawing;
        if (camera.SeesLayer(renderer->Owner().Layer())) {
            Log::Guard([&] { drawing = renderer->GetDrawing(); });
        }
        // A texture cannot be read while it is being drawn into. The first test keeps a drawing
        // without a texture from matching the null target of a camera on the screen.
        const bool showsOwnTarget =
            drawing.mainTexture && drawing.mainTexture == camera.TargetTexture().get();
        if (!IsDrawable(drawing) || drawing.tint.a <= 0 || showsOwnTarget) {
            continue;
        }
        const Matrix& localToWorld =
            drawing.isInWorldSpace ? IDENTITY : renderer->GetTransform().LocalToWorld();
        const Bounds bounds = TransformBounds(drawing.mesh->GetBounds(), localToWorld);
        if (isInView(bounds)) {
            // The item is added right after its rank, so the current number of items is its index.
            _ranks.push_back({renderer->SortingLayer(), drawing.sortingOrder, drawing.material->RenderQueue(),
                              -bounds.center.z, renderer->Serial(),
                              static_cast<std::uint32_t>(_items.size())});
            _items.push_back({drawing, &localToWorld});
            if (drawing.material->GetShader()->NeedsSmoothEdges()) {
                shot.needsSmoothEdges = true;
                smoothMin = Vector3::Min(smoothMin, bounds.Min());
                smoothMax = Vector3::Max(smoothMax, bounds.Max());
            }
            // One drawing whose shader cannot smooth by coverage is enough to send the whole shot
            // back to samples.
            allSmoothByCoverage &= drawing.material->GetShader()->SmoothsByCoverage();
            drawnMin = Vector3::Min(drawnMin, bounds.Min());
            drawnMax = Vector3::Max(drawnMax, bounds.Max());
        }
    }
    shot.endRank = _ranks.size();
    if (shot.needsSmoothEdges) {
        // The height of 1 only affects the size of a pixel, which PartOfView does not read.
        shot.smoothPart = PartOfView(ViewOf(camera, 1), smoothMin, smoothMax);
    }
    if (ClearsWholeTextureToNothing(camera)) {
        shot.paintedPart =
            shot.endRank == shot.firstRank ? Rect() : PartOfView(ViewOf(camera, 1), drawnMin, drawnMax);
    }
    if (camera.TargetTexture()) {
        camera.TargetTexture()->SetPaintedPart(shot.paintedPart);
        // Coverage smooths such a texture's edges at least as well as its samples would, for much less.
        shot.byCoverage = allSmoothByCoverage && camera.TargetTexture()->Samples() > 1 &&
                          ClearsWholeTextureToNothing(camera);
    }
    // Sorts only this camera's stretch; the ranks of the shots planned before it stay where they
    // are.
    std::sort(_ranks.begin() + shot.firstRank, _ranks.end());
    _shots.push_back(std::move(shot));
}

void Painter::PaintShot(GraphicsDevice& device, const Shot& shot) {
    const Camera& camera = *shot.camera;
    RenderTexture* texture = camera.TargetTexture().get();
    DeviceTarget& target = texture ? texture->OnDevice(device) : device.ScreenTarget();
    const PixelRect area = AreaOf(camera.Viewport(), target);
    if (area.width <= 0 || area.height <= 0) {
        return;
    }
    // PlanShot makes the part smaller only for a camera with a target texture, so `texture` is not
    // null here.
    if (shot.paintedPart != Texture::WHOLE) {
        PaintSparseShot(device, shot, *texture);
        return;
    }
    const bool clears = camera.GetClearMode() == Camera::ClearMode::Color;
    const Color& back = camera.BackgroundColor();
    // The screen has nothing behind it, so there the colour counts whatever its alpha.
    const float alpha = texture ? back.a : 1;
    // Colours are multiplied by alpha, as targets hold them: (1, 0.5, 0) at alpha 0.5 becomes
    // (0.5, 0.25, 0, 0.5).
    const Color clearColor{back.r * alpha, back.g * alpha, back.b * alpha, alpha};
    const int samples = texture ? (shot.byCoverage ? 1 : texture->Samples()) : _screenSamples;

    if (!shot.postEffect) {
        device.BeginPass(target, area, samples);
        if (clears) {
            device.Clear(clearColor);
        }
        PaintItems(device, shot, area.height);
        return;
    }

    // The intermediate picture is as large as the camera's area, not the target, so it is painted
    // from 0, 0. On the screen its samples depend on this shot alone, not on the samples of the
    // screen's pass.
    device.BeginPass(_intermediate.Fit(device, area.width, area.height), {0, 0, area.width, area.height},
                     texture ? samples : (shot.needsSmoothEdges ? SCREEN_SAMPLES : 1));
    // Cleared even for a camera that clears nothing, because it may still hold the picture of
    // another effect.
    device.Clear(clears ? clearColor : Color{0, 0, 0, 0});
    PaintItems(device, shot, area.height);

    // The effect then covers every pixel of the texture and its edges are the texture's own, so a
    // single sample is enough. Otherwise the pass keeps the samples of the target.
    const bool replacesTexture =
        texture && clears && area == PixelRect{0, 0, target.Width(), target.Height()};
    device.BeginPass(target, area, replacesTexture ? 1 : samples);
    if (clears) {
        // The background is already part of the intermediate picture. Clearing to it again would
        // lay it a second time behind whatever the effect leaves transparent.
        device.Clear({0, 0, 0, 0});
    }
    PaintPostEffect(device, *shot.postEffect, area.height);
}

void Painter::PaintSparseShot(GraphicsDevice& device, const Shot& shot, RenderTexture& texture) {
    DeviceTarget& target = texture.OnDevice(device);
    const PixelRect painted = AreaOf(shot.paintedPart, target);
    // As large as the target, so that the same rectangle of pixels holds for both passes.
    DeviceTarget& first =
        shot.postEffect ? _intermediate.Fit(device, target.Width(), target.Height()) : target;
    device.BeginSparsePass(first, painted, shot.byCoverage ? 1 : texture.Samples());
    PaintItems(device, shot, target.Height());
    if (shot.postEffect) {
        // One sample is enough, since the edges were smoothed in the first pass.
        device.BeginSparsePass(target, painted, 1);
        PaintPostEffect(device, *shot.postEffect, target.Height());
    }
}

void Painter::PaintItems(GraphicsDevice& device, const Shot& shot, int heightInPixels) {
    const View view = ViewOf(*shot.camera, heightInPixels);
    const std::size_t count = shot.endRank - shot.firstRank;
    for (std::size_t i = 0; i < count; ++i) {
        // Coverage fills from the front, so the ranks are read backwards: a stretch from 4 to 7
        // gives 6, 5, 4.
        const Item& item = _items[_ranks[shot.byCoverage ? shot.endRank - 1 - i : shot.firstRank + i].item];
        // Has to come before the item is batched, so that the drawing's texture is rasterised at
        // the size shown in this view.
        ShowDrawingAtItsSize(item, view, device.ScreenTarget());
        _batcher.Add(item.drawing, *item.localToWorld, shot.byCoverage);
    }
    statistics.renderers += static_cast<int>(count);
    _batcher.Flush(device, view, statistics, shot.byCoverage);
}

// Expects the camera's picture in the intermediate already. Its view is 2 units high, so a pixel
// measures 2 / height.
void Painter::PaintPostEffect(GraphicsDevice& device, const Material& effect, int heightInPixels) {
    _batcher.Add({&_wholeView, &effect, &_intermediate}, IDENTITY);
    _batcher.Flush(device, {{0, 0}, {1, 1}, 2.0f / heightInPixels}, statistics);
}

Color32 Unpremultiply(Color32 pixel) {
    // Without alpha there is no colour to recover and the division would be by zero; at full alpha
    // nothing changes.
    if (pixel.a == 0 || pixel.a == 255) {
        return pixel;
    }
    const auto channel = [&](int value) {
        // Half the divisor is added to round to the nearest: 64 at alpha 128 gives (16320 + 64) /
        // 128 = 128. The limit catches channels that are larger than their alpha.
        return static_cast<std::uint8_t>(std::min((value * 255 + pixel.a / 2) / pixel.a, 255));
    };
    return {channel(pixel.r), channel(pixel.g), channel(pixel.b), pixel.a};
}

}  // namespace

void DrawFrame() {
    if (GraphicsDevice* device = Base::Slot<GraphicsDevice>::Find()) {
        painter->PaintFrame(*device);
    }
}

// Refers to the painter's own numbers, which change with the next drawing; copy them to compare
// frames.
const DrawStatistics& LastDrawStatistics() {
    return painter->statistics;
}

void DrawCamera(Camera& camera) {
    if (GraphicsDevice* device = Base::Slot<GraphicsDevice>::Find()) {
        painter->PaintCamera(*device, camera);
    }
}

void DrawMeshNow(const Mesh& mesh, const Material& material, const Matrix& localToWorld) {
    if (GraphicsDevice* device = Base::Slot<GraphicsDevice>::Find()) {
        painter->PaintMesh(*device, {&mesh, &material}, localToWorld);
    }
}

Picture ReadBack(RenderTexture* source) {
    GraphicsDevice* device = Base::Slot<GraphicsDevice>::Find();
    if (!device) {
        return {};
    }
    // Null stands for the screen.
    DeviceTarget& target = source ? source->OnDevice(*device) : device->ScreenTarget();
    Picture picture;
    picture.width = target.Width();
    picture.height = target.Height();
    picture.pixels = target.Read();

    const int width = source ? source->Width() : Screen::Width();
    const int height = source ? source->Height() : Screen::Height();
    // The target on the device may differ in size from what the texture or the screen reports.
    // Callers get the reported size.
    if (picture.width != width || picture.height != height) {
        picture = picture.Resized(width, height);
    }
    for (Color32& pixel : picture.pixels) {
        if (source) {
            // Done after the resizing, so that any mixing of neighbours works on colours weighted
            // by their alpha.
            pixel = Unpremultiply(pixel);
        } else {
            // The screen has nothing behind it, so its picture is handed out opaque.
            pixel.a = 255;
        }
    }
    return picture;
}

// The shaders' global values are the only place where the colour is kept, so it is read from where
// SetAmbientLight puts it.
Color AmbientLight() {
    return Shader::Globals().GetColor(AMBIENT_LIGHT);
}

void SetAmbientLight(const Color& color) {
    Shader::Globals().SetColor(AMBIENT_LIGHT, color);
}

}  // namespace Engine

#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace Engine {

/// A vertex as shaders get it. It carries its object's placement with it, so that any number of objects
/// can share one draw call.
struct DeviceVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
    Color32 color;
    /// Its index in its own mesh.
    float index;
    Vector2 world;
    /// The object's x and y axes in the world.
    Vector2 axisX, axisY;
    Vector4 tangent;
};

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;

    bool operator==(const PixelRect&) const = default;
};

/// `Coverage` adds a straight colour only as far as the pixel is still uncovered (its alpha below 1), for
/// drawing from near to far.
enum class BlendMode { Alpha, Premultiplied, Additive, Off, Coverage };
enum class TextureFilter { Point, Bilinear };
enum class TextureWrap { Clamp, Repeat };

/// Rows of pixels from the bottom up: four bytes each, premultiplied, or a single byte.
struct TextureUpload {
    int width = 0;
    int height = 0;
    bool isSingleChannel = false;
    const void* pixels = nullptr;
    TextureFilter filter = TextureFilter::Bilinear;
    TextureWrap wrap = TextureWrap::Clamp;
};

class DeviceTexture {
public:
    virtual ~DeviceTexture() = default;
};

/// A texture that can be drawn into.
class DeviceTarget : public DeviceTexture {
public:
    virtual int Width() const = 0;
    virtual int Height() const = 0;

    /// Premultiplied, from the bottom up.
    virtual std::vector<Color32> Read() = 0;
};

class DeviceProgram {
public:
    struct Input {
        std::string name;
        bool isTexture = false;
    };

    virtual ~DeviceProgram() = default;

    virtual const std::vector<Input>& Inputs() const = 0;

    /// Makes this the program of the values and draws that follow.
    virtual void Use() = 0;

    /// `input` is an index into `Inputs`. One with fewer than four components takes the first ones.
    virtual void Set(std::size_t input, const Vector4& value) = 0;
    virtual void Set(std::size_t input, DeviceTexture& texture) = 0;
};

/// All that the engine asks of a graphics library. The platform installs one in
/// `Base::Slot<GraphicsDevice>`; without one, everything works and nothing is drawn. What it creates may
/// outlive it, but is then only good for being destroyed.
class GraphicsDevice {
public:
    virtual ~GraphicsDevice() = default;

    virtual std::unique_ptr<DeviceTexture> CreateTexture(const TextureUpload& upload) = 0;
    virtual std::unique_ptr<DeviceTarget> CreateTarget(int width, int height) = 0;

    /// From GLSL ES 3.00. Throws the compiler's message.
    virtual std::unique_ptr<DeviceProgram> CreateProgram(const std::string& vertexSource,
                                                         const std::string& fragmentSource) = 0;

    /// The longest side of a texture or a target that it takes: at least 2048.
    virtual int MaxTextureSide() const = 0;

    /// What the player sees. It has the window's real pixels, which may be more or fewer than `Screen` says.
    virtual DeviceTarget& ScreenTarget() = 0;

    /// Directs the following calls at a part of a target. More than one sample to a pixel smooths the edges
    /// of triangles, with as many as the device has at most. Changing the count loses the content.
    virtual void BeginPass(DeviceTarget& target, const PixelRect& area, int samples) = 0;
    /// Makes the whole target transparent and begins a pass over all of it, in which only `painted` can
    /// change. The rest then costs next to nothing.
    virtual void BeginSparsePass(DeviceTarget& target, const PixelRect& painted, int samples) = 0;
    /// From now on, a pass on the screen with more than one sample draws only into `part` of it, and
    /// keeps samples for that part alone: the rest shows what passes with a single sample drew, and such
    /// a pass that follows paints over the average of the samples. At first, and whenever `part` is the
    /// whole screen, the samples cover all of it, and changing the count loses the content.
    virtual void SampleScreenOnlyIn(const PixelRect& part) = 0;
    virtual void Clear(const Color& premultiplied) = 0;
    virtual void SetGeometry(std::span<const DeviceVertex> vertices,
                             std::span<const std::uint32_t> indices) = 0;
    virtual void DrawTriangles(std::size_t firstIndex, std::size_t indexCount, BlendMode blend) = 0;
};

}  // namespace Engine

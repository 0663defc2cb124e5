#pragma once

#include <memory>

#include "engine/render/graphics_device.h"

namespace Desktop {

/// Draws with the OpenGL ES 3 context that is current, and must be destroyed before that context.
class GlDevice : public Engine::GraphicsDevice {
public:
    /// The screen has no place until `FollowWindow`.
    GlDevice();
    ~GlDevice() override;

    /// The screen is drawn straight into the window, at `screenPlace` in the window's pixels. Whatever was
    /// drawn before a change of place or size has to be drawn again.
    void FollowWindow(const Engine::PixelRect& screenPlace, int windowWidth, int windowHeight);

    /// Makes the frame ready to be shown: averages its samples, if it had any, and paints the bars around
    /// the screen: the one above in the top colour, the one below in the bottom colour, and those beside it
    /// in a blend of the two, row by row, as a gradient over the screen's height would have. Then comes the
    /// swap, after which the window's content is undefined.
    void FinishScreen(const Engine::Color& top, const Engine::Color& bottom);

    std::unique_ptr<Engine::DeviceTexture> CreateTexture(const Engine::TextureUpload& upload) override;
    std::unique_ptr<Engine::DeviceTarget> CreateTarget(int width, int height) override;
    /// As the driver says.
    int MaxTextureSide() const override { return _maxTextureSide; }
    std::unique_ptr<Engine::DeviceProgram> CreateProgram(const std::string& vertexSource,
                                                         const std::string& fragmentSource) override;
    Engine::DeviceTarget& ScreenTarget() override { return *_screen; }
    void BeginPass(Engine::DeviceTarget& target, const Engine::PixelRect& area, int samples) override;
    void BeginSparsePass(Engine::DeviceTarget& target, const Engine::PixelRect& painted,
                         int samples) override;
    void SampleScreenOnlyIn(const Engine::PixelRect& part) override;
    void Clear(const Engine::Color& premultiplied) override;
    void SetGeometry(std::span<const Engine::DeviceVertex> vertices,
                     std::span<const std::uint32_t> indices) override;
    void DrawTriangles(std::size_t firstIndex, std::size_t indexCount, Engine::BlendMode blend) override;

private:
    /// Held by the device alone; what it creates watches it, to leave a dead context alone.
    std::shared_ptr<const void> _context = std::make_shared<char>();
    std::unique_ptr<Engine::DeviceTarget> _screen;
    int _maxTextureSide = 0;
};

}  // namespace Desktop

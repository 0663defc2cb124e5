#pragma once

#include <memory>

#include "engine/render/graphics_device.h"

namespace Desktop {

/// Draws with the OpenGL ES 3 context that is current, and must be destroyed before that context.
class GlDevice : public Engine::GraphicsDevice {
public:
    GlDevice(int screenWidth, int screenHeight);
    ~GlDevice() override;

    /// A new size starts with a black picture.
    void ResizeScreen(int width, int height);

    /// Copies the screen target into the window's back buffer, with black around it.
    void CopyScreenToWindow(int left, int bottom);

    std::unique_ptr<Engine::DeviceTexture> CreateTexture(const Engine::TextureUpload& upload) override;
    std::unique_ptr<Engine::DeviceTarget> CreateTarget(int width, int height) override;
    std::unique_ptr<Engine::DeviceProgram> CreateProgram(const std::string& vertexSource,
                                                         const std::string& fragmentSource) override;
    Engine::DeviceTarget& ScreenTarget() override { return *_screen; }
    void BeginPass(Engine::DeviceTarget& target, const Engine::PixelRect& area, bool multisampled) override;
    void BeginSparsePass(Engine::DeviceTarget& target, const Engine::PixelRect& painted,
                         bool multisampled) override;
    void Clear(const Engine::Color& premultiplied) override;
    void SetGeometry(std::span<const Engine::DeviceVertex> vertices,
                     std::span<const std::uint32_t> indices) override;
    void DrawTriangles(std::size_t firstIndex, std::size_t indexCount, Engine::BlendMode blend) override;

private:
    /// Held by the device alone; what it creates watches it, to leave a dead context alone.
    std::shared_ptr<const void> _context = std::make_shared<char>();
    std::unique_ptr<Engine::DeviceTarget> _screen;
};

}  // namespace Desktop

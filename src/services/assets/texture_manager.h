#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "base/callback.h"
#include "engine/render/texture.h"

/// A texture on the graphics device that a native loader owns.
using NativeTexturePointer = Engine::DeviceTexture*;

/// Shows what a native loader has put on the device; without that, nothing.
class ExternalTexture : public Engine::Texture {
public:
    ExternalTexture(int width, int height, NativeTexturePointer native)
        : Texture(width, height), _native(native) {}

    /// Any thread may use these two.
    NativeTexturePointer Native() const { return _native; }
    void SetNative(NativeTexturePointer native) { _native = native; }

    Engine::DeviceTexture& OnDevice(Engine::GraphicsDevice& device) override;

private:
    std::atomic<NativeTexturePointer> _native;
};

class ITextureLoader;

/// Loads pictures through a native loader or, without one, from the streaming folder. The result is never
/// null: a picture that cannot be loaded leaves a black placeholder.
namespace TextureManager {

struct TextureInfo {
    bool exist = false;
    int width = 0;
    int height = 0;
};

/// Ignores null. The loader is initialised at the next load.
void RegisterLoader(std::shared_ptr<ITextureLoader> newLoader);

std::shared_ptr<Engine::Texture> LoadTexture(const std::string& imagePath, bool doMipMaps);
/// The texture is there at once, and gets its picture later.
std::shared_ptr<Engine::Texture> LoadTextureAsync(const std::string& imagePath, bool doMipMaps,
                                                  int preloadWidth, int preloadHeight);
/// Gives a native loader's data back to it. Any other texture is freed with its last owner.
void UnloadTexture(const std::shared_ptr<Engine::Texture>& texture);

/// For tools: straight from a file, or null.
std::shared_ptr<Engine::Texture> LoadTextureEditor(const std::string& imagePath);

}  // namespace TextureManager

/// Decodes pictures outside the engine, on threads of its own.
class ITextureLoader {
public:
    /// Takes the id of a load and its finished texture, on any thread.
    using Completion =
        Base::Callback<void(NativeTexturePointer textureID, NativeTexturePointer newTexturePointer)>;

    virtual ~ITextureLoader() = default;

    virtual void Init(Completion callbackLoad, Completion callbackFail) = 0;
    virtual TextureManager::TextureInfo GetInfo(const std::string& imagePath) = 0;
    /// These two give null on failure. The second gives a placeholder, which is also the id of the load.
    virtual NativeTexturePointer LoadTexture(const std::string& imagePath, bool doMipMaps) = 0;
    virtual NativeTexturePointer LoadTextureAsync(const std::string& imagePath, bool doMipMaps) = 0;
    virtual void ReleaseTexture(NativeTexturePointer texturePointer) = 0;
    /// No completion may follow.
    virtual void Deinit() = 0;
};

/// The game's side of our native library's loader, which this platform lacks.
namespace ZmTextureManager {

/// The start-up hook that registers the loader where there is one.
inline void RuntimeInitialize() {}

class ZmTextureLoader : public ITextureLoader {
public:
    /// The native entry points.
    static void OnTextureLoad(NativeTexturePointer textureID, NativeTexturePointer newTexturePointer);
    static void OnTextureFail(NativeTexturePointer textureID, NativeTexturePointer newTexturePointer);

    void Init(Completion callbackLoad, Completion callbackFail) override;
    TextureManager::TextureInfo GetInfo(const std::string&) override { return {}; }
    NativeTexturePointer LoadTexture(const std::string&, bool) override { return nullptr; }
    NativeTexturePointer LoadTextureAsync(const std::string&, bool) override { return nullptr; }
    void ReleaseTexture(NativeTexturePointer) override {}
    void Deinit() override { Init({}, {}); }
};

}  // namespace ZmTextureManager

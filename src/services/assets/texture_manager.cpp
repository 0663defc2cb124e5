/*
 * Gives out textures by image path. With a registered native loader, textures wrap its pointers,
 * and ExternalLoading tracks the loads under way; without one, the file is read through
 * AssetStreaming and decoded into a placeholder. Asynchronous loads return a texture at once and
 * fill it in later, so callers keep the same object throughout. The loader is initialised on first
 * use and given callbacks that may arrive on other threads, which is why the list of loads is
 * guarded by a lock.
 */
#include "services/assets/texture_manager.h"

#include <map>
#include <mutex>

#include "base/files.h"
#include "base/statics.h"
#include "services/assets/asset_link.h"
#include "services/custom_debug.h"

using Engine::Texture;

Engine::DeviceTexture& ExternalTexture::OnDevice(Engine::GraphicsDevice& device) {
    // Read once into a local, so that the test and the dereference see the same pointer even if a
    // load completes in between.
    const NativeTexturePointer native = _native;
    return native ? *native : Texture::OnDevice(device);
}

namespace TextureManager {

namespace {

constexpr int PLACEHOLDER_SIZE = 4;

/// The native loader, and the textures that wait for it.
class ExternalLoading {
public:
    // An initialised loader gets its Deinit here too, before it is let go.
    ~ExternalLoading() { Replace(nullptr); }

    void Replace(std::shared_ptr<ITextureLoader> loader) {
        // Deinit is called only on a loader that had its Init. The flag is cleared in the same
        // step, so the new loader gets its own Init when it is first asked for.
        if (std::exchange(_isInitialized, false)) {
            _loader->Deinit();
        }
        _loader = std::move(loader);
    }

    /// Null when none is registered.
    ITextureLoader* Loader() {
        // The exchange gives false the first time, which runs Init, and true from then on. With no
        // loader it is not reached, so the flag stays false.
        if (_loader && !std::exchange(_isInitialized, true)) {
            _loader->Init({this, &ExternalLoading::OnTextureLoad}, {this, &ExternalLoading::OnTextureFail});
        }
        return _loader.get();
    }

    // Needs a loader, so call it only after Loader() has returned one. Null means that the load
    // did not start.
    std::shared_ptr<Texture> Start(const std::string& imagePath, bool doMipMaps, const TextureInfo& info) {
        // Held from before the start, so that no other thread completes a load that is not yet listed.
        const std::lock_guard lock(_mutex);
        const NativeTexturePointer id = _loader->LoadTextureAsync(imagePath, doMipMaps);
        if (!id) {
            return nullptr;
        }
        // Until the load completes, the id itself serves as the native pointer.
        const auto texture = std::make_shared<ExternalTexture>(info.width, info.height, id);
        _loadingTextures[id] = texture;
        return texture;
    }

    void Release(ExternalTexture& texture) {
        const std::lock_guard lock(_mutex);
        // Read before it is cleared, as it is needed twice below. While a load is under way it is
        // the list's key, so erasing it makes a late completion be ignored. A second release finds
        // null and does not reach the loader.
        const NativeTexturePointer native = texture.Native();
        texture.SetNative(nullptr);
        _loadingTextures.erase(native);
        if (native && _isInitialized) {
            _loader->ReleaseTexture(native);
        }
    }

private:
    void OnTextureLoad(NativeTexturePointer textureID, NativeTexturePointer newTexturePointer) {
        const std::lock_guard lock(_mutex);
        // An id that is not listed belongs to a load that was released or has failed.
        if (!newTexturePointer || !_loadingTextures.contains(textureID)) {
            return;
        }
        // The entry leaves the list even if its texture is gone; the lock then gives null and
        // nothing is set.
        if (const auto texture = _loadingTextures.extract(textureID).mapped().lock()) {
            texture->SetNative(newTexturePointer);
        }
    }

    void OnTextureFail(NativeTexturePointer textureID, NativeTexturePointer) {
        const std::lock_guard lock(_mutex);
        _loadingTextures.erase(textureID);
    }

    std::shared_ptr<ITextureLoader> _loader;
    bool _isInitialized = false;
    // Recursive because the loader is called with the lock held, and a callback made on the same
    // thread locks it again.
    std::recursive_mutex _mutex;
    // Weak, so that a load under way does not keep alive a texture that nobody else holds.
    std::map<NativeTexturePointer, std::weak_ptr<ExternalTexture>> _loadingTextures;
};

Base::Static<ExternalLoading> external;

std::shared_ptr<Texture> Placeholder(int width = PLACEHOLDER_SIZE, int height = PLACEHOLDER_SIZE) {
    return std::make_shared<Texture>(
        Engine::Picture(width, height, Engine::Color32::From(Engine::Color::Black())));
}

void Decode(const std::shared_ptr<Engine::WebRequest>& request, const std::shared_ptr<Texture>& texture) {
    // The request is null when the load failed, and the texture is null when its last owner let go
    // during the wait. The placeholder is left as it was in the first case.
    if (request && texture) {
        texture->LoadPicture(request->Data());
    }
}

}  // namespace

void RegisterLoader(std::shared_ptr<ITextureLoader> newLoader) {
    // Null is ignored, so a registered loader can be replaced but not removed this way.
    if (newLoader) {
        external->Replace(std::move(newLoader));
    }
}

// Never returns null: a missing image or a failed native load gives the small black placeholder.
// The mipmap choice reaches only a native loader.
std::shared_ptr<Texture> LoadTexture(const std::string& imagePath, bool doMipMaps) {
    if (ITextureLoader* loader = external->Loader()) {
        const TextureInfo info = loader->GetInfo(imagePath);
        const NativeTexturePointer native = info.exist ? loader->LoadTexture(imagePath, doMipMaps) : nullptr;
        return native ? std::make_shared<ExternalTexture>(info.width, info.height, native) : Placeholder();
    }
    const auto texture = Placeholder();
    Decode(AssetStreaming(imagePath).GetWWW(), texture);
    return texture;
}

std::shared_ptr<Texture> LoadTextureAsync(const std::string& imagePath, bool doMipMaps, int preloadWidth,
                                          int preloadHeight) {
    // The preload size is used only without a loader; with one, the size comes from its info, or
    // is the default for a placeholder.
    if (ITextureLoader* loader = external->Loader()) {
        const TextureInfo info = loader->GetInfo(imagePath);
        const auto texture = info.exist ? external->Start(imagePath, doMipMaps, info) : nullptr;
        return texture ? texture : Placeholder();
    }
    const auto texture = Placeholder(preloadWidth, preloadHeight);
    const auto file = std::make_shared<AssetStreaming>(imagePath);
    // The callback holds the file, because a load is dropped together with its asset and nothing
    // else keeps this one alive after the return. The texture is held weakly, so an abandoned one
    // is simply not decoded.
    file->GetWWWAsync([file, waiting = std::weak_ptr(texture)](std::shared_ptr<Engine::WebRequest> request) {
        Decode(request, waiting.lock());
    });
    return texture;
}

void UnloadTexture(const std::shared_ptr<Texture>& texture) {
    // Null and ordinary textures fail the cast and are left alone. A released texture object
    // remains, and OnDevice then falls back to the base class.
    if (auto* native = dynamic_cast<ExternalTexture*>(texture.get())) {
        external->Release(*native);
    }
}

// Reads the file directly, past any loader, and unlike the loads above returns null on failure.
std::shared_ptr<Texture> LoadTextureEditor(const std::string& imagePath) {
    if (!Base::Files::Exists(imagePath)) {
        CustomDebug::LogError("File <" + imagePath + "> does not exist");
        CustomDebug::LogError("Image bytes is null");
        return nullptr;
    }
    const auto texture = Placeholder();
    if (!texture->LoadPicture(Base::Files::ReadBytes(imagePath))) {
        CustomDebug::LogError("Can't load image");
        return nullptr;
    }
    return texture;
}

}  // namespace TextureManager

namespace ZmTextureManager {

namespace {

// One pair for the whole program: the Init of a second loader object replaces the callbacks of the
// first.
Base::Static<ITextureLoader::Completion> callbackTextureLoad;
Base::Static<ITextureLoader::Completion> callbackTextureFail;

}  // namespace

void ZmTextureLoader::OnTextureLoad(NativeTexturePointer textureID, NativeTexturePointer newTexturePointer) {
    (*callbackTextureLoad)(textureID, newTexturePointer);
}

void ZmTextureLoader::OnTextureFail(NativeTexturePointer textureID, NativeTexturePointer newTexturePointer) {
    (*callbackTextureFail)(textureID, newTexturePointer);
}

// Has to run before a load can report back, as the two functions above call whatever was stored
// here last.
void ZmTextureLoader::Init(Completion callbackLoad, Completion callbackFail) {
    *callbackTextureLoad = std::move(callbackLoad);
    *callbackTextureFail = std::move(callbackFail);
}

}  // namespace ZmTextureManager

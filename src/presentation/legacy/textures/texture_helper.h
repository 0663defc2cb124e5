#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "services/singleton_behaviour.h"

namespace Engine {
class Texture;
class WebRequest;
}  // namespace Engine

class vqSpriteFromTexture;

namespace Modules::Legacy::TextureManagement {

/// What a caller asks for. The engine itself keeps every texture as 32-bit RGBA, without mipmaps.
enum class TextureFormat { Alpha8, RGB24, RGBA32, ARGB32, RGB565 };

using TexturePointer = std::shared_ptr<Engine::Texture>;
/// Gets null when the load failed.
using TextureCallback = Base::Callback<void(const TexturePointer&)>;

/// Puts the picture that a finished request brought into the texture. Returns what went wrong, if anything.
std::string ReadPicture(const Engine::WebRequest& request, Engine::Texture& texture);

/// Reads pictures from "file://" addresses, and hears from the native loader where there is one.
class TextureHelper : public SingletonBehaviour<TextureHelper> {
public:
    /// The native loader's codes.
    enum class Format { Format_RGBA32 = 0, Format_RGB16 = 8, Format_A8 = 16 };

    struct AsyncRequest {
        TextureCallback callback;
        bool doMipMaps = false;
        TextureFormat textureFormat = TextureFormat::RGBA32;
        std::string path;
    };

    struct LoadResult {
        static void Describe(Base::TypeBuilder<LoadResult>& type);

        /// 0 for none.
        std::int64_t texturePtr = 0;
        int width = 0;
        int height = 0;
    };

    struct AsyncResult : LoadResult {
        static void Describe(Base::TypeBuilder<AsyncResult>& type);

        std::string loadKey;
    };

    /// Made on a hidden object when there is none.
    static Engine::Ref<TextureHelper> Instance();
    static Format TextureFormatToInternal(TextureFormat format);

    /// Null, with a line in the log, for a file that cannot be read. The 32-bit formats come premultiplied.
    TexturePointer LoadImageToTexture(const std::string& imagePath, bool doMipMaps, TextureFormat curFormat);
    /// Without a native loader it answers inside the call, and the key that it returns is empty.
    std::string LoadImageToTextureAsync(const std::string& imagePath, const TextureCallback& callback,
                                        bool doMipMaps, TextureFormat curFormat);
    void CancelLoadAsync(const std::string& loadKey) { requests.erase(loadKey); }

    /// A texture is freed with its last owner, so this has nothing to do.
    void UnloadTexture(const TexturePointer&) {}
    void UnloadTexture(const Engine::Ref<vqSpriteFromTexture>& spriteFromTexture);

    /// Takes an `AsyncResult` as JSON. The handle is not turned into a texture, so the callback gets none.
    void Native_AsyncLoadCallback(const std::string& json);
    bool HandleMessage(const std::string& method, const std::string& text) override;

    /// What the native loader is working on, by load key.
    std::map<std::string, AsyncRequest> requests;
};

}  // namespace Modules::Legacy::TextureManagement

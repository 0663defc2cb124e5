/*
 * Turns picture addresses into engine textures through a blocking request, and passes what a
 * native loader reports to the callbacks waiting in `requests`. Both load methods share one path:
 * the request is waited for, `ReadPicture` decodes it, and the 32-bit formats are premultiplied.
 * Native results arrive as text in `HandleMessage`, are parsed into an `AsyncResult` and are
 * matched to their request by load key.
 */
#include "presentation/legacy/textures/texture_helper.h"

#include "engine/scene/describe.h"
#include "presentation/toolkit/vq_components.h"
#include "services/assets/local_request.h"
#include "services/assets/texture_manager.h"
#include "services/custom_debug.h"
#include "services/json/plain_json.h"

namespace Modules::Legacy::TextureManagement {

// These names are the JSON keys that `Native_AsyncLoadCallback` reads, so renaming one breaks the
// match with the messages.
void TextureHelper::LoadResult::Describe(Base::TypeBuilder<LoadResult>& type) {
    type.Field("texturePtr", &LoadResult::texturePtr)
        .Field("width", &LoadResult::width)
        .Field("height", &LoadResult::height);
}

void TextureHelper::AsyncResult::Describe(Base::TypeBuilder<AsyncResult>& type) {
    type.Extends<LoadResult>().Field("loadKey", &AsyncResult::loadKey);
}

Engine::Ref<TextureHelper> TextureHelper::Instance() {
    if (const auto existing = InstanceIfExist()) {
        return existing;
    }
    const auto object = Engine::SceneObject::Create("TextureHelper");
    object->SetHidden(true);
    object->MakePersistent();
    return object->AddComponent<TextureHelper>();
}

// RGB24 has no code of its own and falls to the default with both 32-bit formats, so it gives code
// 0, while RGB565 gives 8.
TextureHelper::Format TextureHelper::TextureFormatToInternal(TextureFormat format) {
    switch (format) {
        case TextureFormat::Alpha8:
            return Format::Format_A8;
        case TextureFormat::RGB565:
            return Format::Format_RGB16;
        default:
            return Format::Format_RGBA32;
    }
}

TexturePointer TextureHelper::LoadImageToTexture(const std::string& imagePath, bool,
                                                 TextureFormat curFormat) {
    const auto request = General::RequestAndWait(imagePath);
    const auto texture = std::make_shared<Engine::Texture>();
    if (const std::string error = ReadPicture(*request, *texture); !error.empty()) {
        CustomDebug::LogError("File <" + imagePath + "> load error :: " + error);
        return nullptr;
    }
    // Only formats that carry colour and alpha together are premultiplied; the others keep their
    // colours as decoded.
    if (curFormat == TextureFormat::RGBA32 || curFormat == TextureFormat::ARGB32) {
        texture->PremultiplyAlpha();
    }
    return texture;
}

std::string TextureHelper::LoadImageToTextureAsync(const std::string& imagePath,
                                                   const TextureCallback& callback, bool doMipMaps,
                                                   TextureFormat curFormat) {
    // The callback runs before the caller has the returned key, so whatever it relies on must be
    // set up before this call.
    callback(LoadImageToTexture(imagePath, doMipMaps, curFormat));
    return {};
}

void TextureHelper::UnloadTexture(const Engine::Ref<vqSpriteFromTexture>& spriteFromTexture) {
    if (!spriteFromTexture) {
        return;
    }
    spriteFromTexture->Clear();
    // The field is emptied before the texture is handed on, so a second call finds nothing left to
    // unload.
    if (const TexturePointer texture = std::exchange(spriteFromTexture->texture, nullptr)) {
        TextureManager::UnloadTexture(texture);
    }
}

void TextureHelper::Native_AsyncLoadCallback(const std::string& json) {
    const auto result = PlainJson::Json::Deserialize<AsyncResult>(json);
    // A cancelled load is no longer in `requests`, so a late message for it calls nobody.
    if (result && result->texturePtr != 0 && requests.contains(result->loadKey)) {
        requests.at(result->loadKey).callback(nullptr);
    }
}

bool TextureHelper::HandleMessage(const std::string& method, const std::string& text) {
    if (method != "Native_AsyncLoadCallback") {
        return false;
    }
    Native_AsyncLoadCallback(text);
    return true;
}

// A request error is returned before any decoding, so the texture is left untouched in that case.
std::string ReadPicture(const Engine::WebRequest& request, Engine::Texture& texture) {
    if (!request.Error().empty()) {
        return request.Error();
    }
    return texture.LoadPicture(request.Data()) ? "" : "not a PNG or JPEG picture";
}

}  // namespace Modules::Legacy::TextureManagement

/*
 * Keeps one provider per path, each of which loads, holds and releases a single texture. The free
 * functions find or make the provider and pass the request on. In an asynchronous load, LoadAsync
 * queues the callback and BeginLoad starts the work of the particular source, which ends in
 * Complete or Fail; both call the waiting callbacks through Answer. Unloading empties a provider
 * but leaves it in the map, ready to load again.
 */
#include "presentation/legacy/textures/texture_cache.h"

#include <algorithm>

#include "engine/assets/resources.h"
#include "engine/render/texture.h"
#include "presentation/toolkit/vq_system.h"
#include "services/assets/async_operation_extension.h"
#include "services/custom_debug.h"

namespace Modules::Legacy::TextureManagement::TextureCache {

namespace {

Base::Static<std::map<std::string, std::shared_ptr<TextureProvider>>> providers;

std::shared_ptr<TextureProvider> MakeProvider(const std::string& path, TextureDataSource source) {
    switch (source) {
        case TextureDataSource::WWW:
            return std::make_shared<TextureProviderWWW>(path);
        case TextureDataSource::Resources:
            return std::make_shared<TextureProviderResources>(path);
        case TextureDataSource::StreamingAssets:
            return std::make_shared<TextureProviderStream>(path);
    }
    // Reached only by a value outside the cases above; callers have to cope with null.
    return nullptr;
}

}  // namespace

void TextureProvider::LoadAsync(const std::string& path, TextureFormat format, bool mipmaps,
                                const TextureCallback& callback) {
    if (IsLoaded()) {
        callback(TexturePointer(_texture));
        return;
    }
    _callbacks.AddCallback(_url, callback);
    // Only the request that finds the provider unloaded starts a load. Later ones just wait for
    // it, so their path, format and mipmaps have no effect. The state changes before BeginLoad
    // because a load may finish inside that call, and Complete accepts a texture only while one is
    // in progress.
    if (std::exchange(_state, TextureState::Loading) == TextureState::NotLoaded) {
        BeginLoad(path, format, mipmaps);
    }
}

// Stops a running load first, so that its result is not kept after the unload. The field is
// emptied before the texture is released, and the next request starts from NotLoaded.
void TextureProvider::UnloadTexture() {
    StopLoading();
    if (const TexturePointer texture = std::exchange(_texture, nullptr)) {
        Release(texture);
    }
    _state = TextureState::NotLoaded;
}

void TextureProvider::StopLoading() {
    if (InProgress()) {
        CancelLoad();
        // The waiting callbacks are dropped without being called.
        _callbacks.RemoveAll(_url);
        _state = TextureState::NotLoaded;
    }
}

const TexturePointer& TextureProvider::Keep(TexturePointer texture) {
    _state = TextureState::Loaded;
    return _texture = std::move(texture);
}

// A texture that arrives when no load is in progress, such as after a cancel, has no one waiting
// and is released at once. The comparison with the held texture prevents releasing one that is
// still in use.
void TextureProvider::Complete(const TexturePointer& texture) {
    if (InProgress()) {
        Keep(texture);
        Answer();
    } else if (texture && texture != _texture) {
        Release(texture);
    }
}

void TextureProvider::Fail() {
    // Set before the callbacks run, so one that asks again starts a new load.
    _state = TextureState::NotLoaded;
    Answer();
}

void TextureProvider::Answer() {
    // Taken out first, so that a callback which asks again waits for its own load.
    std::exchange(_callbacks, {}).Call(_url, TexturePointer(_texture));
}

TexturePointer TextureProviderResources::Load(const std::string& path, TextureFormat, bool) {
    // An asynchronous load still running is given up, along with its callbacks, in favour of the
    // immediate one.
    StopLoading();
    return IsLoaded() ? Texture() : Keep(Engine::Resources::Load<Engine::Texture>(path));
}

void TextureProviderResources::BeginLoad(const std::string& path, TextureFormat, bool) {
    const auto request = std::make_shared<ResourceRequest>(path);
    // The captured pointer keeps the request alive until its result is read.
    const auto complete = [this, request] {
        // An asset that is not a texture turns into null here, and the callbacks then receive
        // null.
        Complete(std::dynamic_pointer_cast<Engine::Texture>(request->Result().asset));
    };
    _loading = AsyncOperationExtension::StartRoutine(request, {this, complete});
}

void TextureProviderResources::CancelLoad() {
    AsyncOperationExtension::StopRoutine(_loading);
}

void TextureProviderResources::Release(const TexturePointer& texture) {
    Engine::Resources::Unload(*texture);
}

TexturePointer TextureProviderStream::Load(const std::string& path, TextureFormat format, bool mipmaps) {
    StopLoading();
    return Texture() ? Texture() : Keep(TextureHelper::Instance()->LoadImageToTexture(path, mipmaps, format));
}

void TextureProviderStream::BeginLoad(const std::string& path, TextureFormat format, bool mipmaps) {
    _loadingKey = TextureHelper::Instance()->LoadImageToTextureAsync(
        path, {this, &TextureProviderStream::Complete}, mipmaps, format);
}

void TextureProviderStream::CancelLoad() {
    if (!_loadingKey.empty()) {
        // The key is emptied as it is handed over, so a second cancel does not pass the same one
        // again.
        TextureHelper::Instance()->CancelLoadAsync(std::exchange(_loadingKey, {}));
    }
}

void TextureProviderStream::Release(const TexturePointer& texture) {
    TextureHelper::Instance()->UnloadTexture(texture);
}

// A download cannot be finished on the spot, so this returns only what an earlier LoadAsync has
// brought in and logs an error otherwise.
TexturePointer TextureProviderWWW::Load(const std::string&, TextureFormat, bool) {
    if (!IsLoaded()) {
        CustomDebug::LogError("TextureProviderWWW.Load : cant load instatly from WWW");
    }
    return Texture();
}

void TextureProviderWWW::BeginLoad(const std::string& path, TextureFormat, bool) {
    const auto request = Engine::WebRequest::Get(path);
    const auto routine =
        AsyncOperationExtension::StartRoutine(request, {this, [this, request] { FinishDownload(*request); }});
    // One that has ended already must not displace a download that its callback began.
    if (routine.IsRunning()) {
        _loading = routine;
    }
}

void TextureProviderWWW::CancelLoad() {
    AsyncOperationExtension::StopRoutine(_loading);
}

void TextureProviderWWW::FinishDownload(const Engine::WebRequest& request) {
    const auto texture = std::make_shared<Engine::Texture>();
    // An empty error means that the picture was read into the texture. On failure the callbacks
    // are still called, through Fail, so callers are not left waiting.
    if (const std::string error = ReadPicture(request, *texture); !error.empty()) {
        CustomDebug::LogError("Can't download texture by url : " + request.url + "\n" + error);
        Fail();
        return;
    }
    Complete(texture);
}

std::shared_ptr<TextureProvider> GetProviderForPath(const std::string& path, TextureDataSource source) {
    // The path alone is the key, so the source counts only on the first request: a path first
    // asked for from Resources keeps that provider even if WWW is named later.
    if (providers->contains(path)) {
        return providers->at(path);
    }
    const auto provider = MakeProvider(path, source);
    if (provider) {
        providers->emplace(path, provider);
    }
    return provider;
}

TexturePointer LoadTexture(const std::string& path, TextureDataSource source, TextureFormat format,
                           bool mipmaps) {
    const auto provider = GetProviderForPath(path, source);
    return provider ? provider->Load(path, format, mipmaps) : nullptr;
}

void LoadTextureAsync(const std::string& path, TextureDataSource source, TextureFormat format, bool mipmaps,
                      const TextureCallback& action) {
    // Without a provider the action is not called at all.
    if (const auto provider = GetProviderForPath(path, source)) {
        provider->LoadAsync(path, format, mipmaps, action);
    }
}

void UnloadTexture(const std::string& path) {
    if (providers->contains(path)) {
        providers->at(path)->UnloadTexture();
    }
}

void UnloadTexture(const TexturePointer& texture) {
    const auto holder = std::ranges::find_if(
        *providers, [&](const auto& entry) { return entry.second->Texture() == texture; });
    // The null check is needed because a null argument would match the first provider that holds
    // no texture and stop its load.
    if (texture && holder != providers->end()) {
        holder->second->UnloadTexture();
    }
}

bool HasIncompleteDownloads() {
    // Covers loads from every source, not just those from the web.
    return std::ranges::any_of(*providers, [](const auto& entry) { return entry.second->InProgress(); });
}

std::string PlatformPath(const std::string& path) {
    // On platform "4x", "atlas2x" becomes "atlas4x", and the second replacement then leaves it
    // unchanged. The match is on plain text, so a "2x" that belongs to a file's name counts too.
    const std::string& platform = vqSystem::CurrentPlatform();
    return Base::Replace(Base::Replace(path, "2x", platform), "4x", platform);
}

}  // namespace Modules::Legacy::TextureManagement::TextureCache

#pragma once

#include "presentation/legacy/textures/texture_helper.h"
#include "services/utilities/callback_cache.h"

/// Single textures by path. Each path keeps one provider for the run, of the source it was first asked from.
namespace Modules::Legacy::TextureManagement::TextureCache {

enum class TextureDataSource { WWW = 1, Resources = 2, StreamingAssets = 3 };
enum class TextureState { NotLoaded = 0, Loading = 1, Loaded = 2 };

/// Loads, keeps and unloads the texture of one path.
class TextureProvider : public Base::Tracked {
public:
    explicit TextureProvider(std::string url) : _url(std::move(url)) {}
    virtual ~TextureProvider() = default;

    /// Null after a load that found nothing, too.
    const TexturePointer& Texture() const { return _texture; }
    bool IsLoaded() const { return _state == TextureState::Loaded; }
    bool InProgress() const { return _state == TextureState::Loading; }

    /// Takes over from a load under way, whose callbacks are dropped.
    virtual TexturePointer Load(const std::string& path, TextureFormat format, bool mipmaps) = 0;
    /// Answers at once when it is loaded, and joins a load under way.
    void LoadAsync(const std::string& path, TextureFormat format, bool mipmaps,
                   const TextureCallback& callback);
    void UnloadTexture();
    /// Nobody who waits is called.
    void StopLoading();

protected:
    virtual void BeginLoad(const std::string& path, TextureFormat format, bool mipmaps) = 0;
    virtual void CancelLoad() = 0;
    virtual void Release(const TexturePointer&) {}

    const TexturePointer& Keep(TexturePointer texture);
    /// These two end what `BeginLoad` began, and answer those who wait. After a failure it can be tried
    /// again.
    void Complete(const TexturePointer& texture);
    void Fail();

private:
    void Answer();

    std::string _url;
    TexturePointer _texture;
    TextureState _state = TextureState::NotLoaded;
    CallbackCache<TexturePointer> _callbacks;
};

class TextureProviderResources : public TextureProvider {
public:
    using TextureProvider::TextureProvider;

    TexturePointer Load(const std::string& path, TextureFormat format, bool mipmaps) override;

private:
    void BeginLoad(const std::string& path, TextureFormat format, bool mipmaps) override;
    void CancelLoad() override;
    void Release(const TexturePointer& texture) override;

    Engine::RoutineHandle _loading;
};

/// Reads a file through the `TextureHelper`.
class TextureProviderStream : public TextureProvider {
public:
    using TextureProvider::TextureProvider;

    TexturePointer Load(const std::string& path, TextureFormat format, bool mipmaps) override;

private:
    void BeginLoad(const std::string& path, TextureFormat format, bool mipmaps) override;
    void CancelLoad() override;
    void Release(const TexturePointer& texture) override;

    std::string _loadingKey;
};

class TextureProviderWWW : public TextureProvider {
public:
    using TextureProvider::TextureProvider;

    /// Only gives what has been downloaded before.
    TexturePointer Load(const std::string& path, TextureFormat format, bool mipmaps) override;

private:
    void BeginLoad(const std::string& path, TextureFormat format, bool mipmaps) override;
    void CancelLoad() override;
    void FinishDownload(const Engine::WebRequest& request);

    Engine::RoutineHandle _loading;
};

/// Null for a source that does not exist; the two loads then do nothing.
std::shared_ptr<TextureProvider> GetProviderForPath(const std::string& path, TextureDataSource source);
TexturePointer LoadTexture(const std::string& path, TextureDataSource source, TextureFormat format,
                           bool mipmaps);
void LoadTextureAsync(const std::string& path, TextureDataSource source, TextureFormat format, bool mipmaps,
                      const TextureCallback& action);

void UnloadTexture(const std::string& path);
/// Tells only the first provider that holds it.
void UnloadTexture(const TexturePointer& texture);

bool HasIncompleteDownloads();
/// Puts the current platform's name in place of every "2x" and "4x".
std::string PlatformPath(const std::string& path);

}  // namespace Modules::Legacy::TextureManagement::TextureCache

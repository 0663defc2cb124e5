#pragma once

#include <memory>
#include <optional>
#include <string>

#include "framework/disposable.h"
#include "services/assets/async_operation_extension.h"

/// From an asset's GUID to its path in the project, by the streaming file "guids": one JSON object of texts.
namespace GUIDMapper {

/// Reads the file, once a run. A missing one is logged and counts as empty.
void RuntimeInitialize();
/// Empty for an unknown GUID.
std::string GUIDToAssetPath(const std::string& guid);

}  // namespace GUIDMapper

/// Something that can be loaded and unloaded. A load under way is dropped with it.
class Asset : public Modules::Quorin::IDisposable, public Base::Tracked {
public:
    void Dispose() override { Unload(); }

    virtual bool IsLoaded() const = 0;
    virtual void Load() = 0;
    /// Never calls back when it is loaded already, or there is nothing to load.
    virtual void LoadAsync(Base::Action callback) = 0;
    virtual void Unload() = 0;
    virtual Asset& Copy() { return *this; }
};

/// A file of the streaming folder, read as a web request.
class AssetStreaming : public Asset {
public:
    using RequestCallback = Base::Callback<void(std::shared_ptr<Engine::WebRequest>)>;

    static constexpr std::string_view STREAMING_ASSETS_FOLDER = "StreamingAssets/";

    /// From a path in the project, one relative to the streaming folder, or an absolute one.
    explicit AssetStreaming(std::string path = {}) : _fullPath(std::move(path)) {}

    virtual const std::string& FullPath() const { return _fullPath; }
    /// Without folder and extension; empty for a file that has no extension.
    std::string Name() const;
    virtual std::string StreamingAssetPath() const;
    /// The address to request.
    std::string CachedWWWStreamingAssetPath() const;

    /// True from the start of a request, unless it has failed.
    bool IsLoaded() const override { return _loadedWWW != nullptr; }
    void Load() override;
    void LoadAsync(Base::Action callback) override;
    void Unload() override { _loadedWWW.reset(); }

    /// These load if need be, and give null when that fails.
    std::shared_ptr<Engine::WebRequest> GetWWW();
    void GetWWWAsync(RequestCallback callback);

protected:
    virtual bool CanLoad() const { return !StreamingAssetPath().empty(); }
    /// Calls back at once if no load is needed or possible.
    void WhenLoaded(Base::Action callback);

private:
    void DropFailedRequest();

    std::string _fullPath;
    std::shared_ptr<Engine::WebRequest> _loadedWWW;
};

/// A reference to an asset that survives renaming. Its path in the project says how it is loaded: as a
/// resource below "Resources/", or else as a file below "StreamingAssets/".
class AssetLink : public AssetStreaming {
public:
    using ResourceCallback = Base::Callback<void(const LoadedResource&)>;

    static constexpr std::string_view RESOURCE_FOLDER = "Resources/";

    static void Describe(Base::TypeBuilder<AssetLink>& type);

    AssetLink() = default;
    explicit AssetLink(std::string path) : _path(std::move(path)) {}
    explicit AssetLink(const Engine::Asset& asset) { AssetLink::SetAsset(asset); }

    /// For editors to override: at run time an asset does not know its GUID.
    virtual void SetAsset(const Engine::Asset&) {}

    const std::string& FullPath() const override;
    bool IsAssetExists() const { return !FullPath().empty(); }
    /// Each is empty when the asset is not of that kind.
    std::string ResourcePath() const;
    std::string StreamingAssetPath() const override;
    bool IsResource() const { return !ResourcePath().empty(); }
    bool IsStreamingAsset() const { return !StreamingAssetPath().empty(); }

    bool IsLoaded() const override { return _loadedAsset || AssetStreaming::IsLoaded(); }
    void Load() override;
    void LoadAsync(Base::Action callback) override;
    void Unload() override;

    /// These load if need be, and give nothing when that fails or the link is to a streaming file.
    LoadedResource GetAsset();
    void GetAssetAsync(ResourceCallback callback);
    LoadedResource GetInstance() { return GetAsset().Instantiate(); }
    void GetInstanceAsync(ResourceCallback callback);

protected:
    bool CanLoad() const override { return IsResource() || IsStreamingAsset(); }

private:
    std::string _assetGUID;
    mutable std::optional<std::string> _path;
    LoadedResource _loadedAsset;
};

/*
 * Turns a GUID or a path into a loaded asset. A link looks its path up in a table read on first
 * use, and the folder in that path decides the route: a resource load, or a web request to the
 * streaming folder. The synchronous calls load and then return what is held; the asynchronous ones
 * go through WhenLoaded, which either answers at once or starts a load. A failed request is
 * dropped, so that the asset counts as not loaded and can be tried again.
 */
#include "services/assets/asset_link.h"

#include <map>

#include "base/files.h"
#include "base/type_builder.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "services/assets/local_request.h"
#include "services/custom_debug.h"
#include "services/json/plain_json.h"
#include "services/utilities/path_utils.h"

namespace {

using GuidMap = std::map<std::string, std::string>;

// Without a value until the first read. A failed read stores an empty table, which still counts as
// read, so a missing file is not looked for again on each lookup.
Base::Static<std::optional<GuidMap>> guidMap;

// A path with the file prefix is requested first. A request that comes back with an error ends the
// search, while one that throws falls through to the plain read.
std::optional<std::string> ReadTable(const std::string& path) {
    if (Base::Contains(path, PathUtils::WWW_FILE_PREFIX)) {
        try {
            const auto request = Modules::General::RequestAndWait(path);
            return request->Error().empty() ? std::optional(request->Text()) : std::nullopt;
        } catch (const std::exception&) {
            // The plain read below may still find it.
        }
    }
    return Base::Files::Exists(path) ? std::optional(Base::TextOf(Base::Files::ReadBytes(path)))
                                     : std::nullopt;
}

GuidMap Parse() {
    const double start = Engine::Time::RealTimeNow();
    const std::string path = PathUtils::GetStreamingAssetsFile("guids");
    const std::optional<std::string> text = ReadTable(path);
    if (!text) {
        CustomDebug::LogError("GUIDMapper.Error can't find file : " + path);
        return {};
    }
    // Text that does not parse gives an empty table, and so does a missing file, but only the
    // latter is logged as an error here.
    const GuidMap table = PlainJson::Json::Deserialize<GuidMap>(*text).value_or(GuidMap());
    const double milliseconds = (Engine::Time::RealTimeNow() - start) * 1000;
    CustomDebug::LogFormat("GUIDMapper.Parse by : {0:F10} milliseconds for {1}", milliseconds, table.size());
    return table;
}

/// What follows the first occurrence of the folder.
std::optional<std::string> PathBelow(std::string_view folder, const std::string& path) {
    // For "Assets/Resources/ui/icon.png" and "Resources/" the match is at 7 and the folder has 10
    // characters, so the result starts at 17: "ui/icon.png".
    const std::size_t position = path.find(folder);
    return position == std::string::npos ? std::nullopt
                                         : std::optional(path.substr(position + folder.size()));
}

}  // namespace

void GUIDMapper::RuntimeInitialize() {
    if (!*guidMap) {
        *guidMap = Parse();
    }
}

std::string GUIDMapper::GUIDToAssetPath(const std::string& guid) {
    RuntimeInitialize();
    const GuidMap& table = **guidMap;
    // Tested first because at() throws on a missing key, and an unknown GUID is an ordinary case
    // here.
    if (!table.contains(guid)) {
        CustomDebug::Log("GUIDMapper.Log can't find path for Guid : " + guid);
        return {};
    }
    return table.at(guid);
}

std::string AssetStreaming::Name() const {
    const std::string path = PathUtils::RemovePathExtension(FullPath());
    // Without a slash rfind gives npos, and npos + 1 wraps round to 0, so the whole text is kept.
    // "ui/icon" gives "icon", and "icon" stays "icon".
    return path.substr(path.rfind('/') + 1);
}

std::string AssetStreaming::StreamingAssetPath() const {
    // A path without the folder is taken as it stands, so "a.png" and
    // "Assets/StreamingAssets/a.png" lead to the same file.
    const std::string name = PathBelow(STREAMING_ASSETS_FOLDER, FullPath()).value_or(FullPath());
    return FullPath().empty() ? std::string() : PathUtils::GetStreamingAssetsFile(name);
}

std::string AssetStreaming::CachedWWWStreamingAssetPath() const {
    const std::string path = StreamingAssetPath();
    return path.empty() ? path : PathUtils::AppendWwwJarPrefix(PathUtils::AppendWwwFilePrefix(path));
}

void AssetStreaming::Load() {
    if (!IsLoaded() && CanLoad()) {
        _loadedWWW = Modules::General::RequestAndWait(CachedWWWStreamingAssetPath());
        DropFailedRequest();
    }
}

void AssetStreaming::LoadAsync(Base::Action callback) {
    if (IsLoaded() || !CanLoad()) {
        return;
    }
    // Stored before the wait begins: the first check is made inside StartRoutine, so finish may
    // run before this function returns, and it reads this field.
    _loadedWWW = Engine::WebRequest::Get(CachedWWWStreamingAssetPath());
    const auto finish = [this, callback] {
        DropFailedRequest();
        callback();
    };
    AsyncOperationExtension::StartRoutine(_loadedWWW, {this, finish});
}

std::shared_ptr<Engine::WebRequest> AssetStreaming::GetWWW() {
    Load();
    return _loadedWWW;
}

void AssetStreaming::GetWWWAsync(RequestCallback callback) {
    WhenLoaded([this, callback] { callback(_loadedWWW); });
}

void AssetStreaming::WhenLoaded(Base::Action callback) {
    if (IsLoaded() || !CanLoad()) {
        callback();
    } else {
        LoadAsync(std::move(callback));
    }
}

void AssetStreaming::DropFailedRequest() {
    // The request may be null by now, as an Unload during the wait clears it. Resetting a failed
    // one makes IsLoaded false again.
    if (_loadedWWW && !_loadedWWW->Error().empty()) {
        CustomDebug::LogError("AssetLink Error WWW :: " + _loadedWWW->Error());
        _loadedWWW.reset();
    }
}

// Only the GUID is described. The path is derived from it and never listed as a field.
void AssetLink::Describe(Base::TypeBuilder<AssetLink>& type) {
    type.Field("assetGUID", &AssetLink::_assetGUID);
}

const std::string& AssetLink::FullPath() const {
    // Looked up once and kept, even when the result is empty, so an unknown GUID is logged once
    // per link. A link built from a path never consults the table.
    if (!_path) {
        _path = GUIDMapper::GUIDToAssetPath(_assetGUID);
    }
    return *_path;
}

std::string AssetLink::ResourcePath() const {
    return PathUtils::RemovePathExtension(PathBelow(RESOURCE_FOLDER, FullPath()).value_or(""));
}

std::string AssetLink::StreamingAssetPath() const {
    // Stricter than the base, which accepts relative paths: a project path outside the folder
    // gives an empty text, and CanLoad then refuses it.
    return Base::Contains(FullPath(), STREAMING_ASSETS_FOLDER) ? AssetStreaming::StreamingAssetPath() : "";
}

void AssetLink::Load() {
    // The resource test comes first, so a path that contains both folders loads as a resource.
    if (!IsResource()) {
        AssetStreaming::Load();
    } else if (!IsLoaded()) {
        _loadedAsset = LoadedResource::Load(ResourcePath());
    }
}

void AssetLink::LoadAsync(Base::Action callback) {
    if (!IsResource()) {
        AssetStreaming::LoadAsync(std::move(callback));
    } else if (!IsLoaded()) {
        const auto request = std::make_shared<ResourceRequest>(ResourcePath());
        // Holds the request, since its result is read only after the wait. The callback also runs
        // when nothing was found, with _loadedAsset left empty.
        const auto finish = [this, request, callback] {
            _loadedAsset = request->Result();
            callback();
        };
        AsyncOperationExtension::StartRoutine(request, {this, finish});
    }
}

void AssetLink::Unload() {
    // Only an asset is handed back to the engine; for a template just the reference is dropped.
    // The base call then clears a web request, so this serves both kinds of link.
    if (_loadedAsset.asset) {
        Engine::Resources::Unload(*_loadedAsset.asset);
    }
    _loadedAsset = {};
    AssetStreaming::Unload();
}

LoadedResource AssetLink::GetAsset() {
    Load();
    return _loadedAsset;
}

void AssetLink::GetAssetAsync(ResourceCallback callback) {
    WhenLoaded([this, callback] { callback(_loadedAsset); });
}

void AssetLink::GetInstanceAsync(ResourceCallback callback) {
    WhenLoaded([this, callback] { callback(_loadedAsset.Instantiate()); });
}

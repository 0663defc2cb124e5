#include "engine/assets/resources.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "base/files.h"
#include "base/statics.h"
#include "engine/assets/field_reader.h"
#include "engine/assets/object_files.h"
#include "engine/core/frame.h"
#include "engine/core/runtime.h"
#include "engine/scene/world.h"

namespace Engine::Resources {

namespace {

struct Cache {
    std::map<std::string, std::shared_ptr<Asset>, std::less<>> assets;
    std::map<std::string, Ref<SceneObject>, std::less<>> templates;
    std::set<std::string> filesBeingRead;
};

Base::Static<Cache> cache;

/// Frees unused assets and templates late in a frame, after destruction, when that was asked for.
struct Sweeper {
    Sweeper() { OnFramePhase(FramePhase::Effects).Add(this, &Sweeper::SweepIfDue); }

    void SweepIfDue() {
        if (!std::exchange(isDue, false)) {
            return;
        }
        // What goes lets go of what it held, so the sweep repeats until nothing more goes.
        while (FreeUnusedTemplates() | TakeUnused()) {
            // Freed outside the cache's own loop, since a destructor may unload other assets.
            unused.clear();
        }
    }

    /// A template is unused when nothing reaches it or anything in it from outside the templates, other than
    /// the cache's own handle, either directly or through the fields of a template that is so reached.
    /// Templates that only hold each other are unused.
    static bool FreeUnusedTemplates() {
        std::vector<const SceneObject*> roots;
        for (const auto& [path, root] : cache->templates) {
            if (root) {
                roots.push_back(root.Get());
            }
        }
        const std::vector<bool> reached = FindReachedFromOutside(roots);
        std::vector<Ref<SceneObject>> unreached;
        auto isReached = reached.begin();
        for (auto entry = cache->templates.begin(); entry != cache->templates.end();) {
            if (!entry->second) {
                entry = cache->templates.erase(entry);
            } else if (!*isReached++) {
                unreached.push_back(std::move(entry->second));
                entry = cache->templates.erase(entry);
            } else {
                ++entry;
            }
        }
        if (unreached.empty()) {
            return false;
        }
        for (const Ref<SceneObject>& root : unreached) {
            DestroyNow(root);
        }
        // What the templates held goes now, so that the assets that only they held go in this sweep too.
        World::Current().FreeRemains();
        return true;
    }

    bool TakeUnused() {
        for (auto entry = cache->assets.begin(); entry != cache->assets.end();) {
            if (entry->second.use_count() == 1) {
                unused.push_back(std::move(entry->second));
                entry = cache->assets.erase(entry);
            } else {
                ++entry;
            }
        }
        return !unused.empty();
    }

    std::vector<std::shared_ptr<Asset>> unused;
    bool isDue = false;
};

Base::Static<Sweeper> sweeper;

/// Null for a template, which is no asset.
std::shared_ptr<Asset> ReadRecord(const std::string& file) {
    const Base::Value document = ReadDocument(file);
    return document.Has("type") ? ReadAsset(document, Base::Path::Stem(file)) : nullptr;
}

std::shared_ptr<Asset> ReadText(const std::string& file) {
    const auto asset = std::make_shared<TextAsset>();
    asset->text = Base::Files::ReadText(file);
    return asset;
}

std::map<std::string, FileLoader>& Loaders() {
    static std::map<std::string, FileLoader> loaders = {{".json", ReadRecord}, {".txt", ReadText}};
    return loaders;
}

std::shared_ptr<Asset> Read(const std::string& file, FileLoader loader) {
    if (!cache->filesBeingRead.insert(file).second) {
        throw AssetError(file + " refers to itself");
    }
    try {
        const std::shared_ptr<Asset> asset = loader(file);
        cache->filesBeingRead.erase(file);
        if (asset && asset->Name().empty()) {
            asset->SetName(Base::Path::Stem(file));
        }
        return asset;
    } catch (const std::exception& error) {
        cache->filesBeingRead.erase(file);
        const std::string reason = error.what();
        throw AssetError(reason.starts_with(file) ? reason : file + ": " + reason);
    }
}

std::shared_ptr<Asset> FindAndRead(const std::string& path) {
    for (const auto& [extension, loader] : Loaders()) {
        const std::string file = FindFile(path + extension);
        if (const auto asset = file.empty() ? nullptr : Read(file, loader)) {
            return asset;
        }
    }
    return path.find('/') == path.npos ? FindAndRead("settings/" + path) : nullptr;
}

}  // namespace

std::shared_ptr<Asset> LoadAsset(std::string_view path) {
    if (const auto known = cache->assets.find(path); known != cache->assets.end()) {
        return known->second;
    }
    const std::shared_ptr<Asset> asset = FindAndRead(std::string(path));
    if (asset) {
        cache->assets.emplace(path, asset);
    }
    return asset;
}

Ref<SceneObject> LoadTemplate(std::string_view path) {
    Ref<SceneObject>& root = cache->templates[std::string(path)];
    const std::string file = root ? "" : FindFile(std::string(path) + ".json");
    if (!file.empty()) {
        const Base::Value document = ReadDocument(file);
        if (!document.Has("type")) {
            ReadObjects(document, file, root);
        }
    }
    return root;
}

void Unload(const Asset& asset) {
    std::erase_if(cache->assets,
                  [address = &asset](const auto& entry) { return entry.second.get() == address; });
}

void UnloadUnusedAssets() {
    sweeper->isDue = true;
}

void RegisterLoader(std::string extension, FileLoader loader) {
    Loaders()[std::move(extension)] = loader;
}

std::string FindFile(std::string_view relativePath) {
    for (const std::string& folder : Runtime::Options().assetFolders) {
        std::string file = folder + "/" + std::string(relativePath);
        if (Base::Files::Exists(file)) {
            return file;
        }
    }
    return {};
}

std::vector<std::string> ListFiles(std::string_view folder) {
    std::set<std::string> paths;
    for (const std::string& root : Runtime::Options().assetFolders) {
        const std::string searched = folder.empty() ? root : root + "/" + std::string(folder);
        for (const std::string& file : Base::Files::List(searched, Base::Files::Depth::All)) {
            paths.insert(file.substr(root.size() + 1));
        }
    }
    return {paths.begin(), paths.end()};
}

}  // namespace Engine::Resources

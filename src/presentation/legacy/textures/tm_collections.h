#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/math/rect.h"
#include "services/scriptable_singleton.h"
#include "services/singleton_behaviour.h"

namespace Engine {
class Material;
class Texture;
}  // namespace Engine

namespace Modules::Legacy::TextureManagement {

/// Where one texture lies in an atlas.
struct tmTextureDefenition {
    static void Describe(Base::TypeBuilder<tmTextureDefenition>& type);

    /// `uv`, moved by the centre of `offset` and grown by its size.
    Engine::Rect CorrectedUv() const;

    Engine::Rect uv;
    Engine::Rect offset;
};

/// An atlas, which is loaded while any render is registered with it.
class tmTextureCollectionPlatform : public Engine::Asset {
public:
    static constexpr const char* LIGHTMAP_TEXTURE = "_Lightmap";

    static void Describe(Base::TypeBuilder<tmTextureCollectionPlatform>& type);

    /// Null while it is not loaded.
    const std::shared_ptr<Engine::Texture>& Atlas() const { return _atlas; }
    /// Null for an unknown id.
    const tmTextureDefenition* FindTexture(const std::string& id) const;

    /// Each render counts once, however often it is added.
    void AddRender(Engine::Component& render);
    void RemoveRender(Engine::Component& render);
    int RetainCount() const { return static_cast<int>(_renders.size()); }

    /// From now on that texture of the material follows the atlas as it is loaded and unloaded.
    void ListMaterial(const std::shared_ptr<Engine::Material>& material, std::string_view textureName);

    std::string collectionGuid;
    std::string atlasPath;
    std::map<std::string, tmTextureDefenition> textures;

private:
    void SetAtlas(std::shared_ptr<Engine::Texture> atlas);

    std::shared_ptr<Engine::Texture> _atlas;
    std::vector<Engine::Ref<Engine::Component>> _renders;
    std::vector<std::pair<std::shared_ptr<Engine::Material>, std::string>> _materials;
};

using CollectionPointer = std::shared_ptr<tmTextureCollectionPlatform>;

/// These register and unregister a render with a collection that may be missing.
const CollectionPointer& operator+(const CollectionPointer& collection, Engine::Component& render);
const CollectionPointer& operator-(const CollectionPointer& collection, Engine::Component& render);

/// The texture management's settings asset, read from "tmSettings" when one is shipped.
class tmSettings : public ScriptableSingleton<tmSettings> {};

/// Knows the collections, and the materials that renders share.
class tmManager : public SingletonBehaviour<tmManager> {
public:
    static void Describe(Base::TypeBuilder<tmManager>& type);

    /// Empty unless a scene has one.
    static Engine::Ref<tmManager> Instance() { return InstanceIfExist(); }

    CollectionPointer FindCollection(const std::string& guid) const;
    /// Gives the material of that key, and says whether it had to be made: a copy of `original` that shows
    /// the collections' atlases.
    bool GetSharedMaterial(const std::shared_ptr<Engine::Material>& original, const CollectionPointer& main,
                           const CollectionPointer& lightmap, const std::string& hashKey,
                           std::shared_ptr<Engine::Material>& material);

    std::vector<CollectionPointer> collections;
    /// Otherwise an atlas stays once it has been loaded.
    bool allowUnloading = true;

private:
    struct SharedMaterial {
        std::shared_ptr<Engine::Material> copy;
        /// Kept alive, because keys are made from its address.
        std::shared_ptr<Engine::Material> original;
    };

    std::map<std::string, SharedMaterial> _sharedMaterials;
};

}  // namespace Modules::Legacy::TextureManagement

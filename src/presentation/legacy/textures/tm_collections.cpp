/*
 * Keeps each atlas in step with the renders that use it and the materials that show it. The first
 * render to register brings the atlas in, and the last to leave may let it go; either way
 * `SetAtlas` passes the change to every listed material. The manager finds collections by GUID and
 * hands out material copies by key, listing each new copy with its collections so that it follows
 * their atlases.
 */
#include "presentation/legacy/textures/tm_collections.h"

#include <algorithm>

#include "engine/assets/resources.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/scene/describe.h"

namespace Modules::Legacy::TextureManagement {

void tmTextureDefenition::Describe(Base::TypeBuilder<tmTextureDefenition>& type) {
    type.Field("uv", &tmTextureDefenition::uv).Field("offset", &tmTextureDefenition::offset);
}

// For example, a `uv` of (0.5, 0.25, 0.25, 0.25) with an `offset` of (0, 0, 0.02, 0.02) has its
// corner moved by 0.01 and its size grown by 0.02, giving (0.51, 0.26, 0.27, 0.27).
Engine::Rect tmTextureDefenition::CorrectedUv() const {
    const Engine::Vector2 corner = uv.Min() + offset.Center();
    return {corner.x, corner.y, uv.width + offset.width, uv.height + offset.height};
}

void tmTextureCollectionPlatform::Describe(Base::TypeBuilder<tmTextureCollectionPlatform>& type) {
    type.Field("collectionGuid", &tmTextureCollectionPlatform::collectionGuid)
        .Field("atlasPath", &tmTextureCollectionPlatform::atlasPath)
        .Field("textures", &tmTextureCollectionPlatform::textures);
}

const tmTextureDefenition* tmTextureCollectionPlatform::FindTexture(const std::string& id) const {
    const auto found = textures.find(id);
    return found != textures.end() ? &found->second : nullptr;
}

void tmTextureCollectionPlatform::AddRender(Engine::Component& render) {
    if (std::ranges::count(_renders, Engine::Ref(render)) == 0) {
        _renders.emplace_back(render);
    }
    // Checked even for a render that was already registered, so a load that gave nothing is tried
    // again on the next call.
    if (!_atlas) {
        SetAtlas(Engine::Resources::Load<Engine::Texture>(atlasPath));
    }
}

void tmTextureCollectionPlatform::RemoveRender(Engine::Component& render) {
    std::erase(_renders, Engine::Ref(render));
    const auto manager = tmManager::Instance();
    // Without a manager, or with unloading turned off, the atlas stays although nobody is
    // registered.
    if (_renders.empty() && _atlas && manager && manager->allowUnloading) {
        // Must come before `SetAtlas`, which drops the pointer that is used here.
        Engine::Resources::Unload(*_atlas);
        SetAtlas(nullptr);
    }
}

// The texture may be null at this point; `SetAtlas` fills it in later. The list holds the material
// strongly and has no removal, so a listed material lives as long as the collection.
void tmTextureCollectionPlatform::ListMaterial(const std::shared_ptr<Engine::Material>& material,
                                               std::string_view textureName) {
    material->SetTexture(textureName, _atlas);
    _materials.emplace_back(material, textureName);
}

void tmTextureCollectionPlatform::SetAtlas(std::shared_ptr<Engine::Texture> atlas) {
    _atlas = std::move(atlas);
    for (const auto& [material, textureName] : _materials) {
        material->SetTexture(textureName, _atlas);
    }
}

const CollectionPointer& operator+(const CollectionPointer& collection, Engine::Component& render) {
    if (collection) {
        collection->AddRender(render);
    }
    return collection;
}

const CollectionPointer& operator-(const CollectionPointer& collection, Engine::Component& render) {
    if (collection) {
        collection->RemoveRender(render);
    }
    return collection;
}

void tmManager::Describe(Base::TypeBuilder<tmManager>& type) {
    type.Field("collections", &tmManager::collections).Field("allowUnloading", &tmManager::allowUnloading);
}

// The first match wins and null entries are skipped. An empty GUID finds nothing, even if a
// collection has an empty one itself.
CollectionPointer tmManager::FindCollection(const std::string& guid) const {
    const auto found = std::ranges::find_if(collections, [&](const CollectionPointer& collection) {
        return collection && collection->collectionGuid == guid;
    });
    return found != collections.end() && !guid.empty() ? *found : nullptr;
}

bool tmManager::GetSharedMaterial(const std::shared_ptr<Engine::Material>& original,
                                  const CollectionPointer& main, const CollectionPointer& lightmap,
                                  const std::string& hashKey, std::shared_ptr<Engine::Material>& material) {
    // A known key returns at once, without a look at `original` or the collections. The key must
    // therefore cover everything that makes the caller's material differ.
    if (const auto stored = _sharedMaterials.find(hashKey); stored != _sharedMaterials.end()) {
        material = stored->second.copy;
        return false;
    }
    const auto copy = std::make_shared<Engine::Material>(*original);
    _sharedMaterials[hashKey] = {copy, original};
    if (main) {
        main->ListMaterial(copy, Engine::Material::MAIN_TEXTURE);
    }
    if (lightmap) {
        lightmap->ListMaterial(copy, tmTextureCollectionPlatform::LIGHTMAP_TEXTURE);
    }
    material = copy;
    return true;
}

}  // namespace Modules::Legacy::TextureManagement

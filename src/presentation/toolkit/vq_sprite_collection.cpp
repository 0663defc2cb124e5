/*
 * Builds a sprite for each SVG drawing of a folder and answers lookups on the result. `HandleLoad`
 * lists the folder, loads each picture, has `FromTexture` make a quad of it and lets `CutOut` swap
 * that quad for a given mesh. A sprite's id is its index in `spriteDefinitions`, so ids follow the
 * order of the listing and hold only while that order stays. The retain list stands apart from
 * this and records which components use the collection.
 */
#include "presentation/toolkit/vq_sprite_collection.h"

#include <algorithm>

#include "base/type_builder.h"
#include "engine/assets/resources.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"
#include "presentation/toolkit/vq_slice_borders_collector.h"

namespace {

constexpr std::string_view DRAWING_EXTENSION = ".svg";

}  // namespace

void vqSliceBorders::Describe(Base::TypeBuilder<vqSliceBorders>& type) {
    type.Field("borderTop", &vqSliceBorders::borderTop)
        .Field("borderBottom", &vqSliceBorders::borderBottom)
        .Field("borderLeft", &vqSliceBorders::borderLeft)
        .Field("borderRight", &vqSliceBorders::borderRight);
}

vqSpriteDefinition vqSpriteDefinition::FromTexture(std::string name,
                                                   const std::shared_ptr<Engine::Texture>& texture,
                                                   const Engine::Material& material) {
    // Pixels become units here, so a 200 by 100 texture gives corners from (-100, -50) to (100,
    // 50).
    const Engine::Vector3 size{static_cast<float>(texture->Width()), static_cast<float>(texture->Height()),
                               0};
    const Engine::Vector3 half = size / 2;
    vqSpriteDefinition sprite;
    sprite.name = std::move(name);
    sprite.boundsData = {Engine::Vector3::Zero(), size};
    sprite.untrimmedBoundsData = sprite.boundsData;
    // `half` can serve as the top right corner because its z is 0, like that of `size`.
    sprite.positions = {{-half.x, -half.y, 0}, {half.x, -half.y, 0}, {-half.x, half.y, 0}, half};
    sprite.uvs = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    // Both triangles share the diagonal from corner 0 to corner 3 and wind clockwise with y up.
    sprite.indices = {0, 3, 1, 2, 3, 0};
    // Each sprite needs its own copy, since setting the texture on a shared material would change
    // the picture of the others too.
    sprite.material = std::make_shared<Engine::Material>(material);
    sprite.material->SetMainTexture(texture);
    return sprite;
}

// Takes over the mesh's vertices and triangles, then derives one uv per vertex from its place in
// the old quad. With a width of 200, x = -100 gives u = 0 and x = 50 gives 0.75. Width and height
// must not be zero, as both are divisors.
void vqSpriteDefinition::CutOut(const Engine::Mesh& shape) {
    const Engine::Vector3 size = GetBounds().size;
    positions = shape.Vertices();
    indices = shape.Triangles();
    uvs.clear();
    for (const Engine::Vector3& position : positions) {
        uvs.push_back({position.x / size.x + 0.5f, position.y / size.y + 0.5f});
    }
}

// `spriteDefinitions` is not described, because `HandleLoad` fills it from the folder.
void vqSpriteCollectionData::Describe(Base::TypeBuilder<vqSpriteCollectionData>& type) {
    using Self = vqSpriteCollectionData;
    type.Field("spriteCollectionName", &Self::spriteCollectionName)
        .Field("premultipliedAlpha", &Self::premultipliedAlpha)
        .Field("invOrthoSize", &Self::invOrthoSize)
        .Field("halfTargetHeight", &Self::halfTargetHeight)
        .Field("folder", &Self::_folder)
        .Field("leftOut", &Self::_leftOut)
        .Field("cutouts", &Self::_cutouts);
}

void vqSpriteCollectionData::HandleLoad() {
    const auto material = Engine::Resources::Load<Engine::Material>(DEFAULT_MATERIAL);
    if (_folder.empty() || !material) {
        throw Engine::AssetError("a sprite collection needs a \"folder\" and the sprite material");
    }
    for (const std::string& file : Engine::Resources::ListFiles(_folder)) {
        if (!file.ends_with(DRAWING_EXTENSION)) {
            continue;
        }
        // For the folder "Sprites/Interface", "Sprites/Interface/star.svg" gives the path
        // "Sprites/Interface/star" and the name "star"; the added 1 skips the slash. `_leftOut`
        // and `_cutouts` must use this short form.
        const std::string path = file.substr(0, file.size() - DRAWING_EXTENSION.size());
        const std::string name = path.substr(_folder.size() + 1);
        if (std::ranges::find(_leftOut, name) != _leftOut.end()) {
            continue;
        }
        const auto texture = Engine::Resources::Load<Engine::Texture>(path);
        if (!texture) {
            throw Engine::AssetError(file + " shares its name with an asset that is no picture");
        }
        spriteDefinitions.push_back(vqSpriteDefinition::FromTexture(name, texture, *material));
        // An entry without a mesh leaves the quad as it is.
        if (const auto cutout = _cutouts.find(name); cutout != _cutouts.end() && cutout->second) {
            spriteDefinitions.back().CutOut(*cutout->second);
        }
    }
}

// The first match wins if two sprites share a name.
int vqSpriteCollectionData::GetSpriteIdByName(std::string_view name, int defaultId) const {
    const auto found = std::ranges::find(spriteDefinitions, name, &vqSpriteDefinition::name);
    return found == spriteDefinitions.end() ? defaultId : static_cast<int>(found - spriteDefinitions.begin());
}

// The key joins both names, as in "Interface+star". An id outside the list, such as a `defaultId`
// of -1, makes `at` throw.
vqSliceBorders vqSpriteCollectionData::GetSliceBordersForSrite(int spriteId) const {
    const std::string key = spriteCollectionName + "+" + spriteDefinitions.at(spriteId).name;
    return vqSliceBordersCollector::Instance().GetBordersForID(key);
}

void vqSpriteCollectionData::AddRetainCount(const Engine::Ref<Engine::Component>& component) {
    if (std::find(_renderRefs.begin(), _renderRefs.end(), component) == _renderRefs.end()) {
        _renderRefs.push_back(component);
    }
}

// A component that was not added is ignored.
void vqSpriteCollectionData::RemoveRetainCount(const Engine::Ref<Engine::Component>& component) {
    std::erase(_renderRefs, component);
}

namespace vqSpriteCollectionDataRetainCount {

void AddRetain(const std::shared_ptr<vqSpriteCollectionData>& collection, Engine::Component& sender) {
    if (collection) {
        collection->AddRetainCount(sender);
    }
}

void RemoveRetain(const std::shared_ptr<vqSpriteCollectionData>& collection, Engine::Component& sender) {
    if (collection) {
        collection->RemoveRetainCount(sender);
    }
}

}  // namespace vqSpriteCollectionDataRetainCount

#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/math/rect.h"
#include "engine/scene/component.h"

namespace Engine {
class Material;
class Mesh;
class Texture;
}  // namespace Engine

/// The parts of a sliced sprite that do not stretch, as fractions of its width and height.
struct vqSliceBorders {
    static void Describe(Base::TypeBuilder<vqSliceBorders>& type);

    float borderTop = 0.5f;
    float borderBottom = 0.5f;
    float borderLeft = 0.5f;
    float borderRight = 0.5f;
};

/// One sprite of a collection. A quad's corners run bottom left, bottom right, top left, top right.
struct vqSpriteDefinition {
    /// A centred quad that shows the whole texture, one unit to a pixel, in a copy of the material.
    static vqSpriteDefinition FromTexture(std::string name, const std::shared_ptr<Engine::Texture>& texture,
                                          const Engine::Material& material);

    /// Shows only what lies under these triangles, which are in the quad's units. The bounds stay.
    void CutOut(const Engine::Mesh& shape);

    Engine::Bounds GetBounds() const { return {boundsData[0], boundsData[1]}; }

    std::string name;
    /// Centre and size.
    std::array<Engine::Vector3, 2> boundsData;
    std::array<Engine::Vector3, 2> untrimmedBoundsData;
    Engine::Vector2 texelSize{1, 1};
    std::vector<Engine::Vector3> positions;
    std::vector<Engine::Vector3> normals;
    std::vector<Engine::Vector4> tangents;
    std::vector<Engine::Vector2> uvs;
    std::vector<int> indices;
    std::shared_ptr<Engine::Material> material;
};

/// Sprites by name. As an asset it takes in every SVG drawing of a folder; those are rasterised for the
/// real window, so one collection serves every platform.
class vqSpriteCollectionData : public Engine::Asset {
public:
    /// The collection of sprites that name no other.
    static constexpr const char* DEFAULT_PATH = "Sprites/Interface";
    static constexpr const char* DEFAULT_MATERIAL = "Materials/Sprite";

    static void Describe(Base::TypeBuilder<vqSpriteCollectionData>& type);

    void HandleLoad() override;

    int GetSpriteIdByName(std::string_view name, int defaultId) const;
    vqSliceBorders GetSliceBordersForSrite(int spriteId) const;

    /// Each component counts once, however often it is added.
    void AddRetainCount(const Engine::Ref<Engine::Component>& component);
    void RemoveRetainCount(const Engine::Ref<Engine::Component>& component);
    int RetainCount() const { return static_cast<int>(_renderRefs.size()); }

    std::vector<vqSpriteDefinition> spriteDefinitions;
    bool premultipliedAlpha = false;
    std::string spriteCollectionName;
    float invOrthoSize = 1;
    float halfTargetHeight = 1;

private:
    std::string _folder;
    /// Drawings of the folder that are not used as sprites.
    std::vector<std::string> _leftOut;
    /// By sprite name: triangles that replace the quad of a large drawing, to spare its empty parts.
    std::map<std::string, std::shared_ptr<Engine::Mesh>> _cutouts;
    std::vector<Engine::Ref<Engine::Component>> _renderRefs;
};

/// The counting of a collection's users, for a collection that may be missing.
namespace vqSpriteCollectionDataRetainCount {

void AddRetain(const std::shared_ptr<vqSpriteCollectionData>& collection, Engine::Component& sender);
void RemoveRetain(const std::shared_ptr<vqSpriteCollectionData>& collection, Engine::Component& sender);

}  // namespace vqSpriteCollectionDataRetainCount

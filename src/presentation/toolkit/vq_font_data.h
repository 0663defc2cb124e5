#pragma once

#include <array>
#include <map>
#include <memory>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/math/vector.h"

namespace Engine {
class Material;
}

class vqSpriteCollectionData;

/// One glyph of a bitmap font: its corners in font units and in the texture.
struct vqFontChar {
    static void Describe(Base::TypeBuilder<vqFontChar>& type);

    Engine::Vector3 p0, p1;
    Engine::Vector2 uv0, uv1;
    /// It lies on its side in the texture.
    bool flipped = false;
    std::array<Engine::Vector2, 4> gradientUv;
    float advance = 0;
    /// The colour channel that holds it in a packed font.
    int channel = 0;
};

struct vqFontKerning {
    static void Describe(Base::TypeBuilder<vqFontKerning>& type);

    int c0 = 0;
    int c1 = 0;
    float amount = 0;
};

/// A bitmap font.
class vqFontData : public Engine::Asset {
public:
    static void Describe(Base::TypeBuilder<vqFontData>& type);

    int version = 0;
    float lineHeight = 0;
    /// By character code; `charDict` stands in for it with `useDictionary`.
    std::vector<vqFontChar> chars;
    std::map<int, vqFontChar> charDict;
    bool useDictionary = false;
    std::vector<vqFontKerning> kerning;
    bool isPacked = false;
    bool premultipliedAlpha = false;
    Engine::Vector3 resultMeshCustomOffset;
    std::shared_ptr<vqSpriteCollectionData> spriteCollection;
    std::shared_ptr<Engine::Material> material;
    bool textureGradients = false;
    int gradientCount = 1;
    Engine::Vector2 texelSize{1, 1};
    float invOrthoSize = 1;
    float halfTargetHeight = 1;
};

#include "game/puzzle/polygon.h"

#include <algorithm>
#include <cmath>

#include "engine/input/gestures.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/describe.h"
#include "engine/scene/transform.h"
#include "game/core/player.h"
#include "game/core/util/geometry_helper.h"
#include "game/puzzle/piece_effects.h"
#include "game/puzzle/sphere_object.h"
#include "game/puzzle/theme/theme.h"
#include "services/extensions/color_extensions.h"

namespace Kelvary {

using Engine::Vector2;
using Engine::Vector3;

namespace {

/// A piece darker than this would vanish against the dark background.
constexpr float OUTLINE_BRIGHTNESS = 0.2f;
constexpr float MIN_BELT_SCALE = 0.5f;
constexpr int CORNERS = 3;

Base::Static<std::shared_ptr<Engine::Material>> piecesMat;

const std::shared_ptr<Engine::Material>& PiecesMaterial() {
    if (!*piecesMat) {
        *piecesMat = std::make_shared<Engine::Material>(Engine::Shader::Find(Polygon::SHADER));
    }
    return *piecesMat;
}

class PieceMeshBuilder {
public:
    /// A triangle smooths its own edges, unless an outline around it does.
    void AddFace(const PolygonData& data, bool smoothsEdges) {
        constexpr Vector2 CORNER_UVS[CORNERS] = {{0, 1}, {0, 0}, {1, 0}};
        const std::vector<Vector3>& corners = *data.Vertices;
        const int count = static_cast<int>(corners.size());
        for (int i = 0; i < count; ++i) {
            AddVertex(corners[i], data.Color, static_cast<float>(data.Idx), CORNER_UVS[i % CORNERS]);
        }
        if (smoothsEdges && count == CORNERS) {
            const auto tangents = Engine::SmoothEdgeTangents(corners[0], corners[1], corners[2]);
            std::ranges::copy(tangents, _tangents.end() - CORNERS);
        }
        for (int i = 2; i < count; ++i) {
            _triangles.insert(_triangles.end(), {0, i - 1, i});
        }
    }

    /// A ring without area; the shader widens it along the outer vertices' UVs.
    void AddOutline(const std::vector<Vector3>& corners) {
        const int first = static_cast<int>(_vertices.size());
        for (int i = 0; i < CORNERS; ++i) {
            AddVertex(corners[i], Palette::LightColor, 1, {});
            AddVertex(corners[i], Palette::LightColor, 1,
                      GeometryHelper::MiterOffset(corners[(i + CORNERS - 1) % CORNERS], corners[i],
                                                  corners[(i + 1) % CORNERS]));
        }
        const auto inner = [first](int corner) { return first + 2 * corner; };
        const auto outer = [first](int corner) { return first + 2 * corner + 1; };
        for (int i = 1; i < CORNERS; ++i) {
            _triangles.insert(_triangles.end(),
                              {inner(i), outer(i - 1), inner(i - 1), outer(i - 1), inner(i), outer(i)});
        }
        _triangles.insert(_triangles.end(), {outer(2), inner(0), outer(0), inner(0), outer(2), inner(2)});
    }

    std::shared_ptr<Engine::Mesh> Build() const {
        auto mesh = std::make_shared<Engine::Mesh>();
        mesh->SetVertices(_vertices);
        mesh->SetTriangles(_triangles);
        mesh->SetColors(_colors);
        mesh->SetUvs(_uvs);
        mesh->SetNormals(_normals);
        mesh->SetTangents(_tangents);
        return mesh;
    }

private:
    void AddVertex(const Vector3& position, const Engine::Color& color, float number, const Vector2& uv) {
        _vertices.push_back(position);
        _colors.push_back(color);
        _normals.push_back({number, 1, 1});
        _uvs.push_back(uv);
        _tangents.push_back({});
    }

    std::vector<Vector3> _vertices;
    std::vector<Engine::Color> _colors;
    std::vector<Vector3> _normals;
    std::vector<Vector2> _uvs;
    std::vector<Engine::Vector4> _tangents;
    std::vector<int> _triangles;
};

/// The outline widens along its corners' miters, which point inwards for one of the two windings: then it
/// lies inside the face, and the face's own edges are the outside.
bool OutlineGoesOutwards(const std::vector<Vector3>& corners) {
    const Vector3 middle = (corners[0] + corners[1] + corners[2]) * (1.0f / CORNERS);
    const Vector2 miter = GeometryHelper::MiterOffset(corners[CORNERS - 1], corners[0], corners[1]);
    return Vector2::Dot(miter, (corners[0] - middle).XY()) > 0;
}

bool NeedsOutline(const PolygonData& data) {
    return data.Vertices->size() >= CORNERS &&
           ColorExtension::GetBrightness(data.Color) < OUTLINE_BRIGHTNESS && !Player::Instance().LightMode();
}

/// Keeps the enabled pieces facing the player as the sphere turns. They share one listener and one
/// contiguous list of handles: thousands of separate listeners would spend most of a frame waiting for
/// memory.
class FacingPieces : public Base::Tracked {
public:
    void Add(Engine::Transform& piece) {
        if (_pieces.empty()) {
            SphereObject::OnProgressChanged->Add(this, &FacingPieces::Face);
        }
        _pieces.emplace_back(piece);
    }

    void Remove(Engine::Transform& piece) {
        std::erase(_pieces, Engine::Ref<Engine::Transform>(piece));
        if (_pieces.empty()) {
            SphereObject::OnProgressChanged->Remove(this, &FacingPieces::Face);
        }
    }

private:
    static constexpr std::size_t LOOK_AHEAD = 16;

    /// The pieces share a few parents, so the local rotation that faces the player is worked out once for
    /// each run of pieces on one parent; what is left for a piece is to take it.
    void Face(float degrees) {
        const Engine::Quaternion roll = Engine::Quaternion::AngleAxis(degrees, Vector3::Forward());
        const Engine::SceneObject* lastParent = nullptr;
        Engine::Quaternion local = roll;
        for (std::size_t i = 0; i < _pieces.size(); ++i) {
            // Only what is read below, in two waves, so that no look ahead waits for memory: the handle and
            // the start of the piece, then its local values and the line of its object that holds the parent.
            if (i + LOOK_AHEAD < _pieces.size()) {
                _pieces[i + LOOK_AHEAD].Prefetch();
            }
            if (i + LOOK_AHEAD / 2 < _pieces.size()) {
                if (const Engine::Transform* near = _pieces[i + LOOK_AHEAD / 2].Get()) {
                    __builtin_prefetch(&near->LocalRotation());
                    __builtin_prefetch(&near->Owner().Children());
                }
            }
            Engine::Transform* piece = _pieces[i].Get();
            if (!piece) {
                continue;
            }
            const Engine::SceneObject* parent = piece->Owner().Parent();
            if (parent != lastParent) {
                lastParent = parent;
                local = parent ? parent->GetTransform().Rotation().Inverse() * roll : roll;
            }
            piece->SetLocalRotation(local);
        }
    }

    /// A piece leaves the list when it is disabled, which it always is before it is destroyed.
    std::vector<Engine::Ref<Engine::Transform>> _pieces;
};

Base::Static<FacingPieces> facingPieces;

}  // namespace

void Polygon::Describe(Base::TypeBuilder<Polygon>& type) {
    type.Field("Gesture", &Polygon::Gesture);
}

void Polygon::SetGlobalShadow(bool enabled) {
    Engine::Shader::Globals().SetKeyword(SHADOW_KEYWORD, enabled);
}

void Polygon::HandleCreate() {
    Owner().GetOrAddComponent<Engine::MeshFilter>();
    Owner().GetOrAddComponent<Engine::MeshRenderer>()->SetSharedMaterial(PiecesMaterial());
}

void Polygon::HandleEnable() {
    facingPieces->Add(GetTransform());
}

void Polygon::HandleDisable() {
    facingPieces->Remove(GetTransform());
}

void Polygon::Init(const PolygonData& data, float maxScale,
                   const Engine::Ref<Engine::Transform>& /*centerTransform*/) {
    if (_mesh) {
        return;
    }
    PieceMeshBuilder builder;
    const bool hasOutline = NeedsOutline(data);
    builder.AddFace(data, !hasOutline || !OutlineGoesOutwards(*data.Vertices));
    if (hasOutline) {
        builder.AddOutline(*data.Vertices);
    }
    _data = data;
    _mesh = builder.Build();
    Owner().GetOrAddComponent<Engine::MeshFilter>()->SetSharedMesh(_mesh);

    _size = _mesh->GetBounds().size.XY();
    _center = _mesh->GetBounds().center.XY();
    _scale = Engine::Math::Clamp(std::min(WIDTH / _size.x, HEIGHT / _size.y), MIN_BELT_SCALE, maxScale);
}

void Polygon::SetBindPosition(bool isBound) {
    _bindPosition = isBound;
    _blinked = false;
}

void Polygon::PlanShiningIfNeed(float delay) {
    if (_appearingDelay == NO_SHINE) {
        _appearingDelay = delay;
        _blinked = false;
    }
}

void Polygon::Shine() {
    _blinked = true;
    const Vector3 position = GetTransform().Position();
    PolygonGlare::Create(GetTransform(), *this, position.x, position.y)
        ->GetTransform()
        .SetLocalPosition({0, 0, -1});
}

}  // namespace Kelvary

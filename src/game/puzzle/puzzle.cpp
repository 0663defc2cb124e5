/*
 * Prepares an artwork's mesh for display and keeps the state of its pieces in the vertex normals.
 * Postprocess scales the vertices, finds the incentres and takes a working copy of the normals;
 * ApplyProgress needs that copy, because fills are written into it and the whole of it is then
 * uploaded. The progress list is counted by triangle, so the mesh has to hold its pieces in the
 * order of their numbers for a number to reach the right triangle. Waves run as a routine that
 * feeds the material, while HandleFrame moves the picture when a drift direction is set.
 */
#include "game/puzzle/puzzle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/effects/line_renderer.h"
#include "engine/input/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/describe.h"
#include "engine/scene/transform.h"
#include "framework/ease.h"
#include "game/core/util/geometry_helper.h"
#include "game/puzzle/gameplay.h"
#include "game/puzzle/transform_gesture_target.h"
#include "services/extensions/scene_extensions.h"

namespace Kelvary {

using Engine::Vector2;
using Engine::Vector3;

namespace {

constexpr float EPSILON = 1e-4f;
constexpr float MAX_SHIFTING_SPEED = 20;
constexpr float SHIFT_ACCEL_TIME = 0.8f;
/// Longer than the ramp lasts, so the vertical drift never reaches full speed.
constexpr float VERTICAL_EASE_TIME = 1;
constexpr float WAVES_PER_SECOND = 0.85f;
constexpr Engine::Vector4 FAR_AWAY{-10000, -10000, 0, 0};
constexpr std::size_t CORNERS = 3;

Base::Static<std::shared_ptr<Engine::Material>> cachedDefaultMaterial;

int PieceNumber(const Vector3& normal) {
    return static_cast<int>(normal.x);
}

/// Calls `action` with each run of vertices that share a piece number, and the index one past its end.
template <class Action>
void ForEachPolygon(const std::vector<Vector3>& vertices, const std::vector<Vector3>& normals,
                    Action action) {
    std::vector<Vector3> group;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        // A run ends where the number changes, so neighbouring triangles with equal numbers would
        // arrive as one group. Numbers 1, 1, 1, 2, 2, 2 give two calls, with the ends 3 and 6.
        if (i > 0 && PieceNumber(normals.at(i)) != PieceNumber(normals[i - 1])) {
            action(group, i);
            group.clear();
        }
        group.push_back(vertices[i]);
    }
    // No change of number closes the last run, so it is handed over here. With no vertices this
    // would pass an empty group, which is why Postprocess returns early on an empty mesh.
    action(group, vertices.size());
}

bool IsFinite(const Vector2& point) {
    return std::isfinite(point.x) && std::isfinite(point.y);
}

// Both axes must differ, because a uniform fit makes just one of them match. A mesh of 100 x 50
// already fits into 100 x 100, and a second call must not treat it as new. A target of zero or
// less on either axis asks for no scaling.
bool NeedsRescaling(const Vector3& size, const Vector2& newSize) {
    return newSize.x > 0 && newSize.y > 0 && std::abs(size.x - newSize.x) > EPSILON &&
           std::abs(size.y - newSize.y) > EPSILON;
}

}  // namespace

const float Puzzle::WAVE_MAX = Gameplay::PUZZLE_REF_SIZE.Magnitude();

void Puzzle::Describe(Base::TypeBuilder<Puzzle>& type) {
    type.Field("GestureTarget", &Puzzle::GestureTarget)
        .Field("colorMaterial", &Puzzle::colorMaterial)
        .Field("HorizontaShift", &Puzzle::HorizontaShift)
        .Field("VerticalShift", &Puzzle::VerticalShift);
}

void Puzzle::HandleCreate() {
    // The renderer gets its material now but stays hidden until the component is enabled or
    // progress is shown.
    MeshRenderer()->SetSharedMaterial(Material());
    MeshRenderer()->SetEnabled(false);
}

void Puzzle::HandleEnable() {
    MeshRenderer()->SetEnabled(true);
}

const std::shared_ptr<Engine::Mesh>& Puzzle::Mesh() {
    const auto isUsable = [this] { return _mesh && _mesh->VertexCount() > 0; };
    if (!isUsable()) {
        // A mesh without vertices counts as missing, so the filter is asked again on each call
        // until it has a usable one. The result may still be null or empty after the error below,
        // and Postprocess tests for both.
        _mesh = Owner().GetOrAddComponent<Engine::MeshFilter>()->OwnMesh();
    }
    if (!isUsable()) {
        Engine::Log::Error("Puzzle: Trying to use component without Mesh assigned!");
    }
    return _mesh;
}

void Puzzle::SetMesh(const std::shared_ptr<Engine::Mesh>& mesh) {
    // Scaling and fills are later written into this mesh, hence the copy. Null clears the field
    // and the filter's mesh alike.
    _mesh = mesh ? std::make_shared<Engine::Mesh>(*mesh) : nullptr;
    Owner().GetOrAddComponent<Engine::MeshFilter>()->SetSharedMesh(_mesh);
}

const std::shared_ptr<Engine::Material>& Puzzle::Material() {
    if (!_material) {
        // The default is loaded when the first picture needs it and then reused by the later ones.
        if (!*cachedDefaultMaterial) {
            *cachedDefaultMaterial =
                EngineClassesExtension::Instantiate<Engine::Material>("Materials/Puzzle");
        }
        SetMaterial(*cachedDefaultMaterial);
    }
    return _material;
}

void Puzzle::SetMaterial(std::shared_ptr<Engine::Material> material) {
    _material = std::move(material);
    MeshRenderer()->SetSharedMaterial(_material);
}

const Engine::Ref<Engine::MeshRenderer>& Puzzle::MeshRenderer() {
    if (!_meshRenderer) {
        Owner().GetOrAddComponent<Engine::MeshFilter>();
        _meshRenderer = Owner().GetOrAddComponent<Engine::MeshRenderer>();
    }
    return _meshRenderer;
}

void Puzzle::Postprocess(const Vector2& newSize, const PiecesHandler& action, bool createFrame) {
    if (!Mesh()) {
        Engine::Log::Error("Trying to postprocess empty mesh!");
        return;
    }
    const Vector3 size = _mesh->GetBounds().size;
    const bool rescales = NeedsRescaling(size, newSize);
    // Returning here leaves the working normals and incentres as they were. On a first call with a
    // mesh that already fits, `createFrame` must be set, or ApplyProgress will refuse to run.
    if (_mesh->VertexCount() == 0 || (!rescales && !createFrame)) {
        return;
    }

    std::vector<Vector3> vertices = _mesh->Vertices();
    std::vector<Vector2> uvs = _mesh->Uvs();
    _metadata = _mesh->Normals();
    if (rescales) {
        // The smaller ratio keeps the proportions and fits both axes: 400 x 200 into 100 x 100
        // gives min(0.25, 0.5) = 0.25, so the result is 100 x 50.
        const float factor = std::min(newSize.x / size.x, newSize.y / size.y);
        for (Vector3& vertex : vertices) {
            vertex *= factor;
        }
    }
    FindIncenters(vertices, uvs);
    if (action) {
        // This must follow FindIncenters, whose list it walks. The handler runs before the upload
        // below, so during the call the mesh itself still has its old vertices.
        action(MakeRecords(vertices));
    }
    _mesh->SetVertices(vertices);
    _mesh->SetUvs(uvs);
}

void Puzzle::FindIncenters(const std::vector<Vector3>& vertices, std::vector<Vector2>& uvs) {
    _incenters.clear();
    uvs.resize(vertices.size());
    ForEachPolygon(vertices, _metadata, [&](const std::vector<Vector3>& corners, std::size_t end) {
        const Vector2 incenter = GeometryHelper::ComputeTriangleIncenter(corners);
        if (IsFinite(incenter)) {
            _incenters.push_back(incenter);
            // The run starts at its end minus its size: for an end of 6 and three corners,
            // vertices 3 to 5 all receive the incentre. A degenerate piece skips this and keeps
            // the UVs it had.
            std::fill_n(uvs.begin() + (end - corners.size()), corners.size(), incenter);
        } else {
            Engine::Log::Warning("Found degenerated polygon! [id: " +
                                 std::to_string(PieceNumber(_metadata.at(end - 1))) + "]");
            // Every piece needs an entry, or each later one would take its neighbour's place.
            _incenters.push_back(corners.front().XY());
        }
    });
}

// Walks the runs in the same order as FindIncenters, so the iterator stays in step with them,
// while each record is stored by its piece number.
std::vector<PolygonData> Puzzle::MakeRecords(const std::vector<Vector3>& vertices) const {
    std::vector<PolygonData> records(_mesh->Triangles().size() / CORNERS);
    auto incenter = _incenters.begin();
    ForEachPolygon(vertices, _metadata, [&](std::vector<Vector3> corners, std::size_t end) {
        for (Vector3& corner : corners) {
            corner -= Vector3::From(*incenter);
        }
        ++incenter;
        const int number = PieceNumber(_metadata.at(end - 1));
        // Piece 1 goes to slot 0. A number below 1 or above the triangle count makes `at` throw,
        // and a number that no piece uses leaves a default record with Idx 0. The colour is that
        // of the run's last vertex.
        records.at(number - 1) =
            PolygonData::Create(number, std::move(corners), {}, _mesh->Colors().at(end - 1));
    });
    return records;
}

void Puzzle::ApplyProgress(std::shared_ptr<std::vector<float>> progress) {
    if (_metadata.empty()) {
        Engine::Log::Error("Puzzle: Do NOT call ApplyProgress before Postprocess!");
        return;
    }
    _progress = std::move(progress);
    UpdateProgress();
}

void Puzzle::Fill(bool isCalculated) {
    if (!_progress) {
        // Without a list from ApplyProgress every piece starts loose, at 0. If there is no mesh
        // the list is empty.
        _progress = std::make_shared<std::vector<float>>(Mesh() ? _mesh->VertexCount() / CORNERS : 0);
    }
    if (!isCalculated) {
        std::ranges::fill(*_progress, 1.0f);
    }
    UpdateProgress();
}

void Puzzle::FillPolygon(int idx) {
    if (idx >= 1 && idx <= PiecesCount()) {
        (*_progress)[idx - 1] = 1;
        UpdateProgress();
    }
}

void Puzzle::UpdateProgress() {
    // Showing progress also reveals the picture, even before its mesh is prepared; the fills then
    // stay in the list and do not reach the mesh.
    MeshRenderer()->SetEnabled(true);
    if (_metadata.empty()) {
        return;
    }
    // The list and the mesh may differ in length. A list of 5 with 12 vertices gives min(5, 4) * 3
    // = 12, so the extra entry is ignored; with a shorter list the remaining pieces keep their
    // fills.
    const std::size_t count = std::min<std::size_t>(PiecesCount(), _metadata.size() / CORNERS) * CORNERS;
    for (std::size_t vertex = 0; vertex < count; ++vertex) {
        // Three vertices share one entry: vertices 3, 4 and 5 read entry 1, which belongs to piece
        // 2.
        _metadata[vertex].y = (*_progress)[vertex / CORNERS];
    }
    _mesh->SetNormals(_metadata);
}

std::vector<float> Puzzle::GetProgress() const {
    std::vector<float> progress;
    // Reads one vertex for each piece from the working normals, not from the list, so it returns
    // what was last written there and is empty before the mesh is prepared.
    for (std::size_t vertex = 0; vertex < _metadata.size(); vertex += CORNERS) {
        progress.push_back(_metadata[vertex].y);
    }
    return progress;
}

bool Puzzle::IsFullyPainted() const {
    // The cast drops fractions, so 0.9 still counts as loose. An existing list with no entries
    // counts as fully painted; no list at all does not.
    return _progress &&
           std::ranges::all_of(*_progress, [](float fill) { return static_cast<int>(fill) != 0; });
}

int Puzzle::Filled() const {
    // Stricter than IsFullyPainted: 1.5 counts as placed, but 2 does not.
    const auto isPlaced = [](float fill) { return static_cast<int>(fill) == 1; };
    return _progress ? static_cast<int>(std::ranges::count_if(*_progress, isPlaced)) : 0;
}

int Puzzle::PiecesCount() const {
    return _progress ? static_cast<int>(_progress->size()) : 0;
}

void Puzzle::InvokeWave(int idx, Base::Action onEachFrame) {
    SetWaveCenter(idx);
    if (_wave) {
        // The old routine has to end first, or two of them would write the same radius in turn.
        _wave->Stop();
    }
    _wave = StartRoutine(Wave(std::move(onEachFrame)));
}

Engine::Routine Puzzle::Wave(Base::Action onEachFrame) {
    // At 0.85 waves a second the ring takes about 1.18 seconds. The radius is set before the time
    // advances, so the last value written is below WAVE_MAX.
    for (float t = 0; t < 1;) {
        Material()->SetFloat("_Progress", t * WAVE_MAX);
        t += WAVES_PER_SECOND * Engine::Time::DeltaTime();
        onEachFrame();
        co_await Engine::NextFrame();
    }
}

void Puzzle::SetWaveCenter(int idx) {
    const Vector2 source = GetIncenter(idx);
    Material()->SetVector("_Source", {source.x, source.y, 0, 0});
}

void Puzzle::StopWave() {
    if (_wave) {
        // Moving the source far off the picture retires the ring. Fill(true) then uploads the
        // progress as it stands, without completing any piece.
        Material()->SetVector("_Source", FAR_AWAY);
        Fill(true);
        _wave.reset();
    }
}

Vector2 Puzzle::GetIncenter(int idx) const {
    // The list is in mesh order, so the number is used as the triangle's place. Before the mesh is
    // prepared the result is the default vector.
    return _incenters.empty() ? Vector2() : _incenters[std::clamp<int>(idx, 1, _incenters.size()) - 1];
}

Vector2 Puzzle::GetWorldIncenter(int idx) const {
    const Engine::Transform& transform = GetTransform();
    return Vector2::Scale(GetIncenter(idx), transform.WorldScale().XY()) + transform.Position().XY();
}

bool Puzzle::ActiveInput() const {
    return GestureTarget && GestureTarget->Collider->IsEnabled();
}

void Puzzle::SetActiveInput(bool isActive) {
    if (GestureTarget) {
        GestureTarget->Collider->SetEnabled(isActive);
    }
}

void Puzzle::ApplyHistoryToNumbers(const std::vector<int>& history) {
    // The snapshot is taken anew on each call, so RestoreOriginalData must come between two
    // reorders. The progress list keeps its old order; restore before showing progress again.
    _original = Streams{_mesh->Vertices(), _mesh->Colors(), _mesh->Uvs(), _metadata};
    Streams reordered;
    const int count = PiecesCount();
    for (int i = 0; i < count; ++i) {
        for (std::size_t corner = 0; corner < CORNERS; ++corner) {
            // With three pieces and the history 2, 0, 1, the first triangle is taken from vertices
            // 6 to 8 and numbered 3, the next from 0 to 2 and numbered 2, the last from 3 to 5 and
            // numbered 1. The history needs an entry for each piece in the list, or `at` throws.
            const std::size_t vertex = history.at(i) * CORNERS + corner;
            reordered.vertices.push_back(_original->vertices.at(vertex));
            reordered.colors.push_back(_original->colors.at(vertex));
            reordered.uvs.push_back(_original->uvs.at(vertex));
            reordered.metadata.push_back(_original->metadata.at(vertex));
            reordered.metadata.back().x = static_cast<float>(count - i);
        }
    }
    Upload(std::move(reordered));
}

void Puzzle::RestoreOriginalData() {
    if (_original) {
        Upload(std::move(*_original));
        // Dropping the snapshot makes a second restore do nothing instead of uploading emptied
        // streams.
        _original.reset();
    }
}

void Puzzle::Upload(Streams streams) {
    // The working copy and the mesh's normals have to change together, since the next progress
    // update uploads the copy whole.
    _metadata = std::move(streams.metadata);
    _mesh->SetNormals(_metadata);
    _mesh->SetVertices(streams.vertices);
    _mesh->SetColors(streams.colors);
    _mesh->SetUvs(streams.uvs);
}

std::vector<Puzzle::Edge> Puzzle::GetMeshEdges(const Engine::Mesh& mesh) {
    std::vector<Edge> edges;
    const auto corner = [&](std::size_t index) { return mesh.Vertices().at(mesh.Triangles()[index]); };
    // Corners are looked up through the index list, and a trailing incomplete triangle is skipped.
    // A side shared by two triangles is listed once for each.
    for (std::size_t i = 0; i + CORNERS <= mesh.Triangles().size(); i += CORNERS) {
        const Vector3 a = corner(i), b = corner(i + 1), c = corner(i + 2);
        edges.insert(edges.end(), {{a, b}, {a, c}, {b, c}});
    }
    return edges;
}

void Puzzle::DrawPerimeter(const std::vector<Vector2>& points) {
    constexpr float DEPTH = 10;
    constexpr float LINE_WIDTH = 4;
    // Points 0 and 1 make the first line, 2 and 3 the second; an odd point at the end is ignored.
    // Each call adds new child objects and leaves earlier ones in place.
    for (std::size_t i = 0; i + 1 < points.size(); i += 2) {
        if (points[i] == Vector2::Zero() && points[i + 1] == Vector2::Zero()) {
            return;
        }
        const auto object = Engine::SceneObject::Create("line" + std::to_string(i), GetTransform());
        object->GetTransform().SetLocalPosition({0, 0, DEPTH});
        const auto line = object->AddComponent<Engine::LineRenderer>();
        line->SetSharedMaterial(colorMaterial);
        line->SetUsesWorldSpace(false);
        line->SetPositions({Vector3::From(points[i]), Vector3::From(points[i + 1])});
        line->SetWidth(LINE_WIDTH);
    }
}

void Puzzle::UpdateShiftTimeX() {
    // Stopping at the ramp's end keeps the easing at its final value for as long as the drift
    // lasts.
    _shiftingTime.x = std::min(_shiftingTime.x + Engine::Time::DeltaTime(), SHIFT_ACCEL_TIME);
}

void Puzzle::UpdateShiftTimeY() {
    _shiftingTime.y = std::min(_shiftingTime.y + Engine::Time::DeltaTime(), SHIFT_ACCEL_TIME);
}

void Puzzle::HandleFrame() {
    if (!GestureTarget) {
        return;
    }
    // The view drifts in the named direction, so the picture goes the other way.
    Vector3 step;
    if (HorizontaShift == Horizontal::None) {
        // Clearing the time makes the next drift ease in from rest.
        _shiftingTime.x = 0;
    } else {
        UpdateShiftTimeX();
        const float speed = HorizontaShift == Horizontal::Left ? MAX_SHIFTING_SPEED : -MAX_SHIFTING_SPEED;
        step.x = Ease::Sine::EaseIn(_shiftingTime.x, 0, speed, SHIFT_ACCEL_TIME);
    }
    if (VerticalShift == Vertical::None) {
        _shiftingTime.y = 0;
    } else {
        UpdateShiftTimeY();
        const float speed = VerticalShift == Vertical::Down ? MAX_SHIFTING_SPEED : -MAX_SHIFTING_SPEED;
        step.y = Ease::Sine::EaseIn(_shiftingTime.y, 0, speed, VERTICAL_EASE_TIME);
    }
    Engine::Transform& transform = GetTransform();
    // The step is turned by the picture's own rotation, so the drift follows the picture's axes.
    // Clamping comes after the move, to act on the new position.
    transform.SetLocalPosition(transform.LocalPosition() + transform.LocalRotation() * step);
    GestureTarget->ClampPosition();
}

}  // namespace Kelvary

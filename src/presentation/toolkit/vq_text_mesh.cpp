/*
 * Keeps the mesh of a bitmap text in step with its settings. Setters write to `_data`, drop the
 * cached formatted text where its fit may change, and put the mesh in the update queue once. The
 * commit then counts the quads that the text needs, has them placed, shifts and tints them in
 * place, and hands them to the mesh. The quad count only grows, so a shorter text leaves empty
 * quads behind it.
 */
#include "presentation/toolkit/vq_text_mesh.h"

#include <algorithm>

#include "base/text.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/scene/describe.h"
#include "presentation/toolkit/vq_sprite.h"

using Engine::Alignment;
using Engine::Color32;
using Engine::Vector3;
using namespace vqTextGeomGen;

namespace {

// Channels count as fractions of 255, so 255 changes nothing, and results round down: 128 * 128 /
// 255 gives 64.
Color32 Multiply(Color32 first, Color32 second) {
    const auto product = [](int a, int b) { return static_cast<std::uint8_t>(a * b / 255); };
    return {product(first.r, second.r), product(first.g, second.g), product(first.b, second.b),
            product(first.a, second.a)};
}

Alignment AlignmentFor(AnchorType anchor) {
    switch (anchor) {
        case AnchorType::Top:
            return Alignment::UpperCenter;
        case AnchorType::Bottom:
            return Alignment::LowerCenter;
        case AnchorType::Left:
            return Alignment::MiddleLeft;
        case AnchorType::Right:
            return Alignment::MiddleRight;
        default:
            return Alignment::MiddleCenter;
    }
}

Engine::Bounds EstimateBounds(const vqTextMeshData& data, std::u32string_view text) {
    const auto [width, height] = GetMeshDimensionsForString(data, text);
    const float firstLine = (data.Font().lineHeight + data.lineSpacing) * data.TotalScale().y;
    // The height is negative: adding half of it moves the centre down, and negating it gives a
    // positive size. A line that begins at -20 with a width of 40 has its centre at x = 0.
    return {{GetXAnchorForWidth(width, data) + width / 2,
             GetYAnchorForHeight(height, data) + height / 2 + firstLine, 0},
            {width, -height, 0}};
}

}  // namespace

void vqTextMesh::Describe(Base::TypeBuilder<vqTextMesh>& type) {
    type.Extends<vqBaseMesh>().Field("data", &vqTextMesh::_data);
}

void vqTextMesh::SetText(const std::string& text) {
    Reformat(_data.text, text);
    // Reformat does nothing for an equal text, so this line is what queues the rebuild then; the
    // cached text stays.
    SetNeedUpdate(UpdateFlags::UpdateAll);
}

void vqTextMesh::SetFont(std::shared_ptr<vqFontData> font) {
    _data.font = std::move(font);
    // The cached text was fitted with the measures of the previous font.
    _data.formattedTextCache.reset();
    RebuildAll();
}

void vqTextMesh::SetLineSpacing(float percent) {
    if (percent != _data.lineSpacing) {
        Restyle(_data.lineSpacing, percent);
    }
}

void vqTextMesh::SetScale(const Vector3& scale) {
    // The fit depends on the scale. The test has to come before Restyle, which overwrites the old
    // value.
    if (scale != _data.scale) {
        _data.formattedTextCache.reset();
    }
    Restyle(_data.scale, scale);
}

void vqTextMesh::SetSpacing(float spacing) {
    // Compares with the effective value: on a retina platform a stored 2 reads as 4, so setting 4
    // returns here.
    if (spacing == Spacing()) {
        return;
    }
    _data.formattedTextCache.reset();
    Restyle(_data.spacing, spacing);
}

int vqTextMesh::SortingOrder() {
    return CachedRenderer().SortingOrder();
}

void vqTextMesh::SetSortingOrder(int order) {
    if (order != SortingOrder()) {
        _data.renderLayer = order;
        CachedRenderer().SetSortingOrder(order);
    }
}

Engine::Bounds vqTextMesh::CurrentMeshBounds() {
    return EstimateBounds(_data, FormattedText().Text());
}

Engine::Bounds vqTextMesh::GetEstimatedMeshBoundsForString(std::string_view text) const {
    return EstimateBounds(_data, Base::DecodeUtf8(text));
}

std::array<Vector3, QUAD_VERTICES> vqTextMesh::LastLetterVertices() {
    // Goes by the current text, not by the buffers, which may end in empty quads. Three letters
    // without prewarming give (3 - 1) * 4 = 8, so corners 8 to 11. With no quads the subtraction
    // wraps round to a huge index, and `at` throws.
    const std::size_t first = (RequiredQuadCount() - 1) * QUAD_VERTICES;
    const std::vector<Vector3>& vertices = MeshVertices();
    return {vertices.at(first), vertices.at(first + 1), vertices.at(first + 2), vertices.at(first + 3)};
}

void vqTextMesh::SetNeedUpdate(UpdateFlags flags) {
    // The exchange runs only for a real flag, so UpdateNone does not mark the mesh as queued.
    if (flags != UpdateFlags::UpdateNone && !std::exchange(_isQueued, true)) {
        vqUpdateManager::QueueCommit(this);
    }
}

void vqTextMesh::UpdateMaterial() {
    if (_data.font) {
        SetCurrentMaterial(_data.font->material);
    }
}

void vqTextMesh::RebuildAll() {
    UpdateMaterial();
    SetNeedUpdate(UpdateFlags::UpdateAll);
}

void vqTextMesh::MakePixelPerfect() {
    const vqFontData& font = _data.Font();
    if (font.version <= 0 && vqCamera::CameraForLayer(Owner().Layer())) {
        Engine::Log::Error("Need to rebuild font.");
    }
    const float size =
        vqPixelPerfectHelper::ScaleFor(GetTransform(), font.invOrthoSize, font.halfTargetHeight);
    using Engine::Math::Sign;
    // Sign keeps a mirrored axis mirrored: a scale of (-2, 1, 1) and a size of 0.5 give (-0.5,
    // 0.5, 0.5).
    SetScale(Vector3{Sign(scale().x), Sign(scale().y), Sign(scale().z)} * size);
}

bool vqTextMesh::UsesSpriteCollection(const vqSpriteCollectionData& collection) const {
    return !_data.font || !_data.font->spriteCollection || _data.font->spriteCollection.get() == &collection;
}

void vqTextMesh::RepositionForCell(const LayoutCellInfo& info) {
    // An unchanged cell size keeps the formatted text, but SetAnchor asks for a rebuild each time.
    SetMaxTextLength(info.cellRect.width);
    SetMaxTextHeight(info.cellRect.height);
    SetAnchor(AlignmentFor(info.anchor));
    GetTransform().SetLocalPosition(info.MovedToAnchor(GetTransform().LocalPosition()));
}

bool vqTextMesh::DoNotUse__CommitInternal() {
    if (!_data.font) {
        return false;
    }
    // Cleared first: the queue drops a mesh whose rebuild throws, and the next change must queue it again.
    const bool wasChanged = std::exchange(_isQueued, false);
    const std::size_t required = RequiredQuadCount();
    // Indices depend on the quad count alone, so they are made again only on growth: without
    // prewarming, going from 10 letters to 4 keeps 10 quads, 6 of them empty. The vertices go in
    // first, so that no index points past them.
    if (required > _quadCount) {
        _quadCount = required;
        MeshClear();
        WriteMesh();
        SetTextMeshIndices(_triangles, _quadCount);
        SetMeshTriangles(_triangles);
    } else if (wasChanged) {
        WriteMesh();
    }
    return true;
}

void vqTextMesh::HandleCreate() {
    _defaultFontData = _data.font;
    if (_data.renderLayer != 0) {
        CachedRenderer().SetSortingOrder(_data.renderLayer);
    }
    RebuildAll();
}

std::size_t vqTextMesh::RequiredQuadCount() {
    const auto visible =
        std::ranges::count_if(FormattedText().Text(), [](char32_t character) { return character != U'\n'; });
    // Two lines of 2 letters need 4 quads, or 10 when 10 are prewarmed; the line break takes none.
    return static_cast<std::size_t>(std::max<std::ptrdiff_t>(visible, _data.prewarmedCharactersCount));
}

void vqTextMesh::WriteMesh() {
    // The shift and the tint below change the geometry in place, so it has to be generated anew
    // first, or they would be applied twice.
    SetTextMeshGeom(_geometry, _data, _quadCount);
    ShiftVertices();
    if (!_data.font->isPacked) {
        TintColors();
    }
    SetMeshVertices(_geometry.vertices);
    SetMeshUV(_geometry.uvs);
    SetMeshUV2(_geometry.uv2);
    SetMeshColors32(_geometry.colors);
    MeshRecalculateBounds();
    SetMeshBounds(vqBaseSprite::AdjustedMeshBounds(MeshBounds(), _data.renderLayer));
}

void vqTextMesh::ShiftVertices() {
    const bool snaps = !isRoundShiftDisabled && !*globalDisableRoundShift;
    const Vector3& custom = _data.font->resultMeshCustomOffset;
    // The depth counts only along with x or y: (0, 0, 5) moves nothing, while (1, 0, 5) also moves
    // z by 5.
    const Vector3 offset = custom.XY() == Engine::Vector2::Zero() ? Vector3::Zero() : custom;
    for (Vector3& vertex : _geometry.vertices) {
        vertex = (snaps ? VQ_RoundShiftExtentions::FloorVector(vertex) - TotalShift() : vertex) + offset;
    }
}

void vqTextMesh::TintColors() {
    const Color32 top = Color32::From(_data.color);
    const Color32 bottom = _data.useGradient ? Color32::From(_data.color2) : top;
    for (std::size_t vertex = 0; vertex < _geometry.colors.size(); ++vertex) {
        Color32& color = _geometry.colors[vertex];
        // The first two corners of a quad are its top: vertex 5 has the remainder 1 and gets
        // `top`, vertex 6 has 2 and gets `bottom`.
        color = Multiply(color, vertex % QUAD_VERTICES < 2 ? top : bottom);
        if (_data.font->premultipliedAlpha) {
            // Comes after the tint, so that the combined alpha counts: (200, 100, 0, 128) becomes
            // (100, 50, 0, 128).
            color = Multiply(color, {color.a, color.a, color.a, 255});
        }
    }
}

/*
 * Turns drawings into shared vertex and index lists, and merges neighbours that look alike into
 * batches. `Add` extends the last batch or opens a new one, and appends the mesh with its vertices
 * already placed in the world. `Flush` hands both lists to the device, draws each batch as a range
 * of indices, and resets the counts. The batches keep plain pointers to materials and textures, so
 * these must live until the flush.
 */
#include "engine/render/batcher.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace Engine {

namespace {

constexpr std::uint8_t OPAQUE = 255;

// Makes room for more items, moves the count past them and returns where they begin. With 6 of 8
// in use and 4 more wanted, it resizes to 20, returns the place of item 6 and sets the count to
// 10. The pointer holds only until the same list is extended again.
template <class T>
T* Extend(std::vector<T>& items, std::size_t& count, std::size_t more) {
    if (count + more > items.size()) {
        items.resize((count + more) * 2);
    }
    return items.data() + std::exchange(count, count + more);
}

Color32 Modulate(Color32 color, Color32 tint) {
    // Adding 127 rounds to the nearest value, and a tint of 255 leaves a channel as it was: (200 *
    // 255 + 127) / 255 is 200.
    const auto channel = [](int a, int b) { return static_cast<std::uint8_t>((a * b + 127) / 255); };
    return {channel(color.r, tint.r), channel(color.g, tint.g), channel(color.b, tint.b),
            channel(color.a, tint.a)};
}

// The material's own value goes before a global one, and that before the shader's default; null
// when none of them has the name.
const ShaderValues::Value* FindValue(const Material& material, std::string_view name) {
    const ShaderValues::Value* value = material.Find(name);
    value = value ? value : Shader::Globals().Find(name);
    return value ? value : material.GetShader()->Defaults().Find(name);
}

bool IsSolid(const Material& material) {
    if (!material.GetShader()->IsSolid()) {
        return false;
    }
    const ShaderValues::Value* color = FindValue(material, "_Color");
    return !color || color->vector.w >= 1;
}

Vector4 VectorFor(std::string_view name, const Material& material, const View& view, const Rect& rasterPart) {
    if (name == "_View") {
        return {view.center.x, view.center.y, view.halfSize.x, view.halfSize.y};
    }
    if (name == "_PixelSize") {
        return {view.pixelSize, 0, 0, 0};
    }
    if (name == "_Time") {
        return {static_cast<float>(Time::Elapsed()), 0, 0, 0};
    }
    const ShaderValues::Value* value = FindValue(material, name);
    const Vector4 vector = value ? value->vector : Vector4{0, 0, 0, 0};
    // The first two numbers scale and the last two shift, so only the latter lose the part's
    // origin. For a part at x 0.25 that is 0.5 wide, a scale of 0.5 and a shift of 0.25 become 1
    // and 0.
    if (name == "_MainTexPlacement" && rasterPart != Texture::WHOLE) {
        // Into the part of the texture that its raster holds.
        return {vector.x / rasterPart.width, vector.y / rasterPart.height,
                (vector.z - rasterPart.x) / rasterPart.width, (vector.w - rasterPart.y) / rasterPart.height};
    }
    return vector;
}

Texture& TextureFor(std::string_view name, const Material& material, Texture* mainTexture) {
    if (mainTexture && name == Material::MAIN_TEXTURE) {
        return *mainTexture;
    }
    const ShaderValues::Value* value = FindValue(material, name);
    // White stands in for a texture that is not set, so that the input has one to read.
    return value && value->texture ? *value->texture : *Texture::White();
}

}  // namespace

void Batcher::Add(const Drawing& drawing, const Matrix& localToWorld, bool nearFirst) {
    // Only the last batch is compared, which keeps the drawings in the order they were added:
    // looks A, B, A make three batches.
    if (_batches.empty() || _batches.back().mainTexture != drawing.mainTexture ||
        !_batches.back().material->LooksLike(*drawing.material)) {
        _batches.push_back({drawing.material, drawing.mainTexture, _indexCount, 0});
    }
    // Indices go first, as they are offset by the vertex count from before this mesh's vertices
    // are added.
    AddIndices(*drawing.mesh, nearFirst);
    AddVertices(drawing, localToWorld);
    _batches.back().indexCount = _indexCount - _batches.back().firstIndex;
}

void Batcher::Flush(GraphicsDevice& device, const View& view, DrawStatistics& statistics, bool byCoverage) {
    if (_batches.empty()) {
        return;
    }
    device.SetGeometry({_vertices.data(), _vertexCount}, {_indices.data(), _indexCount});
    statistics.triangles += static_cast<int>(_indexCount / 3);
    for (const Batch& batch : _batches) {
        Log::Guard([&] {
            const bool hasUnderlay = batch.material->GetShader()->HasUnderlay(*batch.material);
            // Without coverage, later triangles land on top, so the underlay has to be drawn
            // before its batch.
            if (hasUnderlay && !byCoverage) {
                statistics.drawCalls += Draw(device, batch, view, true, false);
            }
            statistics.drawCalls += Draw(device, batch, view, false, byCoverage);
            if (hasUnderlay && byCoverage) {
                statistics.drawCalls += Draw(device, batch, view, true, true);
            }
        });
    }
    _batches.clear();
    _vertexCount = 0;
    _indexCount = 0;
}

void Batcher::AddVertices(const Drawing& drawing, const Matrix& localToWorld) {
    const std::span positions = drawing.mesh->Vertices();
    const std::span normals = drawing.mesh->Normals();
    const std::span uvs = drawing.mesh->Uvs();
    const std::span colors = drawing.mesh->Colors32();
    const std::span tangents = drawing.mesh->Tangents();
    const Color32 tint = Color32::From(drawing.tint);
    const bool isTinted = tint != Color32::White();
    const auto [x, y, z, origin] = localToWorld;

    bool isOpaque = tint.a == OPAQUE;
    DeviceVertex* vertex = Extend(_vertices, _vertexCount, positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const Vector3 local = positions[i];
        const Color32 color = i < colors.size() ? colors[i] : Color32::White();
        // Colour and tint are tested apart, as their product is 255 only when both are.
        isOpaque &= color.a == OPAQUE;
        *vertex++ = {.position = local,
                     .normal = i < normals.size() ? normals[i] : Vector3{0, 0, 0},
                     .uv = i < uvs.size() ? uvs[i] : Vector2{0, 0},
                     .color = isTinted ? Modulate(color, tint) : color,
                     .index = static_cast<float>(static_cast<int>(i)),
                     .world = {origin.x + x.x * local.x + y.x * local.y + z.x * local.z,
                               origin.y + x.y * local.x + y.y * local.y + z.y * local.z},
                     .axisX = {x.x, x.y},
                     .axisY = {y.x, y.y},
                     .tangent = i < tangents.size() ? tangents[i] : Vector4{0, 0, 0, 0}};
    }
    // One vertex that is not opaque makes the whole batch blend, whatever its other drawings hold.
    _batches.back().hasOnlyOpaqueVertices &= isOpaque;
}

void Batcher::AddIndices(const Mesh& mesh, bool nearFirst) {
    // Leaves out one or two indices at the end that make no whole triangle: of 8, 6 are used.
    const std::span triangles = std::span(mesh.Triangles()).first(mesh.Triangles().size() / 3 * 3);
    const auto firstVertex = static_cast<std::uint32_t>(_vertexCount);
    std::uint32_t* index = Extend(_indices, _indexCount, triangles.size());
    if (!nearFirst) {
        for (const int corner : triangles) {
            *index++ = firstVertex + corner;
        }
        return;
    }
    // Reverses the triangles but not the corners within each, which keeps their winding: corners 0
    // 1 2 3 4 5 are written as 3 4 5 0 1 2.
    for (std::size_t end = triangles.size(); end > 0; end -= 3) {
        for (std::size_t corner = end - 3; corner < end; ++corner) {
            *index++ = firstVertex + triangles[corner];
        }
    }
}

bool Batcher::Draw(GraphicsDevice& device, const Batch& batch, const View& view, bool isUnderlay,
                   bool byCoverage) {
    const Material& material = *batch.material;
    DeviceProgram* program = material.GetShader()->OnDevice(device, material, isUnderlay, byCoverage);
    // Without a program the batch is skipped, and the false adds nothing to the count of draw
    // calls.
    if (!program) {
        return false;
    }
    program->Use();
    // Its raster is settled before its placement is read.
    Rect rasterPart = Texture::WHOLE;
    if (batch.mainTexture) {
        batch.mainTexture->OnDevice(device);
        rasterPart = batch.mainTexture->RasterPart();
    }
    const std::vector<DeviceProgram::Input>& inputs = program->Inputs();
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        if (inputs[i].isTexture) {
            program->Set(i, TextureFor(inputs[i].name, material, batch.mainTexture).OnDevice(device));
        } else {
            program->Set(i, VectorFor(inputs[i].name, material, view, rasterPart));
        }
    }
    // Blending is about half of what a plain triangle costs a software renderer.
    const bool coversAll = batch.hasOnlyOpaqueVertices && !isUnderlay && IsSolid(material);
    // Blending can be left out only when vertices, shader and material colour are all opaque, and
    // never for an underlay. A flush by coverage uses its own mode in place of either.
    const BlendMode blend = coversAll ? BlendMode::Off : material.GetShader()->Blend();
    device.DrawTriangles(batch.firstIndex, batch.indexCount, byCoverage ? BlendMode::Coverage : blend);
    return true;
}

}  // namespace Engine

/*
 * Stores puzzle meshes as numbered binary files and builds them again from there. `Save` checks
 * the mesh, takes a number from the player's `PhotoIdx` and writes the file; `LoadAll` tries the
 * numbers from 0 up to that same counter, so a counter set back would hide later photos.
 * `WriteMesh` and `ReadMesh` must keep the same order and size of fields, because nothing in the
 * file tells one layout from another.
 */
#include "game/core/content/photo_artwork.h"

#include <algorithm>

#include "base/errors.h"
#include "base/files.h"
#include "base/text.h"
#include "engine/core/log.h"
#include "engine/render/mesh.h"
#include "game/core/content/artwork_state.h"
#include "game/core/content/io_helper.h"
#include "game/core/player.h"

namespace Kelvary::Serialization::PhotoArtwork {

namespace {

using Engine::Mesh;
using Engine::Vector3;

constexpr std::int64_t HEADER_BYTES = 4;
// Three vectors of 12 bytes and one index of 4. A puzzle of 3 vertices therefore needs 4 + 3 * 40
// = 124 bytes.
constexpr std::int64_t VERTEX_BYTES = 40;

}  // namespace

// Still a pattern, as the name's own placeholder stays in it: number 7 gives
// "Photos/Photo_7.poly".
const std::string FULL_PATH = Base::Format(PATH, NAME);

namespace {

void WriteVector(Base::BinaryWriter& writer, const Vector3& vector) {
    for (const float value : {vector.x, vector.y, vector.z}) {
        writer.WriteFloat(value);
    }
}

Vector3 ReadVector(Base::BinaryReader& reader) {
    // The braces matter: they fix the reads from left to right, which the arguments of an ordinary
    // call would not.
    return {reader.ReadFloat(), reader.ReadFloat(), reader.ReadFloat()};
}

bool AreBelow(std::span<const int> indices, int count) {
    return std::ranges::all_of(indices, [count](int index) { return index >= 0 && index < count; });
}

bool IsComplete(const Mesh& mesh) {
    const std::size_t count = mesh.Vertices().size();
    // The sizes are compared first, because `first(count)` must not reach past the index list.
    // Only that many indices are checked, as `WriteMesh` stores one per vertex.
    return std::min({mesh.Triangles().size(), mesh.Normals().size(), mesh.Colors().size()}) >= count &&
           AreBelow(std::span(mesh.Triangles()).first(count), mesh.VertexCount());
}

int TakeFreeNumber() {
    // A reference, so the player's own counter moves on. If it is 3 while 3 and 4 are taken, 5 is
    // returned and 6 is left.
    int& counter = Player::Instance().PhotoIdx;
    // A folder or a link is no photo, but its name is not free either.
    while (Base::Files::IsTaken(IOHelper::GetAbsolutePath(Base::Format(FULL_PATH, counter)))) {
        ++counter;
    }
    return counter++;
}

void WriteMesh(Base::Stream& file, const Mesh& mesh) {
    Base::BinaryWriter writer(file);
    writer.WriteInt32(mesh.VertexCount());
    for (int i = 0; i < mesh.VertexCount(); ++i) {
        const Engine::Color& color = mesh.Colors()[i];
        WriteVector(writer, mesh.Vertices()[i]);
        writer.WriteInt32(mesh.Triangles()[i]);
        WriteVector(writer, mesh.Normals()[i]);
        WriteVector(writer, {color.r, color.g, color.b});
    }
    file.Close();
}

std::shared_ptr<Mesh> ReadMesh(Base::Stream& file, const std::string& path) {
    Base::BinaryReader reader(file);
    // A file too short for its header takes -1 and so fails the check below.
    const int count = file.Length() >= HEADER_BYTES ? reader.ReadInt32() : -1;
    // Checked before the loop, so a damaged count cannot set off a huge read. The product is 64
    // bits wide and does not overflow for large counts.
    if (count < 0 || file.Length() < HEADER_BYTES + VERTEX_BYTES * count) {
        throw Base::IoError(path + " is damaged: it is shorter than its vertex count.");
    }

    std::vector<Vector3> vertices, normals;
    std::vector<int> indices;
    std::vector<Engine::Color> colors;
    for (int i = 0; i < count; ++i) {
        vertices.push_back(ReadVector(reader));
        indices.push_back(reader.ReadInt32());
        normals.push_back(ReadVector(reader));
        const Vector3 color = ReadVector(reader);
        colors.push_back({color.x, color.y, color.z, 1});
    }
    if (!AreBelow(indices, count)) {
        throw Base::IoError(path + " is damaged: a triangle names a vertex that it does not have.");
    }

    const auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(vertices);
    mesh->SetTriangles(indices);
    mesh->SetNormals(normals);
    mesh->SetColors(colors);
    // The file holds no texture coordinates, so each vertex gets a default pair.
    mesh->SetUvs(std::vector<Engine::Vector2>(count));
    return mesh;
}

}  // namespace

std::optional<std::string> Save(const Mesh& mesh) {
    // Refused before a number is taken, so the counter stays as it was.
    if (!IsComplete(mesh)) {
        Engine::Log::Error("A photo puzzle needs an index, a normal and a colour for each vertex.");
        return std::nullopt;
    }
    const std::string name = Base::Format(NAME, TakeFreeNumber());
    const std::string path = Base::Format(PATH, name);
    const std::unique_ptr<Base::Stream> file = IOHelper::CreateFile(path);
    if (!file) {
        return std::nullopt;
    }
    try {
        WriteMesh(*file, mesh);
        return name;
    } catch (const Base::IoError& error) {
        Engine::Log::Error(error.what());
        // Half a file would keep all the others from loading.
        IOHelper::DeleteFile(path);
        return std::nullopt;
    }
}

std::vector<std::shared_ptr<Mesh>> LoadAll() {
    std::vector<std::shared_ptr<Mesh>> meshes;
    // The counter is the next number to try, so its file is normally missing. Gaps left by
    // `Delete` are passed over in the same way.
    for (int number = 0; number <= Player::Instance().PhotoIdx; ++number) {
        const std::string path = Base::Format(FULL_PATH, number);
        if (const std::unique_ptr<Base::Stream> file = IOHelper::OpenFile(path)) {
            meshes.push_back(ReadMesh(*file, path));
            // The same name that `Save` returned, so it can be given to `Delete`.
            meshes.back()->SetName(Base::Format(NAME, number));
        }
    }
    return meshes;
}

void Delete(const std::string& name) {
    // The state goes first, because that checks the name.
    ArtworkStateData::Delete(name);
    IOHelper::DeleteFile(Base::Format(PATH, name));
}

}  // namespace Kelvary::Serialization::PhotoArtwork

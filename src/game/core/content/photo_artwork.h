#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Mesh;
}

/// The puzzles made from the player's photos, as files in the data folder.
///
/// A file is little-endian: the vertex count (32 bits), and for each vertex its position (3 floats), one
/// entry of the triangle index list (32 bits), its normal (3 floats) and its red, green and blue (3 floats).
namespace Kelvary::Serialization::PhotoArtwork {

/// Patterns of a puzzle's file by its name, of its name by its number, and of its file by its number (the
/// first with the second put in).
constexpr const char* PATH = "Photos/{0}.poly";
constexpr const char* NAME = "Photo_{0}";
extern const std::string FULL_PATH;

/// Returns the new puzzle's name. A failure is logged and leaves no file; a mesh fails when it lacks an
/// index, a normal or a colour for one of its vertices.
std::optional<std::string> Save(const Engine::Mesh& mesh);

/// Oldest first. A damaged file (shorter than its vertex count, a negative count, an index out of range) is a
/// `Base::IoError` that names it. Bytes after the last vertex are no part of the puzzle.
std::vector<std::shared_ptr<Engine::Mesh>> LoadAll();

/// With its saved state. A name that could lead out of the folder is a `Base::ArgumentError`.
void Delete(const std::string& name);

}  // namespace Kelvary::Serialization::PhotoArtwork

/*
 * Builds a piece's data around a shared vertex list, so that copies of the struct do not duplicate
 * the corners, and describes it as text.
 */
#include "game/puzzle/polygon_data.h"

#include <fmt/format.h>

namespace Kelvary {

PolygonData PolygonData::Create(int id, std::vector<Engine::Vector3> vertices,
                                const Engine::Vector2& incenter, const Engine::Color& color) {
    return {id, std::make_shared<std::vector<Engine::Vector3>>(std::move(vertices)), incenter, color};
}

std::string PolygonData::ToString() const {
    // A null Vertices counts as 0.
    return fmt::format("[{}]: {} vertices, color: RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})", Idx,
                       Vertices ? Vertices->size() : 0, Color.r, Color.g, Color.b, Color.a);
}

}  // namespace Kelvary

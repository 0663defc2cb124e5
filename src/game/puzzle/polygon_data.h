#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace Kelvary {

/// One piece of an artwork. Copies share their corners.
struct PolygonData {
    static PolygonData Create(int id, std::vector<Engine::Vector3> vertices, const Engine::Vector2& incenter,
                              const Engine::Color& color);

    std::string ToString() const;

    /// From 1.
    int Idx = 0;
    /// Measured from the piece's incentre.
    std::shared_ptr<std::vector<Engine::Vector3>> Vertices;
    Engine::Vector2 Incetner;
    Engine::Color Color;
};

}  // namespace Kelvary

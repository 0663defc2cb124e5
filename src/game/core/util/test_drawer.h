#pragma once

#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

/// Where a debugging tool wants its shapes.
class IDebugDraw {
public:
    virtual ~IDebugDraw() = default;

    virtual void DrawSphere(const Engine::Vector3& center, float radius, const Engine::Color& color) = 0;
    virtual void DrawLine(const Engine::Vector2& from, const Engine::Vector2& to,
                          const Engine::Color& color) = 0;
};

/// Keeps a photo's triangulation for a debugging tool to show. The game itself never draws it.
class TestDrawer : public Engine::Component {
public:
    struct LineSegment {
        Engine::Vector2 from;
        Engine::Vector2 to;
    };

    static void Describe(Base::TypeBuilder<TestDrawer>& type);

    void Draw(IDebugDraw& canvas) const;

    std::vector<Engine::Vector3> Points;
    std::vector<LineSegment> Edges;
    std::vector<LineSegment> DelaunayTriangulation;
    float MapWidth = 500;
    float MapHeight = 500;
    /// Whether `Edges` are drawn.
    bool DrawVoronoyGrid = true;
};

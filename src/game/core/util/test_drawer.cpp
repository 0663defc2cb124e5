/*
 * Draws the points and segments held in its lists on a debug canvas, in a fixed colour for each
 * kind, and then the outline of the map.
 */
#include "game/core/util/test_drawer.h"

#include "engine/scene/describe.h"

namespace {

constexpr float POINT_RADIUS = 0.2f;
constexpr Engine::Color RED{1, 0, 0, 1};
constexpr Engine::Color MAGENTA{1, 0, 1, 1};
constexpr Engine::Color YELLOW{1, 1, 0, 1};

}  // namespace

void TestDrawer::Describe(Base::TypeBuilder<TestDrawer>& type) {
    // `Edges` and `DelaunayTriangulation` are not registered, so code that works from the
    // described fields does not see them.
    type.Field("Points", &TestDrawer::Points)
        .Field("MapWidth", &TestDrawer::MapWidth)
        .Field("MapHeight", &TestDrawer::MapHeight)
        .Field("DrawVoronoyGrid", &TestDrawer::DrawVoronoyGrid);
}

void TestDrawer::Draw(IDebugDraw& canvas) const {
    const auto drawLines = [&](const std::vector<LineSegment>& lines, const Engine::Color& color) {
        for (const LineSegment& line : lines) {
            canvas.DrawLine(line.from, line.to, color);
        }
    };
    for (const Engine::Vector3& point : Points) {
        canvas.DrawSphere(point, POINT_RADIUS, RED);
    }
    if (DrawVoronoyGrid) {
        drawLines(Edges, Engine::Color::White());
    }
    // The flag governs the white edges alone; the triangulation is drawn either way, after them.
    drawLines(DelaunayTriangulation, MAGENTA);

    const Engine::Vector2 a{0, 0}, b{0, MapHeight}, c{MapWidth, MapHeight}, d{MapWidth, 0};
    drawLines({{a, b}, {b, c}, {c, d}, {d, a}}, YELLOW);
}

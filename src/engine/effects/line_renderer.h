#pragma once

#include <vector>

#include "engine/math/curve.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace Engine {

/// A band with round ends along a list of points, facing the camera. Width and colour change from its start
/// to its end. Its material is "Materials/Line" unless it is given one.
class Ribbon : public Renderer {
public:
    static void Describe(Base::TypeBuilder<Ribbon>& type);

    /// The width is this, times the authored curve over the length if there is one.
    float Width() const { return _width; }
    void SetWidth(float width) { _width = width; }

    void SetStartColor(const Color& color) { _startColor = color; }
    void SetEndColor(const Color& color) { _endColor = color; }

protected:
    Drawing DrawAlong(const std::vector<Vector3>& points, bool isInWorldSpace);

private:
    float _width = 1;
    Curve _widthCurve;
    Color _startColor{1, 1, 1, 1};
    Color _endColor{1, 1, 1, 1};
    Mesh _mesh;
};

class LineRenderer : public Ribbon {
public:
    static void Describe(Base::TypeBuilder<LineRenderer>& type);

    const std::vector<Vector3>& Positions() const { return _positions; }
    void SetPositions(std::vector<Vector3> positions) { _positions = std::move(positions); }

    void SetUsesWorldSpace(bool usesWorldSpace) { _usesWorldSpace = usesWorldSpace; }

    Drawing GetDrawing() override { return DrawAlong(_positions, _usesWorldSpace); }

private:
    std::vector<Vector3> _positions;
    bool _usesWorldSpace = true;
};

/// Marks the way that the object has come: it starts at the object. Switching it off wipes it.
class TrailRenderer : public Ribbon {
public:
    static void Describe(Base::TypeBuilder<TrailRenderer>& type);

    /// How long a point stays.
    float Seconds() const { return _seconds; }
    void SetSeconds(float seconds) { _seconds = seconds; }

    int PointCount() const { return static_cast<int>(_points.size()); }
    void Clear();

    Drawing GetDrawing() override { return DrawAlong(_points, true); }

protected:
    void HandleDisable() override;

private:
    void HandleLateFrame() override;

    float _seconds = 0.5f;
    /// The newest first.
    std::vector<Vector3> _points;
    std::vector<double> _times;
};

}  // namespace Engine

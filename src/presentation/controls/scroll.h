#pragma once

#include <array>
#include <optional>

#include "base/event.h"
#include "engine/math/rect.h"
#include "engine/scene/component.h"

namespace Engine {
class RectTransform;
class TransformGesture;
enum class GestureState;
}  // namespace Engine

/// Moves its object with the finger, lets it coast after a release, and springs it back from beyond its
/// edges. It adds a rectangle and a drag gesture to an object that lacks them, and fills its parent.
class Scroll : public Engine::Component {
public:
    enum class Axis { X = 1, Y = 2, XY = 3 };
    enum class Border { Top = 0, Right = 1, Bottom = 2, Left = 3 };
    using BorderReachedHandler = Base::Callback<void(Scroll& sender, Border border)>;

    static void Describe(Base::TypeBuilder<Scroll>& type);

    /// From 1 to 10: how many times further than the content the finger travels beyond an edge.
    float ElasticDrag() const { return _elasticDrag; }
    void SetElasticDrag(float drag);

    Engine::Vector2 ScreenSize() const;
    /// The local position at which that edge of the content comes into view.
    float BorderTop() const { return -Slack().y - Borders.y; }
    float BorderBottom() const { return Slack().y - Borders.y; }
    float BorderLeft() const { return Slack().x - Borders.x; }
    float BorderRight() const { return -Slack().x - Borders.x; }

    /// Keeps within the borders. It does not end a fling.
    void JumpTo(const Engine::Vector2& position, bool animate);

    /// Raised for a fling or a release beyond an edge, not during a drag.
    Base::Event<Scroll&, Border> OnBorderReached;

    Axis ActiveAxis = Axis::XY;
    float InertiaTime = 0.5f;
    float BounceTime = 0.5f;
    /// How far the content may pass an edge.
    float ElasticZone = 0;
    /// The content's size, and in x and y its centre.
    Engine::Rect Borders;

protected:
    void HandleCreate() override;
    void HandleStart() override;

private:
    /// The movement along one axis.
    struct Motion {
        float Position() const { return origin + offset; }

        float origin = 0;
        float offset = 0;
        /// Per frame. During a bounce it holds the overshoot instead.
        float speed = 0;
        /// 0 while there is no bounce.
        float bounceTime = 0;
    };

    struct Edge {
        Border border;
        float position;
        /// 1 when the outside lies above `position`, else -1.
        float side;
    };

    void HandleFrame() override;
    void HandleGesture(Engine::GestureState state);
    void BeginDrag();
    void Drag();
    void Release();
    void RecordMove();
    void ResistBeyondEdge(Axis axis);
    void Coast(Axis axis);
    void HitEdge(Motion& motion, const Edge& edge, float shownPosition);
    bool HasComeToRest() const;
    void Place();

    bool Moves(Axis axis) const { return ActiveAxis == axis || ActiveAxis == Axis::XY; }
    Motion& MotionOf(Axis axis) { return axis == Axis::X ? _x : _y; }
    std::optional<Edge> PassedEdge(Axis axis) const;
    Engine::Vector2 Slack() const { return (Borders.Size() - ScreenSize()) / 2; }
    Engine::Vector2 FingerPoint() const;

    float _elasticDrag = 3;
    Engine::Ref<Engine::RectTransform> _transform;
    Engine::Ref<Engine::TransformGesture> _gesture;

    Motion _x;
    Motion _y;
    /// The finger, in world units.
    Engine::Vector2 _startedPoint;
    Engine::Vector2 _prevPoint;
    Engine::Vector2 _currentPoint;
    /// A ring of the finger's latest moves, which give the speed at a release.
    std::array<Engine::Vector2, 5> _lastOffsets;
    std::size_t _lastOffsetIdx = 0;
    bool _underInertia = false;
    float _inertiaTime = 0;
};

/// Keeps the size delta of a content rectangle from falling below that of its own.
class ScrollViewContent : public Engine::Component {
public:
    static void Describe(Base::TypeBuilder<ScrollViewContent>& type);

protected:
    void HandleRectChange() override;

private:
    Engine::Ref<Engine::RectTransform> _rectTransform;
};

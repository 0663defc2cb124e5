#pragma once

#include <array>

#include "engine/scene/rect_transform.h"

namespace Engine {
class TransformGesture;
}

namespace Kelvary {

/// Moves a centred content rectangle inside a working area: with the finger, on by inertia, and elastically
/// past its ends. The first move of a drag decides whether this view or its `parent` gets the drag.
class ScrollView : public Engine::Component {
public:
    static void Describe(Base::TypeBuilder<ScrollView>& type);

    const Engine::Ref<Engine::RectTransform>& Content() const { return _content; }
    bool Horizontal() const { return _axis.x != 0; }
    bool Vertical() const { return _axis.y != 0; }

    /// The steps of a drag; each ignores an empty view.
    static void OnTransformStarted(const Engine::Ref<ScrollView>& view);
    static void OnTransformed(const Engine::Ref<ScrollView>& view, const Engine::TransformGesture& gesture);
    static void OnTransformCompleted(const Engine::Ref<ScrollView>& view);

    /// Ends the inertia and any eased move.
    void Stop();
    /// Lets the content go as a release does, without any inertia: from now on the overscroll allowance
    /// shrinks from full, and each frame's clamp pulls the content back inside its limits.
    void Correct();

    /// How far the content may lie from the centre; y is negative for content shorter than the area.
    Engine::Vector2 GetMaxOffset() const;
    void ClampPosition();
    void ClampAxis(float offset, float maxOffset, float& localPosition) const;

    void ResetContentPosition();
    /// Horizontally.
    void ScrollTo(float position);
    Engine::Routine GoToPosition(Engine::Vector3 position);

    Engine::Ref<ScrollView> parent;
    /// Optional: corrects where the inertia ends. A snapping view is clamped only while the finger moves.
    Base::Callback<Engine::Vector3(const Engine::Vector3&)> Snapping;

protected:
    void HandleCreate() override;

private:
    /// The release speed is the mean of all slots, although only the first five are ever written.
    static constexpr std::size_t HISTORY_SLOTS = 7;
    static constexpr std::size_t RECORDED_MOVES = 5;

    void HandleFrame() override;
    /// This view or its parent, as the first move of the drag decided.
    Engine::Ref<ScrollView> DragTaker();
    void OnDragStarted();
    void OnDragMoved();
    void OnDragEnded();
    void StepInertia();
    void ShrinkOverscroll();

    Engine::Ref<Engine::TransformGesture> _transformGesture;
    Engine::Ref<Engine::RectTransform> _content;
    Engine::Ref<Engine::RectTransform> _workingArea;
    /// The factor of the movement on each axis.
    Engine::Vector3 _axis;
    /// From the release speed, in units a move, to the distance of the inertia.
    float _inertia = 0;
    /// The largest overscroll, and the rate at which it decays after the release.
    float _elasticity = 0;
    float _elasticityFactor = 1;

    Engine::Vector2 _firstDelta;
    bool _transformCompleted = false;
    /// The share of `_elasticity` that is allowed now.
    float _elasticityValue = 0;
    std::array<Engine::Vector2, HISTORY_SLOTS> _lastMoves{};
    std::size_t _lastIdx = 0;
    Engine::Vector3 _inertiaStartPos;
    Engine::Vector3 _inertiaDelta;
    float _inertiaProgress = 1;
};

}  // namespace Kelvary

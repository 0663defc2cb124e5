#pragma once

#include <string>
#include <vector>

#include "base/event.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "presentation/controls/authored_call.h"

namespace Engine {
class RectTransform;
class TransformGesture;
}  // namespace Engine

/// Drags a row of equally wide pages, and snaps it to a whole page on release. Pages count from 1. It runs
/// on unscaled time.
class PageSelector : public Engine::Component {
public:
    static void Describe(Base::TypeBuilder<PageSelector>& type);

    /// Begins to follow the first drag gesture on or below this object.
    void Init(float pageWidth, int numberOfpages);
    /// Like `Init`, this drops the listeners of `PageSwitched`; the authored ones stay.
    void UpdatePage(float pageWidth, int numberOfpages);

    int currentPageNumber() const;
    void SwitchToPage(int value);
    /// Glides at ten pages a second.
    void SoftSwitchToPage(int value);
    void PageSwitchedSound();

    /// Also raised after every snap, and in every frame of a glide.
    Base::Event<> PageSwitched;

    Engine::Ref<Engine::RectTransform> content;
    /// The finger's speed counts towards the snap, which then eases out.
    bool inertion = false;
    /// A short, fast flick turns a page.
    bool swipesEnabled = false;
    std::string sfx;

private:
    void BeginDrag();
    void Drag();
    void EndDrag();
    float PagesToTurn(float dragSeconds) const;
    Engine::Routine MoveToNearestAnchor(float dragSeconds);
    Engine::Routine MoveToPage(Engine::Vector2 newPosition);
    void AnnounceSwitch();

    float StripX() const;
    float MaxRightOffset() const { return _width * (1 - _pageCount); }
    float WithinLimits(float x) const;
    Engine::Vector2 PositionOfPage(int page) const;

    std::vector<AuthoredCall> _authoredListeners;
    Engine::Ref<Engine::TransformGesture> _gesture;
    float _width = 0;
    float _pageCount = 1;
    int _pageIndex = 0;
    double _dragStartTime = 0;
    float _startPosition = 0;
    Engine::Vector2 _targetPosition;
    bool _isSnapping = false;
};

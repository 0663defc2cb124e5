/*
 * Moves a strip of pages by its anchored x, which is 0 at the first page and falls by one page
 * width for each further page. A gesture passes through `BeginDrag`, `Drag` and `EndDrag`, and the
 * last of these starts a coroutine that snaps to the page chosen by `PagesToTurn`. `_isSnapping`
 * keeps drag events from competing with that snap until a new drag cancels it. Page positions and
 * counts rest on the width and number given to `Init` or `UpdatePage`, so one of them must come
 * first.
 */
#include "presentation/controls/page_selector.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/input/gestures.h"
#include "engine/scene/describe.h"
#include "engine/scene/rect_transform.h"
#include "presentation/host.h"

using Engine::Vector2;
namespace Math = Engine::Math;

namespace {

constexpr float MAX_LEFT_OFFSET = 0;
constexpr float DRAG_BEYOND_LIMITS = 0.125f;

/// How long the finger's speed is taken to carry on.
constexpr float INERTIA_SECONDS = 0.1f;
constexpr float FLICK_SPEED = 1080;
/// The parts of a page that turn the first page, and each further one.
constexpr float FIRST_TURN = 0.4f;
constexpr float FURTHER_TURN = 1.6f;

constexpr float SNAP_SPEED = 8;
constexpr float LAST_SNAP_SPEED = 0.1f;
constexpr float GLIDE_PAGES_PER_SECOND = 10;

/// Exact at its end, unlike `Vector2::Lerp`.
Vector2 Between(const Vector2& from, const Vector2& to, float progress) {
    return {std::lerp(from.x, to.x, progress), std::lerp(from.y, to.y, progress)};
}

}  // namespace

void PageSelector::Describe(Base::TypeBuilder<PageSelector>& type) {
    type.Field("content", &PageSelector::content)
        .Field("inertion", &PageSelector::inertion)
        .Field("swipesEnabled", &PageSelector::swipesEnabled)
        .Field("sfx", &PageSelector::sfx)
        .Field("PageSwitched", &PageSelector::_authoredListeners);
}

void PageSelector::Init(float pageWidth, int numberOfpages) {
    // The gesture is looked up and subscribed to only once, so calling `Init` again does not
    // double the handlers.
    if (!_gesture) {
        _gesture = Owner().GetComponentInChildren<Engine::TransformGesture>();
        _gesture->TransformStarted.Add(this, &PageSelector::BeginDrag);
        _gesture->Transformed.Add(this, &PageSelector::Drag);
        _gesture->TransformCompleted.Add(this, &PageSelector::EndDrag);
    }
    UpdatePage(pageWidth, numberOfpages);
}

void PageSelector::UpdatePage(float pageWidth, int numberOfpages) {
    _width = pageWidth;
    _pageCount = static_cast<float>(numberOfpages);
    _pageIndex = 0;
    // Code that wants this event has to subscribe after `Init` or `UpdatePage`, not before. The
    // strip itself is not moved here.
    PageSwitched.Clear();
}

int PageSelector::currentPageNumber() const {
    // With a width of 1000 and x = -1500 this gives floor(1.5) + 1 = 2, so a page counts as
    // current until the strip has moved a full width past it.
    return Math::FloorToInt(-WithinLimits(StripX()) / _width) + 1;
}

void PageSelector::SwitchToPage(int value) {
    content->SetAnchoredPosition(PositionOfPage(value));
    AnnounceSwitch();
}

void PageSelector::SoftSwitchToPage(int value) {
    StartRoutine(MoveToPage(PositionOfPage(value)));
}

void PageSelector::PageSwitchedSound() {
    Presentation::Host().PlaySfx(sfx, false, 1);
}

void PageSelector::BeginDrag() {
    // A new drag completes an unfinished snap at once, so that `_startPosition` below is taken
    // from the snap's target. Clearing the flag lets `Drag` and `EndDrag` work again, and the
    // stopped coroutine no longer announces or plays its sound.
    if (std::exchange(_isSnapping, false)) {
        content->SetAnchoredPosition(_targetPosition);
    }
    StopAllRoutines();
    _dragStartTime = Engine::Time::RealTimeSinceStart();
    _startPosition = StripX();
}

void PageSelector::Drag() {
    if (_isSnapping) {
        return;
    }
    // The limits are tested before the move, so the step that crosses an edge still counts in
    // full. Beyond it, a finger movement of 80 moves the strip by 10.
    const bool isBeyondLimits = StripX() > MAX_LEFT_OFFSET || StripX() < MaxRightOffset();
    const float move = _gesture->DeltaPosition().x * (isBeyondLimits ? DRAG_BEYOND_LIMITS : 1);
    content->SetAnchoredPosition(content->AnchoredPosition() + Vector2{move, 0});
    // Truncation goes towards zero: at a width of 1000, x = -999 still gives 0 and x = -1500 gives
    // -1. Listeners hear only of changes in this whole number, not of every movement.
    const int pageIndex = Math::RoundToInt(std::trunc(StripX() / _width));
    if (std::exchange(_pageIndex, pageIndex) != pageIndex) {
        AnnounceSwitch();
    }
}

void PageSelector::EndDrag() {
    if (!_isSnapping) {
        StartRoutine(
            MoveToNearestAnchor(static_cast<float>(Engine::Time::RealTimeSinceStart() - _dragStartTime)));
    }
}

// Returns a signed number of pages, negative towards higher page numbers. At a width of 1000 and
// without inertion or swipes, a drag of -500 gives -1 and one of -300 gives 0. A drag of -1700
// passes the loop once, leaves 0.7, which is above 0.4, and gives -2.
float PageSelector::PagesToTurn(float dragSeconds) const {
    const float distance = StripX() - _startPosition;
    const float speed = dragSeconds > 0 ? distance / dragSeconds : 0;
    float dragged = distance / _width;
    if (inertion) {
        dragged += speed / _width * INERTIA_SECONDS;
    }
    if (swipesEnabled && std::abs(dragged) < FIRST_TURN && std::abs(speed) > FLICK_SPEED) {
        // A flick of 100 in 0.05 s has a speed of 2000; at a width of 1000 it raises 0.1 to 1.1,
        // which turns one page.
        dragged += Math::Sign(speed);
    }
    float pages = 0;
    // The cap keeps the loop short however fast the finger was.
    float left = std::min(std::abs(dragged), _pageCount);
    for (; left >= FURTHER_TURN; left -= 1) {
        pages += 1;
    }
    return Math::Sign(dragged) * (left > FIRST_TURN ? pages + 1 : pages);
}

Engine::Routine PageSelector::MoveToNearestAnchor(float dragSeconds) {
    _isSnapping = true;
    const Vector2 start = content->AnchoredPosition();
    _targetPosition = {WithinLimits(_startPosition + PagesToTurn(dragSeconds) * _width), start.y};
    float progress = Engine::Time::UnscaledDeltaTime();
    do {
        co_await Engine::NextFrame();
        // Without inertion the snap takes about 1/8 s. With it, the speed drops from 8 to 0.1 as
        // progress grows, so the strip slows down towards its target.
        const float speed = inertion ? Math::Lerp(SNAP_SPEED, LAST_SNAP_SPEED, progress) : SNAP_SPEED;
        progress = std::min(1.0f, progress + Engine::Time::UnscaledDeltaTime() * speed);
        content->SetAnchoredPosition(Between(start, _targetPosition, progress));
    } while (progress < 1);
    AnnounceSwitch();
    _isSnapping = false;
    PageSwitchedSound();
}

Engine::Routine PageSelector::MoveToPage(Vector2 newPosition) {
    const Vector2 start = content->AnchoredPosition();
    // Dividing by the distance in pages keeps the pace constant: three pages take about 0.3 s.
    // When the strip is already in place this is 0, but the loop is then skipped before the
    // division.
    const float pages = std::abs(start.x - newPosition.x) / _width;
    for (float progress = 0; progress < 1 && StripX() != newPosition.x;) {
        co_await Engine::NextFrame();
        progress =
            std::min(1.0f, progress + Engine::Time::UnscaledDeltaTime() / pages * GLIDE_PAGES_PER_SECOND);
        content->SetAnchoredPosition(Between(start, newPosition, progress));
        AnnounceSwitch();
    }
}

void PageSelector::AnnounceSwitch() {
    AuthoredCall::InvokeAll(_authoredListeners);
    PageSwitched.Raise();
}

float PageSelector::StripX() const {
    return content->AnchoredPosition().x;
}

float PageSelector::WithinLimits(float x) const {
    return Math::Clamp(x, MaxRightOffset(), MAX_LEFT_OFFSET);
}

Vector2 PageSelector::PositionOfPage(int page) const {
    // With four pages of width 1000, page 3 lies at -2000, and page 9 is held at the last page,
    // -3000.
    return {WithinLimits(-_width * (static_cast<float>(page) - 1)), content->AnchoredPosition().y};
}

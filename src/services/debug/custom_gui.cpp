/*
 * Switches the debug overlay on and off and tells its panels when to show. HandleCreate prepares
 * the ring of tap times and subscribes WatchInput, which records a tap, tests the three switches
 * and flips a static flag. HandleLateFrame reads that flag and raises OnDebugGUI.
 */
#include "services/debug/custom_gui.h"

#include <algorithm>
#include <limits>

#include "base/type_builder.h"
#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "services/custom_debug.h"

namespace {

constexpr std::size_t SWITCH_FINGERS = 4;

Base::Static<bool> needShowDebugGui;
/// Whether the switch was held in the last frame.
Base::Static<bool> needShowDebugSwitch;

}  // namespace

void CustomGUI::Describe(Base::TypeBuilder<CustomGUI>& type) {
    type.Field("shouldStopTouches", &CustomGUI::_shouldStopTouches)
        .Field("clicksCount", &CustomGUI::_clicksCount)
        .Field("secondsForClicks", &CustomGUI::_secondsForClicks)
        .Field("clicksRectMinRelativePosition", &CustomGUI::_clicksRectMinRelativePosition)
        .Field("clicksRectMaxRelativePosition", &CustomGUI::_clicksRectMaxRelativePosition);
}

bool CustomGUI::IsDevicePlatform() {
#if defined(__ANDROID__) || defined(__ENVIRONMENT_IPHONE_OS_VERSION_MIN_REQUIRED__)
    return true;
#else
    return false;
#endif
}

bool CustomGUI::IsSimultaneousTouchesSwitchAvailable() const {
    // Exactly four touches count; a fifth finger ends the hold.
    return IsDevicePlatform() && Engine::Input::Touches().size() == SWITCH_FINGERS;
}

bool CustomGUI::IsRightMouseButtonSwitchAvailable() const {
    return !IsDevicePlatform() && Engine::Input::WasRightButtonPressed();
}

bool CustomGUI::IsMultipleClicksSwitchAvailable() const {
    const double oldestAllowed = Engine::Time::RealTimeSinceStart() - _secondsForClicks;
    // All slots must be recent, so the oldest decides. With five taps from 10.0 to 11.6 and a
    // window of 2 seconds, a check at 11.6 allows 9.6 or later and succeeds; a first tap at 9.0
    // would fail it.
    return !_clickTimes.empty() && std::ranges::min(_clickTimes) >= oldestAllowed;
}

void CustomGUI::HandleCreate() {
    SingletonBehaviour::HandleCreate();
    if (!CustomDebug::Enable()) {
        SetEnabled(false);
        Engine::Destroy(this);
        // Returning here leaves the input subscription out, so WatchInput never runs in other
        // builds.
        return;
    }
    ResetClicks();
    Engine::Input::Updated->Add(this, &CustomGUI::WatchInput);
}

void CustomGUI::WatchInput() {
    if (!IsActiveAndEnabled()) {
        return;
    }
    // Comes before the tests so that the last tap needed counts in its own frame.
    RecordClick();
    const bool isHeld = IsSimultaneousTouchesSwitchAvailable() || IsRightMouseButtonSwitchAvailable() ||
                        IsMultipleClicksSwitchAvailable();
    // Flips only when the hold begins; otherwise four resting fingers would toggle the overlay in
    // every frame.
    if (isHeld && !*needShowDebugSwitch) {
        *needShowDebugGui = !*needShowDebugGui;
        ResetClicks();
    }
    *needShowDebugSwitch = isHeld;

    if (*needShowDebugGui && _shouldStopTouches) {
        Engine::Input::Reset();
    }
}

void CustomGUI::HandleLateFrame() {
    if (*needShowDebugGui) {
        OnDebugGUI->Raise();
    }
}

void CustomGUI::RecordClick() {
    using Engine::Vector2;
    // An empty ring, from a count of zero or less, would make the modulo below divide by zero.
    if (!Engine::Input::WasPointerPressed() || _clickTimes.empty()) {
        return;
    }
    const Vector2 click = Engine::Input::PointerPosition();
    const Vector2 min = Vector2::Scale(_clicksRectMinRelativePosition, Engine::Screen::Size());
    const Vector2 max = Vector2::Scale(_clicksRectMaxRelativePosition, Engine::Screen::Size());
    if (click.x >= min.x && click.x <= max.x && click.y >= min.y && click.y <= max.y) {
        _clickTimes[_clickTimesIndex] = static_cast<float>(Engine::Time::RealTimeSinceStart());
        _clickTimesIndex = (_clickTimesIndex + 1) % _clickTimes.size();
    }
}

void CustomGUI::ResetClicks() {
    // The lowest float is older than any window, so a full set of new taps is needed before the
    // switch can fire again.
    _clickTimes.assign(std::max(_clicksCount, 0), std::numeric_limits<float>::lowest());
}

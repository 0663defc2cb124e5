#pragma once

#include <vector>

#include "base/event.h"
#include "engine/math/vector.h"
#include "services/singleton_behaviour.h"

/// The switch of the debug overlay: four fingers on a phone, the right mouse button elsewhere, or quick taps
/// in a part of the screen. Outside debug builds it removes itself.
class CustomGUI : public SingletonBehaviour<CustomGUI> {
public:
    static void Describe(Base::TypeBuilder<CustomGUI>& type);

    /// Raised late in every frame while the overlay is on, for the debug panels to show themselves.
    static inline Base::StaticEvent<> OnDebugGUI;

    static bool IsDevicePlatform();
    bool IsSimultaneousTouchesSwitchAvailable() const;
    bool IsRightMouseButtonSwitchAvailable() const;
    bool IsMultipleClicksSwitchAvailable() const;

protected:
    void HandleCreate() override;

private:
    /// Runs as soon as the frame's input is known, so that it can keep it from the game.
    void WatchInput();
    void HandleLateFrame() override;
    void RecordClick();
    void ResetClicks();

    bool _shouldStopTouches = false;
    int _clicksCount = 5;
    float _secondsForClicks = 2;
    /// As fractions of the screen.
    Engine::Vector2 _clicksRectMinRelativePosition;
    Engine::Vector2 _clicksRectMaxRelativePosition;

    /// A ring of the real times of the last taps.
    std::vector<float> _clickTimes;
    std::size_t _clickTimesIndex = 0;
};

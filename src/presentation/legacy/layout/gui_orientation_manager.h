#pragma once

#include <optional>

#include "base/event.h"
#include "engine/core/application.h"
#include "engine/platform/orientation.h"
#include "services/singleton_behaviour.h"

class SizeHelperSettings;

enum class GUILayouterRotationType { Both = 0, Portrait = 1, Landscape = 2 };

/// Follows the device between portrait and landscape, turning the base size with it, and tells the layouters.
class GUIOrientationManager : public SingletonBehaviour<GUIOrientationManager> {
public:
    static inline Base::StaticEvent<GUILayouterRotationType> OnDeviceOrientationChanged;

    /// Never `Both`: until the first turn it goes by the screen's shape.
    static GUILayouterRotationType CurrentRotationType();

    void CheckOrientation();
    void RotateToLandscape() { RotateTo(GUILayouterRotationType::Landscape); }
    void RotateToPortrait() { RotateTo(GUILayouterRotationType::Portrait); }
    SizeHelperSettings& CachedSizeHelperSettings() const;

protected:
    void HandleCreate() override;

private:
    void HandleFrame() override { CheckOrientation(); }
    void FollowDevice();
    void FollowScreen();
    void RotateTo(GUILayouterRotationType rotation);

    Engine::DeviceOrientation _lastDeviceOrientation = Engine::DeviceOrientation::Unknown;
    std::optional<Engine::ScreenOrientation> _lastScreenOrientation;
};

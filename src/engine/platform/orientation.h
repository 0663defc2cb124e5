#pragma once

#include <set>

#include "base/statics.h"

namespace Engine {

enum class DeviceOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    FaceUp = 5,
    FaceDown = 6,
};

/// How the device is held. A platform that can tell keeps this up to date; a desktop never turns.
struct DeviceRotation {
    DeviceOrientation orientation = DeviceOrientation::Unknown;
    /// The upright orientations that the screen may follow by itself.
    std::set<DeviceOrientation> automatic;
};

inline Base::Static<DeviceRotation> CurrentDeviceRotation;

}  // namespace Engine

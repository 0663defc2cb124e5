/*
 * Looks at the orientation on each frame and, when it has changed to one that counts, reduces it
 * to portrait or landscape for RotateTo. That step brings the shared base size and the static
 * current rotation into line before it tells the listeners.
 */
#include "presentation/legacy/layout/gui_orientation_manager.h"

#include <algorithm>

#include "presentation/toolkit/size_helper.h"

using Rotation = GUILayouterRotationType;

namespace {

Base::Static<Rotation> currentRotationType;

template <class Orientation>
Rotation RotationOf(Orientation orientation) {
    const bool isLandscape =
        orientation == Orientation::LandscapeLeft || orientation == Orientation::LandscapeRight;
    return isLandscape ? Rotation::Landscape : Rotation::Portrait;
}

}  // namespace

Rotation GUIOrientationManager::CurrentRotationType() {
    // Both means here that no rotation has been recorded yet.
    if (*currentRotationType == Rotation::Both) {
        *currentRotationType = RotationOf(Engine::Screen::Orientation());
    }
    return *currentRotationType;
}

void GUIOrientationManager::CheckOrientation() {
    if (Engine::CurrentDeviceRotation->automatic.empty()) {
        FollowScreen();
    } else {
        FollowDevice();
    }
}

SizeHelperSettings& GUIOrientationManager::CachedSizeHelperSettings() const {
    return SizeHelperSettings::Instance();
}

void GUIOrientationManager::HandleCreate() {
    SingletonBehaviour::HandleCreate();
    CheckOrientation();
}

void GUIOrientationManager::FollowDevice() {
    const auto& [orientation, automatic] = *Engine::CurrentDeviceRotation;
    // The new orientation is remembered even if it is not among the automatic ones, so a device
    // that passes through such a position and comes back raises the event again.
    if (std::exchange(_lastDeviceOrientation, orientation) != orientation &&
        automatic.contains(orientation)) {
        RotateTo(RotationOf(orientation));
    }
}

void GUIOrientationManager::FollowScreen() {
    const Engine::ScreenOrientation orientation = Engine::Screen::Orientation();
    if (std::exchange(_lastScreenOrientation, orientation) != orientation) {
        RotateTo(RotationOf(orientation));
    }
}

void GUIOrientationManager::RotateTo(Rotation rotation) {
    SizeHelperSettings& settings = CachedSizeHelperSettings();
    // Swaps only when shape and rotation disagree: 1024 by 768 becomes 768 by 1024 for Portrait,
    // and a second Portrait leaves it so.
    if ((settings.baseWidth > settings.baseHeight) != (rotation == Rotation::Landscape)) {
        std::swap(settings.baseWidth, settings.baseHeight);
    }
    *currentRotationType = rotation;
    // Raised last, so that listeners find the new size and rotation. A turn from LandscapeLeft to
    // LandscapeRight raises it too.
    OnDeviceOrientationChanged->Raise(rotation);
}

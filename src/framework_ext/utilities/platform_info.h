#pragma once

#include <memory>
#include <string>

namespace Engine {
class Texture;
}

namespace Modules::Quorin {

enum class AndroidTarget { None, GooglePlay, Amazon, Samsung };

struct PlatformInfo {
    /// The store that the Android build is made for.
    static constexpr Quorin::AndroidTarget AndroidTarget() { return Quorin::AndroidTarget::GooglePlay; }
};

}  // namespace Modules::Quorin

namespace Modules::Quorin::Utilities {

enum class PlatformSplashOrientation { Universal, Portrait, Landscape };

/// One of a platform's slots for a splash image.
class PlatformSplash {
public:
    PlatformSplash(std::string serializedPropertyName, std::string description, int width, int height,
                   int targetDevice, PlatformSplashOrientation orientation);
    PlatformSplash(std::string serializedPropertyName, std::string description, int targetDevice,
                   PlatformSplashOrientation orientation);

    bool HasFixedSize() const { return Width > 0 && Height > 0; }

    /// "Phone (1080x1920, Portrait)".
    std::string ToString() const;

    const std::string SerializedPropertyName;
    const std::string Description;
    /// In pixels; 0 when any size will do.
    const int Width;
    const int Height;
    const int TargetDevice;
    const PlatformSplashOrientation Orientation;
    std::shared_ptr<Engine::Texture> Texture;
};

}  // namespace Modules::Quorin::Utilities

/*
 * Describes a slot for a splash image and builds its display label. The constructor without a size
 * delegates to the full one with 0 by 0, which HasFixedSize reads as any size, so ToString then
 * leaves the dimensions out.
 */
#include "framework_ext/utilities/platform_info.h"

#include "base/text.h"

namespace Modules::Quorin::Utilities {

PlatformSplash::PlatformSplash(std::string serializedPropertyName, std::string description, int width,
                               int height, int targetDevice, PlatformSplashOrientation orientation)
    : SerializedPropertyName(std::move(serializedPropertyName)),
      Description(std::move(description)),
      Width(width),
      Height(height),
      TargetDevice(targetDevice),
      Orientation(orientation) {}

PlatformSplash::PlatformSplash(std::string serializedPropertyName, std::string description, int targetDevice,
                               PlatformSplashOrientation orientation)
    : PlatformSplash(std::move(serializedPropertyName), std::move(description), 0, 0, targetDevice,
                     orientation) {}

std::string PlatformSplash::ToString() const {
    std::vector<std::string> details;
    if (HasFixedSize()) {
        details.push_back(Base::Format("{0}x{1}", Width, Height));
    }
    // Universal adds no detail, so a slot with neither size nor orientation gets no parentheses at
    // all.
    if (Orientation != PlatformSplashOrientation::Universal) {
        details.push_back(Orientation == PlatformSplashOrientation::Portrait ? "Portrait" : "Landscape");
    }
    // The separating space belongs to the title, so a blank description with 1080 by 1920 gives
    // "(1080x1920)".
    const std::string title = Base::IsBlank(Description) ? "" : Description + " ";
    return details.empty() ? title : title + "(" + Base::Join(details, ", ") + ")";
}

}  // namespace Modules::Quorin::Utilities

/*
 * Loads a static splash picture and works out the size to show it at.
 * SplashHelperAndroid::LoadSplash requests the file, decodes it, and stores the size computed by
 * SplashHelperUtility in _splashSize, so the load has to succeed before that size describes the
 * picture. The methods of SplashHelperDummy shown here throw.
 */
#include "services/utilities/splash_helper.h"

#include <algorithm>

#include "base/errors.h"
#include "base/text.h"
#include "engine/core/application.h"
#include "engine/render/texture.h"
#include "services/assets/local_request.h"
#include "services/utilities/path_utils.h"

namespace Modules::General::Utilities {

using Engine::Vector2;

Vector2 SplashHelperUtility::CalculateSplashSize(const Vector2& textureSize, int splashType) {
    // A ratio above 1 means the picture is larger than the screen on that axis. For 500 x 500 on a
    // 1000 x 2000 screen they are 0.5 and 0.25: centre divides by 1 and keeps 500, fit divides by
    // 0.5 for 1000, fill divides by 0.25 for 2000 and overhangs in width.
    const float widthRatio = textureSize.x / Engine::Screen::Size().x;
    const float heightRatio = textureSize.y / Engine::Screen::Size().y;
    switch (splashType) {
        case SPLASH_CENTER:
            // The 1 in the maximum keeps a small picture from being enlarged.
            return textureSize / std::max({widthRatio, heightRatio, 1.0f});
        case SPLASH_FIT:
            return textureSize / std::max(widthRatio, heightRatio);
        case SPLASH_FILL:
            return textureSize / std::min(widthRatio, heightRatio);
        default:
            throw Base::NotImplementedError(
                Base::Format("Splash type with value {0} not implemented!", splashType));
    }
}

float SplashHelperUtility::GetSizeScale() {
    constexpr Vector2 REFERENCE{1080, 1920};
    // The tighter axis decides: a 540 x 1920 screen gives min(0.5, 1) = 0.5.
    return std::min(Engine::Screen::Size().x / REFERENCE.x, Engine::Screen::Size().y / REFERENCE.y);
}

std::shared_ptr<Engine::Texture> SplashHelperAndroid::LoadSplash() {
    const std::string path = PathUtils::RemoveLastPathComponent(PathUtils::GetDataRoot()) +
                             "/res/drawable/engine_static_splash.png";
    const auto request = RequestAndWait(PathUtils::AppendWwwFilePrefix(path));
    const auto texture = std::make_shared<Engine::Texture>();
    // The error is checked first, so the data of a failed request is not decoded. On failure
    // _splashSize keeps its earlier value.
    if (!request->Error().empty() || !texture->LoadPicture(request->Data())) {
        return nullptr;
    }
    const Vector2 size{static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    _splashSize = SplashHelperUtility::CalculateSplashSize(size, SplashHelperUtility::SPLASH_CENTER);
    return texture;
}

Vector2 SplashHelperDummy::SplashSize() const {
    throw Base::NotImplementedError();
}

std::shared_ptr<Engine::Texture> SplashHelperDummy::LoadSplash() {
    throw Base::NotImplementedError();
}

void SplashHelperDummy::UnloadSplash(const std::shared_ptr<Engine::Texture>&) {
    throw Base::NotImplementedError();
}

}  // namespace Modules::General::Utilities

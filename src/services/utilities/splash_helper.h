#pragma once

#include <memory>

#include "engine/math/vector.h"

namespace Engine {
class Texture;
}

namespace Modules::General::Utilities {

/// Sizes pictures as the platform sizes its splash picture, so that the loader takes over unnoticed.
namespace SplashHelperUtility {

/// Keeps the picture's size, unless that is larger than the screen.
constexpr int SPLASH_CENTER = 0;
constexpr int SPLASH_FIT = 1;
constexpr int SPLASH_FILL = 2;

/// In pixels, with the picture's proportions. Any other type is a `Base::NotImplementedError`.
Engine::Vector2 CalculateSplashSize(const Engine::Vector2& textureSize, int splashType);
/// The scale at which 1080 x 1920 just fits the screen.
float GetSizeScale();

}  // namespace SplashHelperUtility

class ISplashHelper {
public:
    virtual ~ISplashHelper() = default;

    /// On the screen, in pixels; zero until a picture is loaded.
    virtual Engine::Vector2 SplashSize() const = 0;
    /// Blocks while it reads. Null when there is no picture.
    virtual std::shared_ptr<Engine::Texture> LoadSplash() = 0;
    virtual void UnloadSplash(const std::shared_ptr<Engine::Texture>& texture) = 0;
};

/// Reads the picture that the packaging puts beside the streaming folder.
class SplashHelperAndroid : public ISplashHelper {
public:
    Engine::Vector2 SplashSize() const override { return _splashSize; }
    std::shared_ptr<Engine::Texture> LoadSplash() override;
    void UnloadSplash(const std::shared_ptr<Engine::Texture>&) override {}

private:
    Engine::Vector2 _splashSize;
};

/// For platforms without a splash picture: every member throws.
class SplashHelperDummy : public ISplashHelper {
public:
    Engine::Vector2 SplashSize() const override;
    std::shared_ptr<Engine::Texture> LoadSplash() override;
    void UnloadSplash(const std::shared_ptr<Engine::Texture>& texture) override;
};

/// The helper of the present platform.
class SplashHelper : public ISplashHelper {
public:
    Engine::Vector2 SplashSize() const override { return _implementor->SplashSize(); }
    std::shared_ptr<Engine::Texture> LoadSplash() override { return _implementor->LoadSplash(); }
    void UnloadSplash(const std::shared_ptr<Engine::Texture>& texture) override {
        _implementor->UnloadSplash(texture);
    }

private:
    std::unique_ptr<ISplashHelper> _implementor = std::make_unique<SplashHelperAndroid>();
};

}  // namespace Modules::General::Utilities

#pragma once

#include <memory>
#include <string>

#include "base/event.h"
#include "engine/math/vector.h"
#include "engine/scene/scene_object.h"

namespace Engine {
class AudioClip;
class Camera;
}  // namespace Engine

namespace Presentation {

/// All that the toolkit asks of the game. The game installs it with `Base::Slot<IHost>` before its first
/// scene is loaded.
class IHost {
public:
    virtual ~IHost() = default;

    /// The persistent object that carries the managers; made when there is none yet.
    virtual Engine::SceneObject& CoreObject() = 0;
    virtual bool IsShuttingDown() = 0;
    /// Raised once, when the cameras may first be asked for.
    virtual Base::Event<>& Launch() = 0;

    virtual Engine::Ref<Engine::Camera> WorldCamera() = 0;
    virtual Engine::Ref<Engine::Camera> DialogCamera() = 0;
    /// The plane distance of a dialog that has none of its own.
    virtual float DialogsDepthShift() = 0;
    /// The visible area in world units.
    virtual Engine::Vector2 BackgroundSize() = 0;

    /// The back key reaches the screens only while this holds: touch is on, and nothing that takes the key
    /// for itself, such as the loader, its tip or the curtain, covers them.
    virtual bool AcceptsBackKey() = 0;
    /// Whether the player is logged in and the loader's tip is gone. Buttons accept no press until then.
    virtual bool IsButtonGateOpen() = 0;

    /// Null for an unknown path.
    virtual std::shared_ptr<Engine::AudioClip> GetClip(const std::string& path) = 0;
    virtual void PlaySfx(const std::string& path, bool needFade, float volume) = 0;
    /// Plays one of the default button sounds, picked at random, if there is any.
    virtual void PlayDefaultButtonSfx() = 0;
    /// These two pick one of the default dialog sounds at random; null when there is none.
    virtual std::shared_ptr<Engine::AudioClip> PickDialogOpenSfx() = 0;
    virtual std::shared_ptr<Engine::AudioClip> PickDialogCloseSfx() = 0;
    /// Muffles the music.
    virtual void Lowpass(bool isOn) = 0;
};

/// Throws `Base::InvalidOperationError` while none is installed.
IHost& Host();

/// The active component of that type anywhere, or else the core object's, which is added if need be. Empty
/// while the game is shutting down.
template <class T>
Engine::Ref<T> InitSingleton() {
    if (Host().IsShuttingDown()) {
        return {};
    }
    const Engine::Ref<T> found = Engine::FindComponent<T>();
    return found ? found : Host().CoreObject().GetOrAddComponent<T>();
}

}  // namespace Presentation

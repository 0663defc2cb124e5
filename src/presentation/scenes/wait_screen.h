#pragma once

#include <typeindex>

#include "presentation/scenes/scene_transition.h"

namespace Quorin {

/// An overlay in front of screens and dialogs, for while the game waits. Each subclass names its scene in its
/// own `SCENE_NAME`, and is on screen at most once.
class WaitScreen : public SceneScreen {
public:
    static constexpr SceneNameAttribute SCENE_NAME{};

    /// Throws `Base::NotImplementedError` when `T` names no scene.
    template <class T, class TIn, class TOut>
    requires std::is_base_of_v<WaitScreen, T>
    static void Show() { Show({typeid(T), TIn(), TOut()}, T::SCENE_NAME); }

    /// An overlay that is still coming in finishes that first.
    template <class T>
    static void Hide() {
        Hide(typeid(T));
    }

protected:
    /// Overrides must call these.
    void HandleStart() override;
    void HandleFrame() override;

private:
    struct Intention {
        std::type_index Type;
        Transition InTransition;
        Transition OutTransition;
        bool Closing = false;
    };

    static void Show(Intention intention, SceneNameAttribute attribute);
    static void Hide(std::type_index type);
    static Intention* FindWaiter(std::type_index type);

    static Base::Static<std::vector<Intention>> _activeWaiters;
};

}  // namespace Quorin

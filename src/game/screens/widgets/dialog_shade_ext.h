#pragma once

#include "engine/math/color.h"
#include "presentation/scenes/dialog_shade.h"

class vqBaseSprite;

namespace Kelvary {

/// The shade behind dialogs, in the colours of the current theme. Its creation reads the player's file, so
/// its object must stay inactive until the framework has started.
class DialogShadeExt : public Quorin::DialogShade {
public:
    static constexpr float TRANSITION_TIME = 0.4f;

    static void Describe(Base::TypeBuilder<DialogShadeExt>& type);

    Engine::Color ActiveColor() const;
    Engine::Color HidedColor() const;

    bool Show() override;
    bool Hide() override;

    Engine::Ref<vqBaseSprite> Shade;

protected:
    void HandleCreate() override;

private:
    void Play(QuorinTween::Tween transition);

    Engine::Color _activeNormalColor;
    Engine::Color _hidedNormalColor;
    Engine::Color _activeNightColor;
    Engine::Color _hidedNightColor;
    QuorinTween::Tween _transition;
};

}  // namespace Kelvary

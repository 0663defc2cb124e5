#pragma once

#include "engine/scene/component.h"

namespace Engine {
class Button;
}

/// The partner's sample: buttons that try out the ads and the warehouse events. No scene of the game has it.
/// Only the first one created in a run starts the plug-in and wires its buttons.
class VNSDKDemo : public Engine::Component {
public:
    static void Describe(Base::TypeBuilder<VNSDKDemo>& type);

    /// Shows the interstitial.
    Engine::Ref<Engine::Button> nativeButton;
    Engine::Ref<Engine::Button> rewardButton;
    /// Does nothing.
    Engine::Ref<Engine::Button> bannerButton;
    Engine::Ref<Engine::Button> bannerShowButton;
    Engine::Ref<Engine::Button> bannerHideButton;
    Engine::Ref<Engine::Button> eventButton;

protected:
    void HandleCreate() override;
};

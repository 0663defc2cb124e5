#pragma once

#include <string>

#include "engine/scene/transform.h"

class TextLabel;

namespace Kelvary {

/// A toast. A plain one comes and goes by itself; a waiting one stays until its owner passes it to
/// `PopupManager::HidePopupMessage`.
class PopupMessage : public Engine::Component {
public:
    static void Describe(Base::TypeBuilder<PopupMessage>& type);

    /// `isRestore` makes a waiting toast rest in the middle of the screen. Toasts made in one frame all take
    /// the flags of the last.
    static Engine::Ref<PopupMessage> Create(const std::string& message,
                                            const Engine::Ref<Engine::Transform>& parent,
                                            bool isWaiter = false, bool isRestore = false);

protected:
    void HandleStart() override;

private:
    Engine::Ref<TextLabel> _label;
};

}  // namespace Kelvary

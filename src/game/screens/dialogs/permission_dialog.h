#pragma once

#include <string>

#include "engine/scene/rect_transform.h"
#include "presentation/scenes/dialog.h"

class Button;
class Localized;

namespace Kelvary {

/// Explains why the game needs a permission. An empty key shows the scene's general explanation.
class PermissionDialog : public Quorin::Dialog, public Quorin::ISelfAnimatible {
public:
    static void Describe(Base::TypeBuilder<PermissionDialog>& type);

    /// Opens the system's settings for the game if the player agrees.
    static void Show(const std::string& textKey);
    static void Show(const std::string& textKey, Quorin::DialogHandler handler);

    void OnLoaded(const std::any& data) override;
    void AnimateIn(Base::Action onCompleted) override;
    void AnimateOut(Base::Action onCompleted) override;

protected:
    void HandleStart() override;

private:
    Engine::Ref<Localized> _text;
    Engine::Ref<Engine::RectTransform> _frame;
    Engine::Ref<Button> _okButton;
    Engine::Ref<Button> _cancelButton;
};

}  // namespace Kelvary

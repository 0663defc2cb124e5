#pragma once

#include <string>

#include "engine/scene/rect_transform.h"
#include "presentation/scenes/dialog.h"

class Button;
class TextLabel;

namespace Kelvary {

/// A caption and a message. OK answers "POSITIVE", cancel "NEGATIVE", and the back key "CANCELED".
class MessageDialog : public Quorin::Dialog, public Quorin::ISelfAnimatible {
public:
    /// Texts to show, not keys.
    struct Data {
        std::string caption;
        std::string message;
        std::string okButtonText;
    };

    static void Describe(Base::TypeBuilder<MessageDialog>& type);

    /// Opens at once, in front of any other dialog.
    static void Show(Data data, Quorin::DialogHandler handler = {});
    /// Waits for its turn.
    static void Enqueue(Data data, Quorin::DialogHandler handler = {});

    void OnLoaded(const std::any& data) override;
    using Dialog::Close;
    void Close(const Quorin::DialogResult& result) override;
    void AnimateIn(Base::Action onCompleted) override;
    void AnimateOut(Base::Action onCompleted) override;

protected:
    void HandleStart() override;

private:
    Engine::Ref<Engine::RectTransform> _frame;
    Engine::Ref<TextLabel> _caption;
    Engine::Ref<TextLabel> _message;
    Engine::Ref<TextLabel> _okButtonText;
    Engine::Ref<Button> _okButton;
    Engine::Ref<Button> _cancelButton;
};

}  // namespace Kelvary

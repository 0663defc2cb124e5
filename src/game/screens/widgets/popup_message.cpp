/*
 * Creates a toast from a template and, once the component starts, hands it to the popup manager to
 * be shown. HandleStart takes no arguments, so the flags given to Create reach it through the
 * file-level latestVariant.
 */
#include "game/screens/widgets/popup_message.h"

#include "engine/scene/describe.h"
#include "game/puzzle/theme/background.h"
#include "presentation/popups/popup_manager.h"
#include "presentation/text/text_label.h"
#include "services/extensions/scene_extensions.h"

namespace Kelvary {
namespace {

constexpr float START_DEPTH = -4;
/// Leaves room for the waiting dots under the text.
constexpr float WAITING_LABEL_Y = 35;

// Create fills the members in order, so isShare holds its isWaiter flag.
struct Variant {
    bool isShare = false;
    bool isRestore = false;
};

Base::Static<Variant> latestVariant;

}  // namespace

void PopupMessage::Describe(Base::TypeBuilder<PopupMessage>& type) {
    type.Field("_label", &PopupMessage::_label);
}

// The flags are stored before the component exists, so they are in place whenever its start runs.
Engine::Ref<PopupMessage> PopupMessage::Create(const std::string& message,
                                               const Engine::Ref<Engine::Transform>& parent, bool isWaiter,
                                               bool isRestore) {
    *latestVariant = {isWaiter, isRestore};

    const auto toast =
        EngineClassesExtension::Instantiate<PopupMessage>("Templates/Common/PopupMessage", parent);
    // Begins one background height below the parent's origin, until HandleStart passes the
    // transform on.
    toast->GetTransform().SetLocalPosition({0, -Background::Instance()->Height(), START_DEPTH});
    toast->_label->SetText(message);
    if (isWaiter) {
        Engine::Transform& label = toast->_label->GetTransform();
        label.SetLocalPosition({label.LocalPosition().x, WAITING_LABEL_Y, label.LocalPosition().z});
    }
    return toast;
}

// A waiting toast is only shown here; a plain one is also scheduled to hide.
void PopupMessage::HandleStart() {
    if (latestVariant->isShare) {
        PopupManager::Instance()->ShowPopupMessage(GetTransform(), latestVariant->isRestore);
    } else {
        PopupManager::Instance()->ShowAndHidePopupMessage(GetTransform());
    }
}

}  // namespace Kelvary

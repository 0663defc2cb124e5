/*
 * A dialog starts here as a `DialogIntention`, which takes the request apart and gives both
 * transitions their names, sounds and handlers. Once the scene is loaded, the dialog binds itself
 * to the out-transition, so that this acts on the right scene. Closing stores the result in the
 * intention and hands the dialog to the `DialogManager`, which delivers that result after the
 * out-transition.
 */
#include "presentation/scenes/dialog.h"

#include "base/errors.h"
#include "engine/scene/describe.h"
#include "engine/ui/canvas.h"
#include "presentation/host.h"
#include "presentation/scenes/dialog_manager.h"
#include "services/extensions/scene_extensions.h"

namespace Quorin {
namespace {

using Presentation::Host;
using Clip = std::shared_ptr<Engine::AudioClip>;

// The clip is picked when the intention is built, so a dialog that is hidden and shown again keeps
// the same sounds.
Clip ChooseSfx(const std::optional<std::string>& path, Clip (Presentation::IHost::*pickDefault)()) {
    if (!path) {
        return (Host().*pickDefault)();
    }
    return path->empty() ? nullptr : Host().GetClip(*path);
}

void TellShown(const Engine::Scene& scene) {
    if (const auto dialog = EngineClassesExtension::GetRootComponent<Dialog>(scene)) {
        dialog->OnShown();
    }
}

}  // namespace

void Dialog::Describe(Base::TypeBuilder<Dialog>& type) {
    type.Extends<RootObject>()
        .Field("isUseSpecificPlaneDistance", &Dialog::isUseSpecificPlaneDistance)
        .Field("planeDistance", &Dialog::planeDistance);
}

void Dialog::HandleStart() {
    Canvas->SetCamera(Host().DialogCamera());
    Canvas->SetPlaneDistance(isUseSpecificPlaneDistance ? planeDistance : Host().DialogsDepthShift());
}

// The scene now has its numbered name, such as "MessageDialog_01", while the out-transition still
// holds the base name. The number tells two open dialogs of one kind apart.
void Dialog::OnLoaded(const std::any& /*data*/) {
    if (Intention && Intention->OutTransition) {
        Intention->OutTransition->SceneName = Owner().GetScene().Name();
        Intention->OutTransition->BindRootComponent(*this);
    }
}

// Marks the dialog as closing before the virtual call, so an override that calls `Close()` again
// does not recurse.
void Dialog::Close() {
    if (Intention && !std::exchange(_isClosing, true)) {
        Close(DialogResult(Intention->Result));
    }
}

void Dialog::Close(const DialogResult& result) {
    // A second close would unload the scene again and deliver a second result.
    if (!Intention || _isHandedOver) {
        return;
    }
    // Must be stored before the hand-over, because the manager reads the result from the intention
    // and not from this call.
    Intention->Result = result;
    if (!Intention->OutTransition && !Intention->InTransition) {
        throw Base::NullReferenceError("Missed bouth transitions in '" + Owner().Name() +
                                       "' dialog. Something went defenitely NOT right!");
    }
    _isClosing = true;
    _isHandedOver = true;
    if (Intention->OutTransition) {
        DialogManager::Instance()->CloseDialog(*this, Intention->OutTransition);
        OnHideDialog->Raise(*this);
    } else {
        DialogManager::Instance()->CloseDialog(*this, ImmediateSceneTransition(Owner().GetScene()));
    }
}

DialogIntention::DialogIntention(DialogRequest request, Transition inTransition, Transition outTransition)
    : Name(std::move(request.name)),
      InTransition(std::move(inTransition)),
      OutTransition(std::move(outTransition)),
      Result(std::move(request.defaultResult)),
      ResultHandler(std::move(request.onResult)) {
    InTransition->SceneName = Name;
    InTransition->Data = std::move(request.data);
    InTransition->Sfx = ChooseSfx(request.inSfx, &Presentation::IHost::PickDialogOpenSfx);
    InTransition->Completed.Add(std::move(request.onOpened));
    InTransition->Completed.Add(&TellShown);

    OutTransition->SceneName = Name;
    OutTransition->Sfx = ChooseSfx(request.outSfx, &Presentation::IHost::PickDialogCloseSfx);
    OutTransition->Completed.Add(std::move(request.onClose));
}

}  // namespace Quorin

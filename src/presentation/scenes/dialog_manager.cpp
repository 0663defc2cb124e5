/*
 * Decides which dialog is on screen, and moves it through loading, hiding and closing by handing
 * transitions to the `SceneManager`. `_activeDialog` and `_activeTransition` together hold the
 * state: neither means idle, the dialog alone means that it is on screen, the transition alone
 * means that one is loading, and both mean that the active dialog is hiding or closing. Handlers
 * on the transitions clear that state again, and `HandleFrame` picks the next dialog when it finds
 * the manager idle.
 */
#include "presentation/scenes/dialog_manager.h"

#include "engine/core/log.h"
#include "engine/scene/describe.h"
#include "presentation/host.h"
#include "presentation/scenes/scene_manager.h"
#include "services/extensions/scene_extensions.h"

namespace Quorin {
namespace {

using Cancel = DialogIntention::Cancel;

void DeliverResult(const DialogIntention& intention) {
    if (intention.Cancelation != Cancel::Silent) {
        intention.ResultHandler(intention.Dialog, intention.Result);
    }
}

}  // namespace

void DialogManager::Describe(Base::TypeBuilder<DialogManager>& type) {
    type.Field("Shade", &DialogManager::Shade);
}

Engine::Ref<DialogManager> DialogManager::Instance() {
    static Base::Static<Engine::Ref<DialogManager>> instance;
    if (!*instance) {
        *instance = Presentation::InitSingleton<DialogManager>();
    }
    return *instance;
}

void DialogManager::OpenDialog(std::shared_ptr<DialogIntention> intention) {
    _priorityQueue.push_back(std::move(intention));
    OpenNextDialog();
}

void DialogManager::QueueDialog(std::shared_ptr<DialogIntention> intention) {
    if (_activeDialog || _activeTransition) {
        _queue.push_back(std::move(intention));
    } else {
        OpenDialog(std::move(intention));
    }
}

// Waiting and hidden dialogs are only marked here; they stay where they are until their turn
// comes, and are dropped then.
void DialogManager::CloseAll(const std::string& name, bool invokeResults) {
    const auto cancelIfNamed = [&](const std::shared_ptr<DialogIntention>& intention) {
        const bool isNamed = intention && intention->Name == name;
        if (isNamed) {
            intention->CancelDialog(invokeResults);
        }
        return isNamed;
    };
    for (const Queue* queue : {&_queue, &_priorityQueue}) {
        for (const auto& intention : *queue) {
            cancelIfNamed(intention);
        }
    }
    for (const auto& dialog : _hidedDialogs) {
        cancelIfNamed(dialog ? dialog->Intention : nullptr);
    }
    // The loading intention is empty while a dialog hides or closes; a hiding one was already
    // marked among `_hidedDialogs`.
    if (_activeTransition) {
        cancelIfNamed(_loadingIntention);
    } else if (_activeDialog && cancelIfNamed(_activeDialog->Intention)) {
        _activeDialog->Close();
    }
}

// One on screen with two queued gives 3. A loading one has left its queue and is not yet active,
// so it is not counted.
int DialogManager::TotalDialogs() const {
    return static_cast<int>(_queue.size() + _priorityQueue.size()) + (_activeDialog ? 1 : 0);
}

void DialogManager::HandleFrame() {
    if (!_activeDialog && !_activeTransition) {
        OpenNextDialog();
    }
}

void DialogManager::OpenNextDialog() {
    if (_activeTransition) {
        if (!_activeDialog) {
            Engine::Log::Warning(
                "Dialog Manager: Do not open dialogs through the Open method while another dialog "
                "is still loading! (" +
                _activeTransition->SceneName + ")");
        }
        return;
    }
    // Nothing opens yet: `OnDialogHidden` calls this again once the active dialog is out of the
    // way.
    if (_activeDialog) {
        HideActiveDialog();
        return;
    }
    // With A on screen and B opened over it, A is hidden, B loads, and A returns when B has
    // closed. If the opened requests all turn out to be cancelled, this is false, and the hidden
    // dialogs get their turn on the next frame.
    const bool hasOpened =
        _priorityQueue.empty() ? ShowHiddenDialog() || LoadNextOf(_queue) : LoadNextOf(_priorityQueue);
    if (hasOpened) {
        ShowShade();
    } else {
        HideShadeIfNothingWaits();
    }
}

bool DialogManager::LoadNextOf(Queue& queue) {
    // The handler of a cancelled request may itself open a dialog.
    while (!queue.empty() && !_activeTransition) {
        const std::shared_ptr<DialogIntention> intention = std::move(queue.front());
        queue.pop_front();
        if (intention->Cancelation != Cancel::No) {
            DeliverResult(*intention);
            continue;
        }
        _loadingIntention = intention;
        _activeTransition = intention->InTransition;
        _activeTransition->Loaded.Add(this, &DialogManager::OnDialogLoaded);
        SceneManager::Instance()->LoadScene(_activeTransition);
    }
    return _activeTransition != nullptr;
}

bool DialogManager::ShowHiddenDialog() {
    while (!_hidedDialogs.empty() && !_activeTransition) {
        const Engine::Ref<Dialog> dialog = _hidedDialogs.back();
        _hidedDialogs.pop_back();
        if (!dialog) {
            continue;
        }
        if (dialog->Intention->Cancelation == Cancel::No) {
            _activeDialog = dialog;
            SceneManager::Instance()->ShowScene(*dialog, dialog->Intention->InTransition);
            return true;
        }
        SceneManager::Instance()->DropScene(*dialog);
        DeliverResult(*dialog->Intention);
    }
    // A result handler above may have started a load; `LoadNextOf` then leaves the queue alone and
    // still reports true.
    return false;
}

void DialogManager::HideActiveDialog() {
    _activeTransition = _activeDialog->Intention->OutTransition;
    if (!_activeTransition) {
        _activeTransition = ImmediateSceneTransition();
    }
    _hidedDialogs.push_back(_activeDialog);
    AwaitOut(*_activeTransition, &DialogManager::OnDialogHidden);
    SceneManager::Instance()->HideScene(*_activeDialog, _activeTransition);
}

/// The back key can close a dialog that is hiding, or hidden behind one that is still loading.
void DialogManager::CloseDialog(Dialog& dialog, const Transition& outTransition) {
    std::erase(_hidedDialogs, Engine::Ref(dialog));
    // A dialog hidden behind a loading one is not the active one, and must leave the loading
    // transition in place.
    if (_activeDialog == &dialog) {
        _activeTransition = outTransition;
    }
    AwaitOut(*outTransition, &DialogManager::OnDialogClosed);
    SceneManager::Instance()->UnloadScene(outTransition);
    // Called at the start of the closing, so that the shade fades along with the last dialog.
    HideShadeIfNothingWaits();
}

/// One out-transition serves every hiding of a dialog and its closing.
void DialogManager::AwaitOut(SceneTransition& outTransition,
                             void (DialogManager::*handler)(const Engine::Scene&)) {
    outTransition.Completed.Remove(this, &DialogManager::OnDialogHidden);
    outTransition.Completed.Remove(this, &DialogManager::OnDialogClosed);
    outTransition.Completed.Add(this, handler);
}

// Runs before the dialog's own `OnLoaded`, which needs the intention set here. A scene without a
// `Dialog` root leaves the manager idle, and the next frame goes on with whatever waits.
void DialogManager::OnDialogLoaded(const Engine::Scene& scene) {
    const std::shared_ptr<DialogIntention> intention = std::exchange(_loadingIntention, nullptr);
    _activeTransition = nullptr;
    intention->Dialog = EngineClassesExtension::GetRootComponent<Dialog>(scene);
    if (intention->Dialog) {
        _activeDialog = intention->Dialog;
        _activeDialog->Intention = intention;
    }
}

void DialogManager::OnDialogHidden(const Engine::Scene& /*scene*/) {
    _activeDialog = nullptr;
    _activeTransition = nullptr;
    OpenNextDialog();
}

// When the active dialog closes, the state is cleared before the result goes out, so a handler
// that opens a dialog finds the manager free. The scenes are compared because the dialog may have
// closed behind one that is loading, whose state must stay.
void DialogManager::OnDialogClosed(const Engine::Scene& scene) {
    const Engine::Ref<Dialog> dialog = EngineClassesExtension::GetRootComponent<Dialog>(scene);
    if (_activeTransition && _activeTransition->Scene() == scene) {
        _activeDialog = nullptr;
        _activeTransition = nullptr;
    }
    if (dialog) {
        // Whatever the game does with the result, the scene manager's handler must still unload the scene.
        Engine::Log::Guard([&] {
            dialog->OnBeforeDestroy();
            DeliverResult(*dialog->Intention);
        });
    }
}

void DialogManager::ShowShade() {
    if (!Shade->IsShown()) {
        Shade->Show();
        _isMusicMuffled = true;
        Presentation::Host().Lowpass(true);
    }
}

void DialogManager::HideShadeIfNothingWaits() {
    // An active dialog with a transition is on its way out and no longer needs the shade.
    const bool isAnotherOpen = _loadingIntention || (_activeDialog && !_activeTransition);
    if (isAnotherOpen || !_queue.empty() || !_priorityQueue.empty() || !_hidedDialogs.empty()) {
        return;
    }
    if (Shade->IsShown()) {
        Shade->Hide();
    }
    // Kept apart from the shade's state, because a dialog may hide the shade itself.
    if (std::exchange(_isMusicMuffled, false)) {
        Presentation::Host().Lowpass(false);
    }
}

}  // namespace Quorin

#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "presentation/scenes/dialog.h"
#include "presentation/scenes/dialog_shade.h"

namespace Quorin {

/// Shows one dialog at a time, over a shade and with the music muffled. Of those that wait, the opened go
/// first, then the hidden (the last hidden first), and then the queued.
///
///     const auto intention = DialogIntention::Create({.name = "MessageDialog", .data = text});
///     DialogManager::Instance()->OpenDialog(intention);
class DialogManager : public Engine::Component {
public:
    static void Describe(Base::TypeBuilder<DialogManager>& type);

    /// Empty when first asked for while the game is shutting down.
    static Engine::Ref<DialogManager> Instance();

    /// Hides the dialog on screen, which comes back afterwards. One that is still loading is waited for
    /// instead.
    void OpenDialog(std::shared_ptr<DialogIntention> intention);
    /// Waits until no dialog is left.
    void QueueDialog(std::shared_ptr<DialogIntention> intention);
    /// Cancels every request and dialog of that name. One that is loading still opens, and stays until it
    /// closes.
    void CloseAll(const std::string& name, bool invokeResults);

    /// Those that wait and the one on screen; hidden ones do not count.
    int TotalDialogs() const;

    /// Must be authored.
    Engine::Ref<DialogShade> Shade;

private:
    friend class Dialog;
    using Queue = std::deque<std::shared_ptr<DialogIntention>>;

    void HandleFrame() override;

    void OpenNextDialog();
    bool LoadNextOf(Queue& queue);
    bool ShowHiddenDialog();
    void HideActiveDialog();
    void CloseDialog(Dialog& dialog, const Transition& outTransition);
    void AwaitOut(SceneTransition& outTransition, void (DialogManager::*handler)(const Engine::Scene&));

    void OnDialogLoaded(const Engine::Scene& scene);
    void OnDialogHidden(const Engine::Scene& scene);
    void OnDialogClosed(const Engine::Scene& scene);

    void ShowShade();
    void HideShadeIfNothingWaits();

    Queue _queue;
    Queue _priorityQueue;
    std::vector<Engine::Ref<Dialog>> _hidedDialogs;
    Engine::Ref<Dialog> _activeDialog;
    /// The loading, hiding or closing that is under way.
    Transition _activeTransition;
    std::shared_ptr<DialogIntention> _loadingIntention;
    bool _isMusicMuffled = false;
};

}  // namespace Quorin

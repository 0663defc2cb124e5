/*
 * Forwards panels to the popup manager and switches touch around the calls.
 */
#include "game/screens/dialogs/dialog_slide.h"

#include "game/core/game.h"
#include "presentation/popups/popup_manager.h"

namespace Kelvary {

void DialogSlide::In(Engine::RectTransform& panel, Base::Action onCompleted) const {
    PopupManager::Instance()->Show(panel, std::move(onCompleted));
    // Doesn't wait for the slide to finish, so the panel can be tapped while it moves.
    Game::Instance()->SetActiveTouch(true);
}

void DialogSlide::BeginClose() const {
    if (_closing == Closing::LocksTouch) {
        Game::Instance()->SetActiveTouch(false);
    }
}

void DialogSlide::Out(Engine::RectTransform& panel, Base::Action onCompleted) const {
    if (_closing == Closing::KeepsTouch) {
        PopupManager::Instance()->Hide(panel, std::move(onCompleted));
        return;
    }
    // Touch returns inside the popup manager's callback, and so stays off for the whole slide.
    PopupManager::Instance()->Hide(panel, [onCompleted = std::move(onCompleted)] {
        onCompleted();
        Game::Instance()->SetActiveTouch(true);
    });
}

}  // namespace Kelvary

#pragma once

#include <memory>
#include <vector>

#include "engine/math/curve.h"
#include "engine/scene/rect_transform.h"
#include "game/screens/dialogs/subscribe_manager.h"
#include "presentation/scenes/dialog.h"

class Button;

namespace Kelvary {

class ArtworkData;

/// Offers an artwork for following or liking a social page. It answers "POSITIVE" once the artwork's
/// `openURL` has been opened.
class SocialDialog : public Quorin::Dialog, public Quorin::ISelfAnimatible {
public:
    static void Describe(Base::TypeBuilder<SocialDialog>& type);

    static void Show(std::shared_ptr<ArtworkData> data, Quorin::DialogHandler handler);
    /// Tells the player that the social pages need a network.
    static void EnqueueOfflineNotice();

    /// Without a network it opens nothing, and queues a notice.
    void OpenURLAndClose();

    void OnLoaded(const std::any& data) override;
    using Dialog::Close;
    void Close(const Quorin::DialogResult& result) override;
    void AnimateIn(Base::Action onCompleted) override;
    void AnimateOut(Base::Action onCompleted) override;

protected:
    void HandleStart() override;

private:
    Engine::Ref<Button> _closeButton;
    Engine::Ref<Button> _socialButton;
    Engine::Ref<Engine::RectTransform> _frame;
    Engine::Curve animationCurve;
    std::vector<Engine::Ref<Engine::SceneObject>> likeElements;
    std::vector<Engine::Ref<Engine::SceneObject>> subscribeEvements;

    std::shared_ptr<ArtworkData> currentData;
    SubscribeType subscribeType = SubscribeType::Subscribe;
};

}  // namespace Kelvary

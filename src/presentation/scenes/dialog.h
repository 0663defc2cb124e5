#pragma once

#include <optional>
#include <string>

#include "presentation/scenes/scene_transition.h"

namespace Quorin {

class Dialog;
class DialogIntention;

using DialogResult = std::optional<std::string>;
/// The sender is empty for a request that was cancelled before it opened.
using DialogHandler = Base::Callback<void(const Engine::Ref<Dialog>& sender, const DialogResult& result)>;

/// The root of a scene that the `DialogManager` shows. A subclass that overrides `Close` needs
/// `using Dialog::Close`.
class Dialog : public RootObject {
public:
    static constexpr const char* RES_POSITIVE = "POSITIVE";
    static constexpr const char* RES_NEGATIVE = "NEGATIVE";
    static constexpr const char* RES_CANCELED = "CANCELED";

    /// Raised when a dialog begins to close through its out-transition.
    static inline Base::StaticEvent<Dialog&> OnHideDialog;

    static void Describe(Base::TypeBuilder<Dialog>& type);

    /// An override must call this first.
    void OnLoaded(const std::any& data) override;
    void OnBackButtonPressed() override { Close(); }
    /// After the in-transition, also when the dialog comes back from behind another.
    virtual void OnShown() {}
    /// After the last out-transition, before the result is handed over.
    virtual void OnBeforeDestroy() {}

    /// Only the first close counts.
    virtual void Close(const DialogResult& result);
    /// Closes with the result that the intention holds.
    void Close();

    bool isUseSpecificPlaneDistance = false;
    float planeDistance = 0;
    /// Set between `AnimateIn` and `OnLoaded`.
    std::shared_ptr<DialogIntention> Intention;

protected:
    /// Points the canvas at the dialog camera; an override must call this.
    void HandleStart() override;

private:
    bool _isClosing = false;
    bool _isHandedOver = false;
};

/// What a caller says about the dialog that it wants.
struct DialogRequest {
    /// The scene's base name.
    std::string name;
    std::any data;
    DialogHandler onResult;
    /// The result unless the dialog closes with another.
    DialogResult defaultResult;
    /// These two are also called each time the dialog comes back from, or makes way for, another.
    SceneLoadedHandler onOpened;
    SceneLoadedHandler onClose;
    /// Paths of clips. Absent means the game's default sound, and empty means none.
    std::optional<std::string> inSfx;
    std::optional<std::string> outSfx;
};

/// A request on its way through the `DialogManager`.
class DialogIntention {
public:
    enum class Cancel { No, Silent, CancelAndResult };

    template <class TIn = SelfAnimatibleInTransition, class TOut = SelfAnimatibleOutTransition>
    static std::shared_ptr<DialogIntention> Create(DialogRequest request) {
        return std::make_shared<DialogIntention>(std::move(request), TIn(), TOut());
    }

    DialogIntention() = default;
    DialogIntention(DialogRequest request, Transition inTransition, Transition outTransition);

    /// A cancelled dialog is skipped when its turn comes.
    void CancelDialog(bool invokeResult) {
        Cancelation = invokeResult ? Cancel::CancelAndResult : Cancel::Silent;
    }

    std::string Name;
    Transition InTransition;
    Transition OutTransition;
    DialogResult Result = Quorin::Dialog::RES_CANCELED;
    DialogHandler ResultHandler;
    Engine::Ref<Quorin::Dialog> Dialog;
    Cancel Cancelation = Cancel::No;
};

}  // namespace Quorin

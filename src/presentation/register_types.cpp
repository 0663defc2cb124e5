#include "presentation/register_types.h"

#include "engine/scene/describe.h"
#include "presentation/popups/popup_manager.h"
#include "presentation/scenes/dialog_manager.h"
#include "presentation/scenes/scene_manager.h"
#include "presentation/scenes/transaction_screen.h"
#include "presentation/toolkit_types.h"
#include "presentation/tween/targets.h"
#include "presentation/tween/tween_curves_collection.h"
#include "presentation/widget_types.h"
#include "services/register_types.h"

namespace {

void RegisterTweenTypes() {
    using namespace QuorinTween;
    Base::RegisterType<TweenTarget>("QuorinTween.TweenTarget");
    Base::RegisterType<TransformTarget>("QuorinTween.TransformTarget");
    Base::RegisterType<GraphicTarget>("QuorinTween.GraphicTarget");
    Base::RegisterType<RendererTarget>("QuorinTween.RendererTarget");
    Base::RegisterType<SpriteRendererTarget>("QuorinTween.SpriteRendererTarget");
    Base::RegisterType<VqBaseSpriteTarget>("QuorinTween.VqBaseSpriteTarget");
    Base::RegisterType<TweenCurvesCollection>("QuorinTween.TweenCurvesCollection");
    Base::RegisterType<TweenCurvesCollectionItem>("QuorinTween.TweenCurvesCollectionItem");
    Base::RegisterType<MeshTweenTarget>("MeshTweenTarget");
    Base::RegisterType<MeshMatTweenTarget>("MeshMatTweenTarget");
}

void RegisterSceneFlowTypes() {
    using namespace Quorin;
    Base::RegisterType<SceneScreen, RootObject>("Quorin.SceneScreen");
    Base::RegisterType<Dialog>("Quorin.Dialog");
    Base::RegisterType<SceneManager>("Quorin.SceneManager");
    Base::RegisterType<DialogManager>("Quorin.DialogManager");
    Base::RegisterType<DialogShade>("Quorin.DialogShade");
    Base::RegisterType<SolidColorShade>("SolidColorShade");
    Base::RegisterType<TransactionScreen>("TransactionScreen");
    Base::RegisterType<PopupManager>("PopupManager");
}

}  // namespace

void Libraries::Presentation::RegisterTypes() {
    Libraries::Services::RegisterTypes();
    RegisterTweenTypes();
    RegisterSceneFlowTypes();
    ::Presentation::RegisterToolkitTypes();
    ::Presentation::RegisterWidgetTypes();
}

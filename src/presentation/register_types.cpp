/*
 * Gives the presentation library's classes and enums the text names they are registered under.
 * Each helper covers one area, and RegisterTypes at the end calls them in turn after the services
 * library has registered its own types. The names are literals, separate from the C++ identifiers,
 * so renaming a class leaves its registered name alone, while editing a literal changes it. The
 * helpers share no state of their own, and where one registers enums, it does so before its
 * classes.
 */
#include "presentation/register_types.h"

#include "engine/scene/describe.h"
#include "presentation/controls/button_effects.h"
#include "presentation/controls/glare.h"
#include "presentation/controls/glow.h"
#include "presentation/controls/motion_effects.h"
#include "presentation/controls/page_selector.h"
#include "presentation/controls/rect_scalers.h"
#include "presentation/controls/scale_button.h"
#include "presentation/controls/scroll.h"
#include "presentation/legacy/internet_reachability_manager.h"
#include "presentation/legacy/layout/cell_handlers.h"
#include "presentation/legacy/layout/gui_layouter.h"
#include "presentation/legacy/localisation_manager.h"
#include "presentation/legacy/localized.h"
#include "presentation/legacy/textures/texture_helper.h"
#include "presentation/legacy/textures/tm_renders.h"
#include "presentation/legacy/tm_batch_object.h"
#include "presentation/legacy/tweens/color_tweens.h"
#include "presentation/legacy/tweens/view_tweens.h"
#include "presentation/popups/popup_manager.h"
#include "presentation/scenes/dialog_manager.h"
#include "presentation/scenes/scene_manager.h"
#include "presentation/scenes/transaction_screen.h"
#include "presentation/text/multiply_localized.h"
#include "presentation/text/text_label.h"
#include "presentation/toolkit/drawables.h"
#include "presentation/toolkit/size_setters.h"
#include "presentation/toolkit/vq_components.h"
#include "presentation/toolkit/vq_font_data.h"
#include "presentation/toolkit/vq_slice_borders_collector.h"
#include "presentation/toolkit/vq_system.h"
#include "presentation/toolkit/vq_text_mesh.h"
#include "presentation/tween/targets.h"
#include "presentation/tween/tween_curves_collection.h"
#include "services/register_types.h"

using Base::RegisterEnum;
using Base::RegisterType;

namespace {

// The using directive only shortens the C++ names. The literals still spell out the QuorinTween
// prefix, so a type added here needs it written by hand if it is to follow its neighbours.
void RegisterTweenTypes() {
    using namespace QuorinTween;
    RegisterType<TweenTarget>("QuorinTween.TweenTarget");
    RegisterType<TransformTarget>("QuorinTween.TransformTarget");
    RegisterType<GraphicTarget>("QuorinTween.GraphicTarget");
    RegisterType<RendererTarget>("QuorinTween.RendererTarget");
    RegisterType<SpriteRendererTarget>("QuorinTween.SpriteRendererTarget");
    RegisterType<VqBaseSpriteTarget>("QuorinTween.VqBaseSpriteTarget");
    RegisterType<TweenCurvesCollection>("QuorinTween.TweenCurvesCollection");
    RegisterType<TweenCurvesCollectionItem>("QuorinTween.TweenCurvesCollectionItem");
    // The two mesh targets are registered without the namespace prefix, so a lookup by text must
    // use the bare name for them, unlike for the targets above.
    RegisterType<MeshTweenTarget>("MeshTweenTarget");
    RegisterType<MeshMatTweenTarget>("MeshMatTweenTarget");
}

// Covers what is shown over or instead of a scene: screens, dialogs, shades and popups. The prefix
// differs within the group, so read the literal and do not infer it from a neighbour.
void RegisterSceneFlowTypes() {
    using namespace Quorin;
    // The second type argument names a base: the animated transitions pass a SceneScreen where a
    // RootObject is expected. RootObject has no entry of its own in this list.
    RegisterType<SceneScreen, RootObject>("Quorin.SceneScreen");
    RegisterType<Dialog>("Quorin.Dialog");
    RegisterType<SceneManager>("Quorin.SceneManager");
    RegisterType<DialogManager>("Quorin.DialogManager");
    RegisterType<DialogShade>("Quorin.DialogShade");
    RegisterType<SolidColorShade>("SolidColorShade");
    RegisterType<TransactionScreen>("TransactionScreen");
    // The popup durations start at zero in the header and PopupManager never assigns them itself,
    // so its animations depend on the fields that PopupManager::Describe names.
    RegisterType<PopupManager>("PopupManager");
}

// The two aliases shorten the enumerator lists below and have no effect on the registered names,
// which keep the full TextLabel prefix.
void RegisterTextTypes() {
    using Variant = TextLabel::ShaderVariant;
    using Bind = TextLabel::RectBindMode;
    // Value names need to be distinct only within their own enum: "Center" stands in this list, in
    // VerticalAlignment and in AnchorType, and means a different C++ value in each.
    RegisterEnum<HorizontalAlignment>("HorizontalAlignment", {{"Center", HorizontalAlignment::Center},
                                                              {"Left", HorizontalAlignment::Left},
                                                              {"Right", HorizontalAlignment::Right}});
    RegisterEnum<VerticalAlignment>("VerticalAlignment", {{"Center", VerticalAlignment::Center},
                                                          {"Top", VerticalAlignment::Top},
                                                          {"Bottom", VerticalAlignment::Bottom}});
    // Both effects together have a name of their own. The text for that case is
    // "OutlineAndShadow", not a combination of "Outline" and "Shadow".
    RegisterEnum<TextEffect>("TextEffect", {{"None", TextEffect::None},
                                            {"Outline", TextEffect::Outline},
                                            {"Shadow", TextEffect::Shadow},
                                            {"OutlineAndShadow", TextEffect::OutlineAndShadow}});
    // An enum nested in a class is registered as owner, dot, enum. The dot replaces the C++ scope
    // operator, so "TextLabel.ShaderVariant" stands for TextLabel::ShaderVariant.
    RegisterEnum<TextLabel::ShaderVariant>("TextLabel.ShaderVariant",
                                           {{"Alpha", Variant::Alpha},
                                            {"AlphaScaleFX", Variant::AlphaScaleFX},
                                            {"AlphaAriseScaleFX", Variant::AlphaAriseScaleFX}});
    RegisterEnum<TextLabel::RectBindMode>("TextLabel.RectBindMode", {{"None", Bind::None},
                                                                     {"FitIn", Bind::FitIn},
                                                                     {"DriveSize", Bind::DriveSize},
                                                                     {"Downscale", Bind::Downscale}});
    // Unlike the two enums before it, this one stands outside any class, so its name has no owner
    // in front.
    RegisterEnum<LocalizedMultiplyType>(
        "LocalizedMultiplyType",
        {{"Scroll", LocalizedMultiplyType::Scroll}, {"NoneScroll", LocalizedMultiplyType::NoneScroll}});
    // The label classes follow the enums of this group. A new enum for labels belongs above this
    // line to keep that order.
    RegisterType<TextLabel>("TextLabel");
    RegisterType<UnderlineTextLabel>("UnderlineTextLabel");
    RegisterType<Localized>("Localized");
    RegisterType<MultiplyLocalized>("MultiplyLocalized");
    RegisterType<ScrollMultiplyLocalized>("ScrollMultiplyLocalized");
}

// Buttons, glares and scalers, none of which brings an enum in this group. The glow and scroll
// classes are registered in RegisterMotionTypes instead.
void RegisterControlTypes() {
    RegisterType<Button>("Button");
    RegisterType<HyperlinkButton>("HyperlinkButton");
    RegisterType<ButtonHandler>("ButtonHandler");
    RegisterType<ScaleButton>("ScaleButton");
    RegisterType<TriggerScaleButton>("TriggerScaleButton");
    RegisterType<SelectScaleButton>("SelectScaleButton");
    // PopupManager::CreateWaiter loads a template of this class for the waiting dots under a
    // message, so popups depend on this type as well as buttons.
    RegisterType<ButtonWaiter>("ButtonWaiter");
    RegisterType<ButtonWaveAnimation>("ButtonWaveAnimation");
    RegisterType<BaseGlare>("BaseGlare");
    RegisterType<LabelGlare>("LabelGlare");
    RegisterType<SpriteScaler>("SpriteScaler");
    RegisterType<SlicedScaler>("SlicedScaler");
    RegisterType<RectObjectScaler>("RectObjectScaler");
    RegisterType<BoxScaler>("BoxScaler");
    RegisterType<BoxCollider2dScaler>("BoxCollider2dScaler");
}

// Covers the sprite classes together with the collection, font, camera and update classes around
// them. The text mesh and the other drawables have their own group in RegisterDrawableTypes.
void RegisterSpriteTypes() {
    using Anchor = vqBaseSprite::Anchor;
    // Row comes first and column second in these names, and the centre of the sprite is
    // "MiddleCenter". AnchorType in the layout group is a separate enum whose centre is plain
    // "Center", so the texts of the two cannot be exchanged.
    RegisterEnum<vqBaseSprite::Anchor>("vqBaseSprite.Anchor", {{"LowerLeft", Anchor::LowerLeft},
                                                               {"LowerCenter", Anchor::LowerCenter},
                                                               {"LowerRight", Anchor::LowerRight},
                                                               {"MiddleLeft", Anchor::MiddleLeft},
                                                               {"MiddleCenter", Anchor::MiddleCenter},
                                                               {"MiddleRight", Anchor::MiddleRight},
                                                               {"UpperLeft", Anchor::UpperLeft},
                                                               {"UpperCenter", Anchor::UpperCenter},
                                                               {"UpperRight", Anchor::UpperRight}});
    RegisterType<vqSprite>("vqSprite");
    RegisterType<vqSlicedSprite>("vqSlicedSprite");
    RegisterType<vqSpriteCollectionData>("vqSpriteCollectionData");
    RegisterType<vqSliceBordersCollector>("vqSliceBordersCollector");
    RegisterType<vqFontData>("vqFontData");
    RegisterType<vqSystem>("vqSystem");
    RegisterType<vqResource>("vqResource");
    RegisterType<vqCamera>("vqCamera");
    RegisterType<vqUpdateManager>("vqUpdateManager");
    RegisterType<vqColorChanger>("vqColorChanger");
    RegisterType<vqSpriteFromTexture>("vqSpriteFromTexture");
    RegisterType<vqEditorSpriteDataUnloader>("vqEditorSpriteDataUnloader");
    RegisterType<vqUIToggleButton>("vqUIToggleButton");
    RegisterType<vqUIToggleControl>("vqUIToggleControl");
    // Registered with the sprites although its name lacks their prefix. Look for it here and not
    // among the scene types.
    RegisterType<NestedTemplate>("NestedTemplate");
}

// Gathers batching, localisation and reachability, which have little in common beyond coming from
// the legacy headers. Other legacy classes are spread over the text, layout, texture and tween
// groups.
void RegisterLegacyServiceTypes() {
    // "None" is a listed value like the others here. Text that names no batching must still spell
    // it this way.
    RegisterEnum<tmBatchingType>("tmBatchingType", {{"None", tmBatchingType::None},
                                                    {"Dynamic", tmBatchingType::Dynamic},
                                                    {"Static", tmBatchingType::Static},
                                                    {"Skinning", tmBatchingType::Skinning}});
    RegisterType<tmBatchObject>("tmBatchObject");
    RegisterType<tmBatchingManager>("tmBatchingManager");
    RegisterType<LocalisationManager>("LocalisationManager");
    // Of the classes in this group only this one carries its full namespace path. The batching and
    // localisation classes above go by their bare names.
    RegisterType<Modules::Legacy::InternetReachability::ZmInternetReachabilityManager>(
        "Modules.Legacy.InternetReachability.ZmInternetReachabilityManager");
}

void RegisterMotionTypes() {
    // Moving along both axes is the single value "XY". As with the text effects, "X" and "Y" are
    // not joined by the reader of the text.
    RegisterEnum<Scroll::Axis>("Scroll.Axis",
                               {{"X", Scroll::Axis::X}, {"Y", Scroll::Axis::Y}, {"XY", Scroll::Axis::XY}});
    // The enum is called just Type in C++, so the ObjectBouncer prefix is what tells its
    // registered name apart from any other enum called Type.
    RegisterEnum<ObjectBouncer::Type>("ObjectBouncer.Type",
                                      {{"Bounce", ObjectBouncer::Type::Bounce},
                                       {"Glare", ObjectBouncer::Type::Glare},
                                       {"BounceAndGlare", ObjectBouncer::Type::BounceAndGlare}});
    // Scroll and its axis enum are registered in this group, while vqScrollView and its direction
    // enum belong to RegisterDrawableTypes. The two enums do not share value names: this one has
    // "X" where the other has "Horizontal".
    RegisterType<Scroll>("Scroll");
    RegisterType<ScrollViewContent>("ScrollViewContent");
    RegisterType<PageSelector>("PageSelector");
    RegisterType<BaseGlow>("BaseGlow");
    RegisterType<ObjectBouncer>("ObjectBouncer");
    RegisterType<BannerAnimator>("BannerAnimator");
}

// Classes that draw something or clip and arrange what is drawn, with the enums for text breaking
// and scroll direction ahead of them.
void RegisterDrawableTypes() {
    RegisterEnum<LineBreakMode>("LineBreakMode", {{"ScaleDown", LineBreakMode::ScaleDown},
                                                  {"LineBreak", LineBreakMode::LineBreak},
                                                  {"ThreeDots", LineBreakMode::ThreeDots},
                                                  {"DoNothing", LineBreakMode::DoNothing}});
    // "Horizontal" and "Vertical" also occur in GUILayouterType below. Each pair is bound to its
    // own enum, so the enum name has to accompany the value wherever text could mean either.
    RegisterEnum<vqScrollView::Direction>("vqScrollView.Direction",
                                          {{"Horizontal", vqScrollView::Direction::Horizontal},
                                           {"Vertical", vqScrollView::Direction::Vertical}});
    RegisterType<vqTextMesh>("vqTextMesh");
    RegisterType<ColorQuad>("ColorQuad");
    RegisterType<GradientQuad>("GradientQuad");
    RegisterType<vqUIMask>("vqUIMask");
    RegisterType<DrawableMesh>("DrawableMesh");
    RegisterType<vqGrid>("vqGrid");
    RegisterType<vqScrollView>("vqScrollView");
    RegisterType<SimpleScrollBar>("SimpleScrollBar");
}

// The setters take their choices from three enums, registered first. SizeHelperSettings heads the
// classes, followed by one setter each for position, scale, sprite, collider and mask.
void RegisterSetterTypes() {
    // The literals repeat the enumerators letter for letter. Changing the spelling on one side
    // only would leave the C++ code and the registered text with different names for one value.
    RegisterEnum<SizeFactor>("SizeFactor", {{"One", SizeFactor::One},
                                            {"MaxFactor", SizeFactor::MaxFactor},
                                            {"MinFactor", SizeFactor::MinFactor},
                                            {"TwoFactor", SizeFactor::TwoFactor},
                                            {"HeightFactor", SizeFactor::HeightFactor},
                                            {"WidthFactor", SizeFactor::WidthFactor},
                                            {"MirrorTwoFactor", SizeFactor::MirrorTwoFactor},
                                            {"OnlyWidhtFactor", SizeFactor::OnlyWidhtFactor},
                                            {"OnlyHeightFactor", SizeFactor::OnlyHeightFactor}});
    // Both directions at once are "Full" here, whereas GUILayouterRotationType says "Both" for its
    // combined case. The wording is particular to each enum.
    RegisterEnum<Fit>(
        "Fit",
        {{"DontFit", Fit::DontFit}, {"Height", Fit::Height}, {"Width", Fit::Width}, {"Full", Fit::Full}});
    RegisterEnum<RoundFloatEnum>("RoundFloatEnum",
                                 {{"DontRoundFloat", RoundFloatEnum::DontRoundFloat},
                                  {"RoundToInteger", RoundFloatEnum::RoundToInteger},
                                  {"RoundTo1DiginAfterPoint", RoundFloatEnum::RoundTo1DiginAfterPoint},
                                  {"RoundTo2DiginAfterPoint", RoundFloatEnum::RoundTo2DiginAfterPoint},
                                  {"RoundTo3DiginAfterPoint", RoundFloatEnum::RoundTo3DiginAfterPoint},
                                  {"RoundTo4DiginAfterPoint", RoundFloatEnum::RoundTo4DiginAfterPoint}});
    RegisterType<SizeHelperSettings>("SizeHelperSettings");
    RegisterType<PositionSetter>("PositionSetter");
    RegisterType<ScaleSetter>("ScaleSetter");
    RegisterType<SpriteSetter>("SpriteSetter");
    RegisterType<ColliderSetter>("ColliderSetter");
    RegisterType<MaskSetter>("MaskSetter");
}

void RegisterLayoutTypes() {
    // A value added to this enum in its header does not reach this list by itself. It has no
    // registered name until a pair is written here, and the same holds for the other enums.
    RegisterEnum<GUILayoutCellType>("GUILayoutCellType",
                                    {{"FixedSize", GUILayoutCellType::FixedSize},
                                     {"Flexible", GUILayoutCellType::Flexible},
                                     {"RelativeFixedSize", GUILayoutCellType::RelativeFixedSize}});
    RegisterEnum<GUILayouterType>("GUILayouterType", {{"Horizontal", GUILayouterType::Horizontal},
                                                      {"Vertical", GUILayouterType::Vertical}});
    RegisterEnum<GUILayouterRotationType>("GUILayouterRotationType",
                                          {{"Both", GUILayouterRotationType::Both},
                                           {"Portrait", GUILayouterRotationType::Portrait},
                                           {"Landscape", GUILayouterRotationType::Landscape}});
    // Has only the four sides and the centre. There is no corner value, so text such as
    // "LowerLeft" fits vqBaseSprite.Anchor but not this enum.
    RegisterEnum<AnchorType>("AnchorType", {{"Top", AnchorType::Top},
                                            {"Bottom", AnchorType::Bottom},
                                            {"Left", AnchorType::Left},
                                            {"Right", AnchorType::Right},
                                            {"Center", AnchorType::Center}});
    RegisterType<GUILayoutCell>("GUILayoutCell");
    RegisterType<GUILayouter>("GUILayouter");
    RegisterType<GUILayoutUpdater>("GUILayoutUpdater");
    RegisterType<GUIOrientationManager>("GUIOrientationManager");
    RegisterType<ColliderResizer>("ColliderResizer");
    RegisterType<GUICellColliderSetter>("GUICellColliderSetter");
    RegisterType<GUIMesh>("GUIMesh");
}

// The second using directive finds Renders through the first, so the two must stay in this order.
void RegisterTextureTypes() {
    using namespace Modules::Legacy::TextureManagement;
    using namespace Renders;
    RegisterType<TextureHelper>("Modules.Legacy.TextureManagement.TextureHelper");
    RegisterType<tmManager>("Modules.Legacy.TextureManagement.tmManager");
    RegisterType<tmSettings>("Modules.Legacy.TextureManagement.tmSettings");
    RegisterType<tmTextureCollectionPlatform>("Modules.Legacy.TextureManagement.tmTextureCollectionPlatform");
    // The render base is passed as a second type argument, as RootObject is for SceneScreen. It
    // has no registration of its own here.
    RegisterType<tmBatchRender, tmTextureRenderBase>(
        "Modules.Legacy.TextureManagement.Renders.tmBatchRender");
    RegisterType<tmTextureRender, tmTextureRenderBase>(
        "Modules.Legacy.TextureManagement.Renders.tmTextureRender");
    // Registered with one type argument, unlike the two renderers above. Do not add or drop the
    // base when copying a line between them.
    RegisterType<tmParticleSystemRender>("Modules.Legacy.TextureManagement.Renders.tmParticleSystemRender");
}

// These tweens are components placed on objects, and are separate from the QuorinTween targets
// registered at the start, which is why both groups exist.
void RegisterComponentTweenTypes() {
    using namespace Modules::Legacy::Tweens;
    // Method and Style are very general words, so the namespace path in front is what keeps them
    // from clashing with other enums in the registry.
    RegisterEnum<Method>("Modules.Legacy.Tweens.Method", {{"Linear", Method::Linear},
                                                          {"EaseIn", Method::EaseIn},
                                                          {"EaseOut", Method::EaseOut},
                                                          {"EaseInOut", Method::EaseInOut}});
    RegisterEnum<Style>("Modules.Legacy.Tweens.Style",
                        {{"Once", Style::Once}, {"Loop", Style::Loop}, {"PingPong", Style::PingPong}});
    // Only the classes at the ends of the hierarchy are listed. TransformTweener and
    // CameraTweener, from which the first six tweens but TweenTransform derive, are not registered
    // here.
    RegisterType<TweenRotation>("Modules.Legacy.Tweens.TweenRotation");
    RegisterType<TweenScale>("Modules.Legacy.Tweens.TweenScale");
    RegisterType<TweenTransform>("Modules.Legacy.Tweens.TweenTransform");
    RegisterType<TweenFOV>("Modules.Legacy.Tweens.TweenFOV");
    RegisterType<TweenCameraHeight>("Modules.Legacy.Tweens.TweenCameraHeight");
    RegisterType<TweenCameraSize>("Modules.Legacy.Tweens.TweenCameraSize");
    RegisterType<TweenColor>("Modules.Legacy.Tweens.TweenColor");
    RegisterType<TweenAmbientLight>("Modules.Legacy.Tweens.TweenAmbientLight");
}

}  // namespace

// The single entry point: the helpers above are local to this source, so a new one has no effect
// until it is called from here. There is no guard against a second call, which would run all
// registrations again.
void Libraries::Presentation::RegisterTypes() {
    // Runs first because presentation classes build on service ones: PopupManager, for instance,
    // derives from SingletonBehaviour, which comes from the services.
    Libraries::Services::RegisterTypes();
    RegisterTweenTypes();
    RegisterSceneFlowTypes();
    RegisterTextTypes();
    RegisterControlTypes();
    RegisterSpriteTypes();
    RegisterLegacyServiceTypes();
    RegisterMotionTypes();
    RegisterDrawableTypes();
    RegisterSetterTypes();
    RegisterLayoutTypes();
    RegisterTextureTypes();
    RegisterComponentTweenTypes();
}

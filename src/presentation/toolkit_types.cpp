/*
 * Registers the toolkit's enums and component types under fixed names. One public function calls a
 * helper for each group, and a helper that has enums registers them before its types. The names
 * are plain strings beside the C++ identifiers: renaming a type in C++ leaves its registered name
 * as it was, and changing the string changes the name even though the code still compiles. A new
 * type needs its header included above and a line in one of the helpers.
 */
#include "presentation/toolkit_types.h"

#include "engine/scene/describe.h"
#include "presentation/controls/glow.h"
#include "presentation/controls/motion_effects.h"
#include "presentation/controls/page_selector.h"
#include "presentation/controls/scroll.h"
#include "presentation/legacy/layout/cell_handlers.h"
#include "presentation/legacy/layout/gui_layouter.h"
#include "presentation/legacy/textures/texture_helper.h"
#include "presentation/legacy/textures/tm_renders.h"
#include "presentation/legacy/tweens/color_tweens.h"
#include "presentation/legacy/tweens/view_tweens.h"
#include "presentation/toolkit/drawables.h"
#include "presentation/toolkit/size_setters.h"
#include "presentation/toolkit/vq_text_mesh.h"

using Base::RegisterEnum;
using Base::RegisterType;

namespace {

// The enums here are nested in their classes, and their registered names show that with a dot. The
// prefix also tells them apart, since `Type` or `Axis` alone would not say whose it is.
void RegisterMotionTypes() {
    RegisterEnum<Scroll::Axis>("Scroll.Axis",
                               {{"X", Scroll::Axis::X}, {"Y", Scroll::Axis::Y}, {"XY", Scroll::Axis::XY}});
    // The compiler checks that each enumerator exists, but not that the string beside it matches,
    // nor that the list is complete. An enumerator added to the class has to be added here by
    // hand.
    RegisterEnum<ObjectBouncer::Type>("ObjectBouncer.Type",
                                      {{"Bounce", ObjectBouncer::Type::Bounce},
                                       {"Glare", ObjectBouncer::Type::Glare},
                                       {"BounceAndGlare", ObjectBouncer::Type::BounceAndGlare}});
    RegisterType<Scroll>("Scroll");
    RegisterType<ScrollViewContent>("ScrollViewContent");
    RegisterType<PageSelector>("PageSelector");
    RegisterType<BaseGlow>("BaseGlow");
    RegisterType<ObjectBouncer>("ObjectBouncer");
    RegisterType<BannerAnimator>("BannerAnimator");
}

void RegisterDrawableTypes() {
    // The type of the text mesh's `breakMode` setting. It is declared at namespace level, so its
    // name has no prefix, unlike `vqScrollView.Direction` below.
    RegisterEnum<LineBreakMode>("LineBreakMode", {{"ScaleDown", LineBreakMode::ScaleDown},
                                                  {"LineBreak", LineBreakMode::LineBreak},
                                                  {"ThreeDots", LineBreakMode::ThreeDots},
                                                  {"DoNothing", LineBreakMode::DoNothing}});
    RegisterEnum<vqScrollView::Direction>("vqScrollView.Direction",
                                          {{"Horizontal", vqScrollView::Direction::Horizontal},
                                           {"Vertical", vqScrollView::Direction::Vertical}});
    // The settings struct of the text has no registration of its own here; vqTextMesh describes it
    // as its field `data`.
    RegisterType<vqTextMesh>("vqTextMesh");
    RegisterType<ColorQuad>("ColorQuad");
    RegisterType<GradientQuad>("GradientQuad");
    RegisterType<vqUIMask>("vqUIMask");
    RegisterType<DrawableMesh>("DrawableMesh");
    RegisterType<vqGrid>("vqGrid");
    RegisterType<vqScrollView>("vqScrollView");
    RegisterType<SimpleScrollBar>("SimpleScrollBar");
}

void RegisterSetterTypes() {
    // The strings repeat the enumerators letter for letter, `OnlyWidhtFactor` included. Changing
    // the spelling on one side alone makes the registered name differ from the one in code.
    RegisterEnum<SizeFactor>("SizeFactor", {{"One", SizeFactor::One},
                                            {"MaxFactor", SizeFactor::MaxFactor},
                                            {"MinFactor", SizeFactor::MinFactor},
                                            {"TwoFactor", SizeFactor::TwoFactor},
                                            {"HeightFactor", SizeFactor::HeightFactor},
                                            {"WidthFactor", SizeFactor::WidthFactor},
                                            {"MirrorTwoFactor", SizeFactor::MirrorTwoFactor},
                                            {"OnlyWidhtFactor", SizeFactor::OnlyWidhtFactor},
                                            {"OnlyHeightFactor", SizeFactor::OnlyHeightFactor}});
    RegisterEnum<Fit>(
        "Fit",
        {{"DontFit", Fit::DontFit}, {"Height", Fit::Height}, {"Width", Fit::Width}, {"Full", Fit::Full}});
    // As with SizeFactor, the odd spelling is part of the registered names, so a change to it is a
    // change to those names and not just to the code.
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
    RegisterEnum<GUILayoutCellType>("GUILayoutCellType",
                                    {{"FixedSize", GUILayoutCellType::FixedSize},
                                     {"Flexible", GUILayoutCellType::Flexible},
                                     {"RelativeFixedSize", GUILayoutCellType::RelativeFixedSize}});
    // `Horizontal` and `Vertical` are also values of `vqScrollView.Direction`. Each list is passed
    // along with the name of its own enum, so the same word can stand in both.
    RegisterEnum<GUILayouterType>("GUILayouterType", {{"Horizontal", GUILayouterType::Horizontal},
                                                      {"Vertical", GUILayouterType::Vertical}});
    RegisterEnum<GUILayouterRotationType>("GUILayouterRotationType",
                                          {{"Both", GUILayouterRotationType::Both},
                                           {"Portrait", GUILayouterRotationType::Portrait},
                                           {"Landscape", GUILayouterRotationType::Landscape}});
    // The text mesh turns these into its own alignment when a layout cell places it. It has a case
    // for each of the four sides and centres everything else, so a value added here would be
    // centred there until it gets its own case.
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

// The second using directive finds `Renders` through the first, so their order matters. Both end
// with this function and leave the short names out of the other helpers.
void RegisterTextureTypes() {
    using namespace Modules::Legacy::TextureManagement;
    using namespace Renders;
    // Types from this namespace are registered with their full path, dots in place of the C++
    // colons, while the helpers above use bare names. The using directives shorten only the C++
    // side; the strings have to spell the path out.
    RegisterType<TextureHelper>("Modules.Legacy.TextureManagement.TextureHelper");
    RegisterType<tmManager>("Modules.Legacy.TextureManagement.tmManager");
    RegisterType<tmTextureCollectionPlatform>("Modules.Legacy.TextureManagement.tmTextureCollectionPlatform");
    // Names tmTextureRenderBase as a second type, as the registration of tmTextureRender does;
    // tmParticleSystemRender is registered without one.
    RegisterType<tmBatchRender, tmTextureRenderBase>(
        "Modules.Legacy.TextureManagement.Renders.tmBatchRender");
    RegisterType<tmTextureRender, tmTextureRenderBase>(
        "Modules.Legacy.TextureManagement.Renders.tmTextureRender");
    RegisterType<tmParticleSystemRender>("Modules.Legacy.TextureManagement.Renders.tmParticleSystemRender");
}

void RegisterComponentTweenTypes() {
    using namespace Modules::Legacy::Tweens;
    // `Method` and `Style` are very general words, so the path in the registered name is what
    // tells them from other enums. In C++ the using directive inside this function does that job,
    // and it does not reach the rest of the file.
    RegisterEnum<Method>("Modules.Legacy.Tweens.Method", {{"Linear", Method::Linear},
                                                          {"EaseIn", Method::EaseIn},
                                                          {"EaseOut", Method::EaseOut},
                                                          {"EaseInOut", Method::EaseInOut}});
    RegisterEnum<Style>("Modules.Legacy.Tweens.Style",
                        {{"Once", Style::Once}, {"Loop", Style::Loop}, {"PingPong", Style::PingPong}});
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

// The helpers are local to this file, so this is the one way to reach them: a new group needs its
// call here as well as its function. None of them returns a result or passes anything on to the
// next.
void Presentation::RegisterToolkitTypes() {
    RegisterMotionTypes();
    RegisterDrawableTypes();
    RegisterSetterTypes();
    RegisterLayoutTypes();
    RegisterTextureTypes();
    RegisterComponentTweenTypes();
}

/*
 * Ties text names to the C++ enums and classes of the user interface, so that they can be referred
 * to by name at run time. One public function calls four file-local ones, each of which covers a
 * family: text, controls, sprites and older services. Within a family the enums come before the
 * classes. Nothing is kept here; the whole effect lies in the calls to the Base registry. A new
 * widget needs a line in one of the four groups, and a new group needs a call in the public
 * function.
 */
#include "presentation/widget_types.h"

#include "engine/scene/describe.h"
#include "presentation/controls/button_effects.h"
#include "presentation/controls/glare.h"
#include "presentation/controls/rect_scalers.h"
#include "presentation/controls/scale_button.h"
#include "presentation/legacy/internet_reachability_manager.h"
#include "presentation/legacy/localisation_manager.h"
#include "presentation/legacy/localized.h"
#include "presentation/legacy/tm_batch_object.h"
#include "presentation/text/multiply_localized.h"
#include "presentation/text/text_label.h"
#include "presentation/toolkit/vq_components.h"
#include "presentation/toolkit/vq_font_data.h"
#include "presentation/toolkit/vq_slice_borders_collector.h"
#include "presentation/toolkit/vq_system.h"

namespace {

// The two aliases only shorten the value lists below; the registered names spell out the owning
// class in full.
void RegisterTextTypes() {
    using Variant = TextLabel::ShaderVariant;
    using Bind = TextLabel::RectBindMode;
    // Each pair is a text and the value that it stands for. The list is written by hand, so an
    // enumerator added to the enum stays unknown by name until it is added here as well.
    Base::RegisterEnum<HorizontalAlignment>("HorizontalAlignment", {{"Center", HorizontalAlignment::Center}, {"Left", HorizontalAlignment::Left}, {"Right", HorizontalAlignment::Right}});
    Base::RegisterEnum<VerticalAlignment>("VerticalAlignment", {{"Center", VerticalAlignment::Center}, {"Top", VerticalAlignment::Top}, {"Bottom", VerticalAlignment::Bottom}});
    // The combined effect is an entry of its own, so a single name selects both outline and
    // shadow.
    Base::RegisterEnum<TextEffect>("TextEffect", {{"None", TextEffect::None}, {"Outline", TextEffect::Outline}, {"Shadow", TextEffect::Shadow}, {"OutlineAndShadow", TextEffect::OutlineAndShadow}});
    // An enum nested in a class is registered with a dot, "TextLabel.ShaderVariant", and not with
    // the C++ "::". The dotted text is what a lookup has to match.
    Base::RegisterEnum<TextLabel::ShaderVariant>("TextLabel.ShaderVariant", {{"Alpha", Variant::Alpha}, {"AlphaScaleFX", Variant::AlphaScaleFX}, {"AlphaAriseScaleFX", Variant::AlphaAriseScaleFX}});
    Base::RegisterEnum<TextLabel::RectBindMode>("TextLabel.RectBindMode", {{"None", Bind::None}, {"FitIn", Bind::FitIn}, {"DriveSize", Bind::DriveSize}, {"Downscale", Bind::Downscale}});
    Base::RegisterEnum<LocalizedMultiplyType>("LocalizedMultiplyType", {{"Scroll", LocalizedMultiplyType::Scroll}, {"NoneScroll", LocalizedMultiplyType::NoneScroll}});
    Base::RegisterType<TextLabel>("TextLabel");
    // A variant of a widget gets its own line beside the plain one, since a call registers just
    // the type named in its angle brackets.
    Base::RegisterType<UnderlineTextLabel>("UnderlineTextLabel");
    Base::RegisterType<Localized>("Localized");
    Base::RegisterType<MultiplyLocalized>("MultiplyLocalized");
    Base::RegisterType<ScrollMultiplyLocalized>("ScrollMultiplyLocalized");
}

// The compiler checks the class in the angle brackets but not the text in quotes. A misspelt text
// still builds and registers the class under the wrong name. Likewise, renaming a class in C++
// leaves its registered name as it was, until the text is edited too.
void RegisterControlTypes() {
    Base::RegisterType<Button>("Button");
    Base::RegisterType<HyperlinkButton>("HyperlinkButton");
    Base::RegisterType<ButtonHandler>("ButtonHandler");
    Base::RegisterType<ScaleButton>("ScaleButton");
    Base::RegisterType<TriggerScaleButton>("TriggerScaleButton");
    Base::RegisterType<SelectScaleButton>("SelectScaleButton");
    Base::RegisterType<ButtonWaiter>("ButtonWaiter");
    Base::RegisterType<ButtonWaveAnimation>("ButtonWaveAnimation");
    Base::RegisterType<BaseGlare>("BaseGlare");
    Base::RegisterType<LabelGlare>("LabelGlare");
    Base::RegisterType<SpriteScaler>("SpriteScaler");
    Base::RegisterType<SlicedScaler>("SlicedScaler");
    Base::RegisterType<RectObjectScaler>("RectObjectScaler");
    Base::RegisterType<BoxScaler>("BoxScaler");
    Base::RegisterType<BoxCollider2dScaler>("BoxCollider2dScaler");
}

// Registers the anchor enum, then the sprite classes and their helpers. The lower-case "vq" prefix
// is part of the registered names, so the texts must keep that exact case.
void RegisterSpriteTypes() {
    using Anchor = vqBaseSprite::Anchor;
    // Nine values, three rows (Lower, Middle, Upper) by three columns (Left, Center, Right). The
    // row comes first in each name: "UpperLeft", not "LeftUpper".
    Base::RegisterEnum<vqBaseSprite::Anchor>("vqBaseSprite.Anchor", {{"LowerLeft", Anchor::LowerLeft}, {"LowerCenter", Anchor::LowerCenter}, {"LowerRight", Anchor::LowerRight}, {"MiddleLeft", Anchor::MiddleLeft}, {"MiddleCenter", Anchor::MiddleCenter}, {"MiddleRight", Anchor::MiddleRight}, {"UpperLeft", Anchor::UpperLeft}, {"UpperCenter", Anchor::UpperCenter}, {"UpperRight", Anchor::UpperRight}});
    Base::RegisterType<vqSprite>("vqSprite");
    Base::RegisterType<vqSlicedSprite>("vqSlicedSprite");
    Base::RegisterType<vqSpriteCollectionData>("vqSpriteCollectionData");
    Base::RegisterType<vqSliceBordersCollector>("vqSliceBordersCollector");
    Base::RegisterType<vqFontData>("vqFontData");
    Base::RegisterType<vqSystem>("vqSystem");
    Base::RegisterType<vqResource>("vqResource");
    Base::RegisterType<vqCamera>("vqCamera");
    Base::RegisterType<vqUpdateManager>("vqUpdateManager");
    Base::RegisterType<vqColorChanger>("vqColorChanger");
    Base::RegisterType<vqSpriteFromTexture>("vqSpriteFromTexture");
    Base::RegisterType<vqEditorSpriteDataUnloader>("vqEditorSpriteDataUnloader");
    Base::RegisterType<vqUIToggleButton>("vqUIToggleButton");
    Base::RegisterType<vqUIToggleControl>("vqUIToggleControl");
    Base::RegisterType<NestedTemplate>("NestedTemplate");
}

// The same scheme for the older classes, whose names keep their own prefixes and spelling, such as
// the "s" in "LocalisationManager".
void RegisterLegacyTypes() {
    Base::RegisterEnum<tmBatchingType>("tmBatchingType", {{"None", tmBatchingType::None}, {"Dynamic", tmBatchingType::Dynamic}, {"Static", tmBatchingType::Static}, {"Skinning", tmBatchingType::Skinning}});
    Base::RegisterType<tmBatchObject>("tmBatchObject");
    Base::RegisterType<LocalisationManager>("LocalisationManager");
    // The namespaces are part of this name, joined by dots, whereas the other classes here are
    // registered by their bare names.
    Base::RegisterType<Modules::Legacy::InternetReachability::ZmInternetReachabilityManager>("Modules.Legacy.InternetReachability.ZmInternetReachabilityManager");
}

}  // namespace

// The only way into the four functions above, which have internal linkage. None of these names is
// registered by this code until it has run, so it belongs before the first use of a widget's name.
void Presentation::RegisterWidgetTypes() {
    RegisterTextTypes();
    RegisterControlTypes();
    RegisterSpriteTypes();
    RegisterLegacyTypes();
}

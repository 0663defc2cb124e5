/*
 * Registers the types and enums of the gallery and its surroundings under fixed string names. One
 * public function calls a private helper for each group, then adds the settings and the two
 * dialogs itself. The strings are written out by hand and do not follow from the C++ names, so
 * renaming a class or moving it to another namespace leaves its registered name as it was.
 */
#include "game/screens/gallery_types.h"

#include "engine/scene/describe.h"
#include "game/screens/dialogs/message_dialog.h"
#include "game/screens/dialogs/permission_dialog.h"
#include "game/screens/gallery/captions.h"
#include "game/screens/gallery/gallery.h"
#include "game/screens/gallery/preview_button.h"
#include "game/screens/gallery/preview_parts.h"
#include "game/screens/gallery/scroll_view.h"
#include "game/screens/settings/settings.h"
#include "game/screens/shop/shop_manager.h"
#include "game/screens/shop/video_button.h"
#include "game/screens/widgets/dialog_shade_ext.h"
#include "game/screens/widgets/gems.h"
#include "game/screens/widgets/popup_message.h"
#include "game/screens/widgets/small_widgets.h"
#include "game/screens/widgets/star_button.h"

using Base::RegisterEnum;
using Base::RegisterType;

namespace Kelvary {
namespace {

void RegisterWidgets() {
    RegisterType<DialogShadeExt>("Kelvary.DialogShadeExt");
    RegisterType<PopupMessage>("Kelvary.PopupMessage");
    RegisterType<GemsHint>("Kelvary.GemsHint");
    // Registered with ScaleButton as a second type, unlike the other calls here, which name a
    // single one.
    RegisterType<GemsButton, ScaleButton>("Kelvary.GemsButton");
    RegisterType<GemsLabel>("Kelvary.GemsLabel");
    RegisterType<GemsPanel>("Kelvary.GemsPanel");
    RegisterType<AdMobBanner>("Kelvary.AdMobBanner");
    RegisterType<TextScaleButton>("Kelvary.TextScaleButton");
    // No "Kelvary." prefix, unlike the other widgets. The prefix is part of the name, so adding it
    // would register a different one.
    RegisterType<StarButton>("StarButton");
}

void RegisterShop() {
    // Each enumerator is paired with its name by hand, so a new one needs a pair here as well.
    RegisterEnum<ContentClass>("ContentClass",
                               {{"None", ContentClass::None}, {"ImagePack", ContentClass::ImagePack}});
    RegisterEnum<StatusCode>("StatusCode", {{"None", StatusCode::None},
                                            {"OK", StatusCode::OK},
                                            {"NoInternetConnection", StatusCode::NoInternetConnection}});
    RegisterEnum<ZmTransactionState>("ZmTransactionState", {{"None", ZmTransactionState::None},
                                                            {"Purchased", ZmTransactionState::Purchased}});
    // The first four shop types have bare names and the last two carry the prefix; each string has
    // to stay exactly as it is.
    RegisterType<ShopManager>("ShopManager");
    RegisterType<ShopItem>("ShopItem");
    RegisterType<ShopItemImagePack>("ShopItemImagePack");
    RegisterType<ShopPriceFree>("ShopPriceFree");
    RegisterType<ShopPriceVideo>("Kelvary.ShopPriceVideo");
    RegisterType<VideoButton>("Kelvary.VideoButton");
}

void RegisterPage() {
    RegisterType<Gallery>("Kelvary.Gallery");
    RegisterType<ScrollView>("Kelvary.ScrollView");
    RegisterType<BundleFrame>("Kelvary.BundleFrame");
    RegisterType<BundlePayButtons>("Kelvary.BundlePayButtons");
    RegisterType<CategoryCaption>("Kelvary.CategoryCaption");
    RegisterType<CategoryCaptionContainer>("Kelvary.CategoryCaptionContainer");
    RegisterType<CategoryFrame>("Kelvary.CategoryFrame");
    // The only name in this group without the prefix.
    RegisterType<PackCaption>("PackCaption");
    RegisterType<PreviewButton>("Kelvary.PreviewButton");
    RegisterType<PreviewFrames>("Kelvary.PreviewFrames");
    RegisterType<PreviewNumber>("Kelvary.PreviewNumber");
    RegisterType<VideoLabel>("Kelvary.VideoLabel");
}

}  // namespace

void RegisterGalleryTypes() {
    RegisterWidgets();
    RegisterShop();
    RegisterPage();
    RegisterType<Settings>("Kelvary.Settings");
    RegisterType<MessageDialog>("Kelvary.MessageDialog");
    RegisterType<PermissionDialog>("Kelvary.PermissionDialog");
}

}  // namespace Kelvary

/*
 * Follows the video price of one item, shows it as watched/needed, and buys the item through
 * `ShopManager` once the count is reached. `InitializeButton` binds the item and may buy at once;
 * otherwise each price change leads to a purchase or a new label.
 */
#include "game/screens/shop/video_button.h"

#include "engine/core/log.h"
#include "engine/scene/describe.h"
#include "game/screens/shop/shop_manager.h"
#include "presentation/text/text_label.h"

namespace Kelvary {

void VideoButton::Describe(Base::TypeBuilder<VideoButton>& type) {
    type.Extends<ScaleButton>().Field("priceLabel", &VideoButton::priceLabel);
}

void VideoButton::InitializeButton(const Engine::Ref<ShopItem>& buttonShopItem) {
    // Drops the subscription to the previous item's price, so that its changes no longer reach a
    // button that shows another item.
    ForgetPrice();
    shopItem = buttonShopItem;
    if (shopItem) {
        FindPrice();
    }
    if (IsPurchaseDue()) {
        Purchase();
    } else if (itemPrice) {
        // Subscribed only after `FindPrice`, so the event that a price raises while it is first
        // initialized does not reach this handler.
        itemPrice->OnPriceChanged.Add(this, &VideoButton::ShopPrice_OnPriceChanged);
    }
    UpdateLabel();
}

void VideoButton::UpdateLabel() {
    if (!itemPrice) {
        priceLabel->SetText("");
        return;
    }
    // With 2 videos watched and a price of 5 the label reads "2/5".
    priceLabel->SetText(std::to_string(itemPrice->VideoWatched()) + PriceDelimiter +
                        std::to_string(itemPrice->ItemVideoPrice()));
}

void VideoButton::FindPrice() {
    const Engine::Ref<ShopPrice> price = shopItem->FindPrice(CurrencyType::Video);
    // Stays empty both when there is no video price and when it is of another class; the log tells
    // the two apart.
    itemPrice = price.As<ShopPriceVideo>();
    if (!price) {
        Engine::Log::Warning("Can't find video price for " + shopItem->ShopItemID());
    } else if (!itemPrice) {
        Engine::Log::Error("Something went wrong");
    }
}

void VideoButton::ForgetPrice() {
    if (itemPrice) {
        itemPrice->OnPriceChanged.Remove({this, &VideoButton::ShopPrice_OnPriceChanged});
    }
    itemPrice = nullptr;
}

bool VideoButton::IsPurchaseDue() const {
    // The count stays at or above the price after the sale, so without the last test each later
    // price change would buy again.
    return itemPrice && itemPrice->CanBuy() && !shopItem->IsBought();
}

void VideoButton::Purchase() {
    ShopManager::Instance()->Buy(shopItem, CurrencyType::Video,
                                 {this, [this](const std::optional<Transaction>&) { OnPurchased.Raise(); }});
}

void VideoButton::ShopPrice_OnPriceChanged(ShopPrice& /*price*/) {
    if (IsPurchaseDue()) {
        Purchase();
    } else {
        UpdateLabel();
    }
}

}  // namespace Kelvary

#pragma once

#include "game/screens/shop/shop_item.h"
#include "presentation/controls/scale_button.h"

class TextLabel;

namespace Kelvary {

/// Shows how many of an item's videos have been watched, and buys the item the moment they are enough.
/// A press starts nothing.
class VideoButton : public ScaleButton {
public:
    static constexpr char PriceDelimiter = '/';

    static void Describe(Base::TypeBuilder<VideoButton>& type);

    /// May buy at once, so subscribe to `OnPurchased` first.
    void InitializeButton(const Engine::Ref<ShopItem>& buttonShopItem);
    /// Leaves the label empty when there is no video price.
    void UpdateLabel();

    Base::Event<> OnPurchased;

protected:
    void HandleDestroy() override { ForgetPrice(); }

private:
    void FindPrice();
    void ForgetPrice();
    bool IsPurchaseDue() const;
    void Purchase();
    void ShopPrice_OnPriceChanged(ShopPrice& price);

    Engine::Ref<TextLabel> priceLabel;
    Engine::Ref<ShopItem> shopItem;
    Engine::Ref<ShopPriceVideo> itemPrice;
};

}  // namespace Kelvary

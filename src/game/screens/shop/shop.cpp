/*
 * Completes sales and gives the buyer's callback a Transaction, or nothing when no sale took
 * place. `Shop::Buy` checks that the item is one `Initialize` accepted and passes it to
 * `BuyInternal`, where `SellFor` looks up the price, completes the purchase on the item and builds
 * the result. In both shops here the callback runs before `Buy` returns.
 */
#include "game/screens/shop/shop.h"

#include <algorithm>

#include "base/text.h"
#include "base/type_builder.h"

namespace {

template <class Price>
std::optional<Transaction> SellFor(ShopItem& item, CurrencyType currency) {
    // A missing price and a price of another class both end here, before the item is touched.
    if (!item.FindPrice(currency).As<Price>()) {
        return std::nullopt;
    }
    // An item that is already bought is not opened again in here, but the caller still gets a
    // Purchased transaction.
    item.PurchaseComplete();
    return Transaction(StatusCode::OK, ZmTransactionState::Purchased, item);
}

}  // namespace

Transaction::Transaction(StatusCode status, ZmTransactionState state, const Engine::Ref<ShopItem>& item,
                         std::string reward, std::string transaction)
    : statusCode(status),
      transactionState(state),
      shopItem(item),
      productID(item ? item->BundleProductID() : ""),
      rewardID(std::move(reward)),
      transactionID(std::move(transaction)) {}

std::string Transaction::ToString() const {
    return Base::Format(
        "StatusCode : {0}, ZmTransactionState : {1},  productID : {2}, rewardID : {3}, transactionID : {4}",
        Base::EnumName(statusCode), Base::EnumName(transactionState), productID, rewardID, transactionID);
}

void Shop::Initialize(const std::vector<Engine::Ref<ShopItem>>& items) {
    shopItems.clear();
    productIDs.clear();
    for (const auto& item : items) {
        // The null test must come first. An item listed twice is kept once, and both lists grow
        // together, so equal indexes mean the same item.
        if (item && item->FindPrice(CurrencyType()) && std::ranges::count(shopItems, item) == 0) {
            shopItems.push_back(item);
            productIDs.push_back(item->BundleProductID());
        }
    }
}

void Shop::Buy(const Engine::Ref<ShopItem>& shopItem, const PurchaseHandler& onFinishCallback) {
    if (std::ranges::count(shopItems, shopItem) > 0) {
        BuyInternal(*shopItem, onFinishCallback);
    } else {
        onFinishCallback(std::nullopt);
    }
}

void ShopFree::BuyInternal(ShopItem& item, const PurchaseHandler& onFinishCallback) {
    onFinishCallback(SellFor<ShopPriceFree>(item, CurrencyType()));
}

void ShopVideo::BuyInternal(ShopItem& item, const PurchaseHandler& onFinishCallback) {
    onFinishCallback(SellFor<Kelvary::ShopPriceVideo>(item, CurrencyType()));
}

/*
 * Defines the result of a purchase and the shops that produce it, one class for each currency. The
 * public `Buy` is not virtual: it does the membership check and leaves the sale itself to
 * `BuyInternal`, which the currencies override. `Initialize` has to come first, since an item that
 * was not accepted there is refused.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/screens/shop/shop_item.h"

enum class StatusCode { None = 0, OK = 1, NoInternetConnection = 2 };
enum class ZmTransactionState { None = 0, Purchased = 1 };

struct Transaction {
    Transaction(StatusCode status, ZmTransactionState state, const Engine::Ref<ShopItem>& item,
                std::string reward = {}, std::string transaction = {});

    std::string ToString() const;

    StatusCode statusCode;
    ZmTransactionState transactionState;
    // May be null; productID is then empty.
    Engine::Ref<ShopItem> shopItem;
    CurrencyType type{};
    std::string productID;
    std::string rewardID;
    std::string transactionID;
};

/// Gets no transaction when nothing was bought.
using PurchaseHandler = Base::Callback<void(const std::optional<Transaction>&)>;

/// Sells the items that have a price in its currency.
class Shop {
public:
    virtual ~Shop() = default;

    // The leading `::` is needed because this method's name hides the enum inside the class.
    virtual ::CurrencyType CurrencyType() const = 0;
    virtual void Initialize(const std::vector<Engine::Ref<ShopItem>>& items);
    virtual void Shutdown() {}

    /// Does not ask whether the price is met: `ShopManager::Buy` does.
    void Buy(const Engine::Ref<ShopItem>& shopItem, const PurchaseHandler& onFinishCallback);

    const std::vector<Engine::Ref<ShopItem>>& ShopItems() const { return shopItems; }
    const std::vector<std::string>& ProductIDs() const { return productIDs; }

protected:
    // Called only for an item that `Buy` found in the list. An override has to call the callback
    // itself, with nullopt when nothing was sold, because `Buy` does not do so after this call.
    virtual void BuyInternal(ShopItem& item, const PurchaseHandler& onFinishCallback) = 0;

private:
    std::vector<Engine::Ref<ShopItem>> shopItems;
    std::vector<std::string> productIDs;
};

class ShopFree : public Shop {
public:
    ::CurrencyType CurrencyType() const override { return ::CurrencyType::Free; }

protected:
    void BuyInternal(ShopItem& item, const PurchaseHandler& onFinishCallback) override;
};

class ShopVideo : public Shop {
public:
    ::CurrencyType CurrencyType() const override { return ::CurrencyType::Video; }

protected:
    void BuyInternal(ShopItem& item, const PurchaseHandler& onFinishCallback) override;
};

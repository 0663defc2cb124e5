#pragma once

#include <memory>
#include <vector>

#include "game/screens/shop/shop.h"
#include "services/singleton_behaviour.h"

/// Holds the live shop items, and one shop for each currency.
class ShopManager : public SingletonBehaviour<ShopManager> {
public:
    static void Describe(Base::TypeBuilder<ShopManager>& type);

    /// Makes the items from their templates, and opens the shops.
    void Initialize();
    bool IsInitialized() const { return _isInitialized; }

    void Buy(const Engine::Ref<ShopItem>& item, CurrencyType type,
             const PurchaseHandler& onFinishCallback = {});

    const std::vector<Engine::Ref<ShopItemImagePack>>& ImagePacksShopItems() const {
        return imagePacksShopItems;
    }

protected:
    void HandleDestroy() override;

private:
    void LoadItem(const Engine::Ref<ShopItem>& original);

    /// The templates.
    std::vector<Engine::Ref<ShopItem>> shopItems;
    std::vector<Engine::Ref<ShopItem>> loadShopItems;
    std::vector<Engine::Ref<ShopItemImagePack>> imagePacksShopItems;
    std::vector<std::unique_ptr<Shop>> shops;
    bool _isInitialized = false;
};

/*
 * Turns the item templates into live items, gives them to one shop for each currency, and routes
 * each purchase to the shop of its currency. `Initialize` has to run before `Buy`, which otherwise
 * finds no shop and reports nothing bought.
 */
#include "game/screens/shop/shop_manager.h"

#include "engine/scene/describe.h"

void ShopManager::Describe(Base::TypeBuilder<ShopManager>& type) {
    type.Field("shopItems", &ShopManager::shopItems);
}

void ShopManager::Initialize() {
    for (const auto& original : shopItems) {
        LoadItem(original);
    }
    shopItems.clear();

    shops.push_back(std::make_unique<ShopFree>());
    shops.push_back(std::make_unique<ShopVideo>());
    for (const auto& shop : shops) {
        // The items must be loaded by now, because each shop picks from this list those with a
        // price in its currency.
        shop->Initialize(loadShopItems);
    }
    _isInitialized = true;
}

void ShopManager::LoadItem(const Engine::Ref<ShopItem>& original) {
    const Engine::Ref<ShopItem> item = Engine::Instantiate(original, GetTransform());
    item->Owner().SetName(item->ShopItemID());
    item->GetTransform().SetPosition({0, 0, 0});
    item->Initialize();
    loadShopItems.push_back(item);
    // An image pack stands in both lists: this one serves `ImagePacksShopItems`, the other the
    // shops.
    if (const auto imagePack = item.As<ShopItemImagePack>()) {
        imagePacksShopItems.push_back(imagePack);
    }
}

void ShopManager::Buy(const Engine::Ref<ShopItem>& item, CurrencyType type,
                      const PurchaseHandler& onFinishCallback) {
    if (item && item->CanBuy(type)) {
        for (const auto& shop : shops) {
            if (shop->CurrencyType() == type) {
                shop->Buy(item, onFinishCallback);
                // Leaves here so that the refusal below does not call the callback a second time.
                return;
            }
        }
    }
    onFinishCallback(std::nullopt);
}

void ShopManager::HandleDestroy() {
    for (const auto& shop : shops) {
        shop->Shutdown();
    }
    SingletonBehaviour::HandleDestroy();
}

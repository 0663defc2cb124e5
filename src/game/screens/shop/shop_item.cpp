/*
 * Keeps the bought flags and the counts of watched videos in `CustomPrefs`, and raises events for
 * those who show or sell the items. Prices are components on the item's own object. A sale goes
 * through `PurchaseComplete`, which opens the item, storing the flag and unlocking the bundle of
 * an image pack, and then raises the event.
 */
#include "game/screens/shop/shop_item.h"

#include "base/date_time.h"
#include "base/text.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/describe.h"
#include "game/core/game.h"
#include "game/core/player.h"
#include "presentation/legacy/bundle_prefix.h"
#include "services/custom_prefs.h"

void ShopPrice::Initialize(ShopItem& item) {
    shopItem = item;
}

namespace Kelvary {

void ShopPriceVideo::Initialize(ShopItem& item) {
    ShopPrice::Initialize(item);
    // Set before `UpdatePrice`, whose listeners may read the count through this key. The item ID
    // "Cats" gives "video_watched_for_Cats".
    videoWatchedKey = "video_watched_for_" + item.ShopItemID();
    UpdatePrice();
}

int ShopPriceVideo::VideoWatched() const {
    return CustomPrefs::GetInt(videoWatchedKey);
}

void ShopPriceVideo::SetVideoWatched(int count) {
    CustomPrefs::SetInt(videoWatchedKey, count);
}

int ShopPriceVideo::ItemVideoPrice() const {
    return Game::Instance()->InGameAbTestData().packsVideoPrice;
}

void ShopPriceVideo::IncreaseVideoCounter(int videoWatchedCount) {
    // Stored before the event is raised, because a listener such as `VideoButton` reads the count
    // back to decide whether to buy. `SetVideoWatched` alone raises nothing.
    SetVideoWatched(videoWatchedCount);
    UpdatePrice();
}

}  // namespace Kelvary

void ShopItem::Describe(Base::TypeBuilder<ShopItem>& type) {
    type.Field("shopItemID", &ShopItem::shopItemID).Field("contentClass", &ShopItem::contentClass);
}

std::string ShopItem::BundleProductID() const {
    return BundlePrefix::PrefixInAppPurchaseID() + shopItemID;
}

const std::vector<Engine::Ref<ShopPrice>>& ShopItem::Prices() {
    // An empty optional means not gathered yet, and an empty list means no prices, so an item
    // without prices is not searched again. Price components added after the first call are not
    // seen.
    if (!prices) {
        prices = Owner().GetComponents<ShopPrice>();
        for (const auto& price : *prices) {
            price->Initialize(*this);
        }
    }
    return *prices;
}

Engine::Ref<ShopPrice> ShopItem::FindPrice(CurrencyType priceType) {
    for (const auto& price : Prices()) {
        if (price->CurrencyType() == priceType) {
            return price;
        }
    }
    return {};
}

bool ShopItem::CanBuy(CurrencyType priceType) {
    const auto price = FindPrice(priceType);
    return price && price->CanBuy();
}

bool ShopItem::IsBought() const {
    return CustomPrefs::GetBool(BundleProductID());
}

void ShopItem::SetIsBought(bool isBought) {
    if (isBought) {
        CustomPrefs::SetBool(BundleProductID(), true);
    } else {
        Engine::Log::Warning("You can't unbought item!");
    }
}

void ShopItem::PurchaseComplete() {
    // A repeated call neither unlocks nor raises again. Opening comes first, so that listeners
    // already find the item bought.
    if (!IsBought()) {
        OpenShopItem();
        OnItemPurchased->Raise(*this);
    }
    Engine::Log::Info(Base::Format("-------PurchaseComplete : {0}", IsBought()));
}

void ShopItem::PurchaseFailed() {
    OnItemPurchaseFailed->Raise(*this);
}

void ShopItem::OpenShopItem() {
    SetIsBought(true);
}

void ShopItemImagePack::Describe(Base::TypeBuilder<ShopItemImagePack>& type) {
    type.Extends<ShopItem>().Field("packBundleId", &ShopItemImagePack::packBundleId);
}

void ShopItemImagePack::OpenShopItem() {
    // The base stores the bought flag; without it `IsBought` would stay false and the next
    // `PurchaseComplete` would open the pack again.
    ShopItem::OpenShopItem();
    Player::Instance().UnlockBundle(packBundleId, Engine::Time::UtcNow().Ticks());
}

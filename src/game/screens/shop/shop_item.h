#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/event.h"
#include "engine/scene/component.h"

enum class CurrencyType { Video = 6, Free = 7 };
enum class ContentClass { None = 0, ImagePack = 1 };

class ShopItem;

/// What an item costs in one currency; it stands on the item's object.
class ShopPrice : public Engine::Component {
public:
    virtual ::CurrencyType CurrencyType() const = 0;
    virtual bool CanBuy() const = 0;
    virtual void Initialize(ShopItem& item);

    void UpdatePrice() { OnPriceChanged.Raise(*this); }

    Base::Event<ShopPrice&> OnPriceChanged;

protected:
    Engine::Ref<ShopItem> shopItem;
};

class ShopPriceFree : public ShopPrice {
public:
    ::CurrencyType CurrencyType() const override { return ::CurrencyType::Free; }
    bool CanBuy() const override { return true; }
};

namespace Kelvary {

/// A price in watched videos, counted for each item on its own.
class ShopPriceVideo : public ShopPrice {
public:
    ::CurrencyType CurrencyType() const override { return ::CurrencyType::Video; }
    bool CanBuy() const override { return VideoWatched() >= ItemVideoPrice(); }
    void Initialize(ShopItem& item) override;

    int VideoWatched() const;
    void SetVideoWatched(int count);
    int ItemVideoPrice() const;
    /// Takes the new total, not an increment.
    void IncreaseVideoCounter(int videoWatchedCount);

private:
    std::string videoWatchedKey;
};

}  // namespace Kelvary

/// Something that is bought once and stays bought.
class ShopItem : public Engine::Component {
public:
    static inline Base::StaticEvent<ShopItem&> OnItemPurchased;
    static inline Base::StaticEvent<ShopItem&> OnItemPurchaseFailed;

    static void Describe(Base::TypeBuilder<ShopItem>& type);

    const std::string& ShopItemID() const { return shopItemID; }
    ::ContentClass ContentClass() const { return contentClass; }
    /// Also the stored key of `IsBought`.
    std::string BundleProductID() const;

    /// Gathered and initialized on first use.
    const std::vector<Engine::Ref<ShopPrice>>& Prices();
    /// The first in that currency, if any.
    Engine::Ref<ShopPrice> FindPrice(CurrencyType priceType);
    bool CanBuy(CurrencyType priceType);

    virtual bool IsBought() const;
    /// False is refused with a warning.
    void SetIsBought(bool isBought);

    virtual void Initialize() {}
    virtual void PurchaseComplete();
    virtual void PurchaseFailed();
    virtual void OpenShopItem();

private:
    std::string shopItemID;
    ::ContentClass contentClass = ::ContentClass::None;
    std::optional<std::vector<Engine::Ref<ShopPrice>>> prices;
};

/// Unlocks a bundle for the player.
class ShopItemImagePack : public ShopItem {
public:
    static void Describe(Base::TypeBuilder<ShopItemImagePack>& type);

    const std::string& PackBundleId() const { return packBundleId; }

    void OpenShopItem() override;

private:
    std::string packBundleId;
};

namespace ImagePackesIDs {

constexpr const char* PACK_1 = "Flowers";
constexpr const char* PACK_2 = "People";
constexpr const char* PACK_3 = "Aquarium";
constexpr const char* PACK_4 = "Birds";
constexpr const char* PACK_5 = "Butterflies";
constexpr const char* PACK_6 = "Cats";
constexpr const char* PACK_7 = "Monsters";
constexpr const char* PACK_8 = "Unicorns";
constexpr const char* PACK_9 = "Hearts";

}  // namespace ImagePackesIDs

/*
 * Drives scroll views, shop items and small gallery widgets through simulated input and stepped
 * time, then checks positions, texts and callback counts. The scrolling tests build two nested
 * views from an inline layout and drag across them. The rest run inside an opened gallery, adding
 * shop items or a bubble of their own where they need one. Animations advance through Step and
 * StepSeconds, so a check made between two steps sees a movement or fade midway.
 */
#include <gmock/gmock.h>

#include "engine/input/gestures.h"
#include "engine/ui/layout.h"
#include "game/screens/gallery/preview_parts.h"
#include "game/screens/gallery/scroll_view.h"
#include "game/screens/shop/shop_manager.h"
#include "game/screens/shop/video_button.h"
#include "game/screens/widgets/gems.h"
#include "game_support/gallery_test.h"
#include "presentation/legacy/bundle_prefix.h"
#include "presentation/toolkit/vq_sprite.h"
#include "services/extensions/scene_extensions.h"

namespace {

using namespace Kelvary;
using Engine::Ref;
using Engine::Vector2;
using Engine::Vector3;

/// A vertical view of 1000 with content of 5000, inside a horizontal one; both fling. A pixel is two units.
class ScrollViewTest : public Testing::GameTest {
protected:
    ScrollViewTest() {
        MakeCamera();
        Make<Engine::GestureInput>();
        // In the layout "." points a field at the component's own object, while "Pages" and "List"
        // name the child that moves. The outer view scrolls along x and the inner along y.
        const auto root = Build(R"({
            "rect": {"size": [1000, 1000]},
            "components": [
                {"type": "Engine.TransformGesture"},
                {"type": "Kelvary.ScrollView", "_transformGesture": ".", "_workingArea": ".", "_content": "Pages",
                 "_axis": [1, 0], "_inertia": 7}],
            "children": [{"name": "Pages", "rect": {"size": [3000, 1000]}, "children": [{
                "name": "Page", "rect": {"size": [1000, 1000]},
                "components": [
                    {"type": "Engine.RectCollider"},
                    {"type": "Engine.TransformGesture"},
                    {"type": "Kelvary.ScrollView", "_transformGesture": ".", "_workingArea": ".", "_content": "List",
                     "_axis": [0, 1], "_inertia": 7, "_elasticity": 100, "_elasticityFactor": 5}],
                "children": [{"name": "List", "rect": {"size": [1000, 5000]}}]}]}]})");
        outer = root->GetComponent<ScrollView>();
        inner = Find("Page")->GetComponent<ScrollView>();
        // The layout does not link the two views; without this the inner one has no parent to hand
        // a sideways drag to.
        inner->parent = outer;
        Step();
    }

    // The content moves, not the view, so its local position is the scroll offset.
    static Vector3 Offset(const Ref<ScrollView>& view) {
        return view->Content()->GetTransform().LocalPosition();
    }

    // In screen pixels, whereas Offset reads units, so expected distances are twice the drag.
    static constexpr Vector2 START{270, 300};
    Ref<ScrollView> outer;
    Ref<ScrollView> inner;
};

TEST_F(ScrollViewTest, InertiaIsTheLastFiveMovesOverSeven) {
    // Moves of 40 units; with an inertia of 7, each one that counts adds as much again.
    const struct {
        // Nine moves drag 9 * 40 = 360 units, but only the last five feed the fling, which adds
        // 200.
        int moves;
        float distance;
    } cases[] = {{3, 120 + 120}, {5, 200 + 200}, {9, 360 + 200}};
    for (const auto& [moves, distance] : cases) {
        // The cases share one view and the offset carries over, so each is measured from where the
        // last one ended.
        const float before = Offset(inner).y;
        Drag(START, {START.x, START.y + 20.0f * static_cast<float>(moves)}, moves, false);
        StepSeconds(2.5f);
        EXPECT_NEAR(Offset(inner).y - before, distance, 0.5f) << moves << " moves";
    }
}

TEST_F(ScrollViewTest, AFingerThatRestsBeforeItLiftsLeavesThePageWhereItIs) {
    // Without the final false that the fling tests pass, the drag ends at rest: 200 pixels give
    // 400 units and no inertia on top.
    Drag(START, {START.x, START.y + 200});
    StepSeconds(2.5f);

    EXPECT_NEAR(Offset(inner).y, 400, 0.5f);
}

TEST_F(ScrollViewTest, OverscrollIsBoundedAndShrinksAway) {
    // Content of 600 is shorter than the view of 1000, so there is nothing to scroll and any
    // offset is overscroll.
    inner->Content()->SetSizeDelta({1000, 600});

    // 300 pixels would be 600 units, yet the content stops near 100, the _elasticity set in the
    // layout.
    Drag(START, {START.x, START.y + 300}, 10, false);
    EXPECT_NEAR(Offset(inner).y, 100, 10);

    StepSeconds(4);
    EXPECT_NEAR(Offset(inner).y, 0, 0.01f);
}

TEST_F(ScrollViewTest, ASidewaysDragMovesOnlyTheParent) {
    // The drag starts on the inner view but is mostly horizontal. The parent takes the 200 pixels
    // of x as 400 units, and the 100 pixels of y move neither view.
    Drag(START, {START.x + 200, START.y + 100});
    StepSeconds(2.5f);

    EXPECT_NEAR(Offset(outer).x, 400, 0.5f);
    EXPECT_FLOAT_EQ(Offset(outer).y, 0);
    EXPECT_FLOAT_EQ(Offset(inner).y, 0);
}

TEST_F(ScrollViewTest, SnappingAndEasedMovesChooseWhereItEnds) {
    // Unsnapped, the next drag would end 200 + 200 units up; the callback's result replaces that
    // target, whatever it is passed.
    inner->Snapping = [](const Vector3&) { return Vector3{0, -700, 0}; };
    Drag(START, {START.x, START.y + 100}, 5, false);
    StepSeconds(2.5f);
    EXPECT_NEAR(Offset(inner).y, -700, 1);

    // The target is clamped: content of 3000 in a view of 1000 can move 1000 either way from its
    // centre, and scrolling forward makes the offset negative. After half a second the move is
    // about halfway.
    outer->ScrollTo(9999);
    StepSeconds(0.5f);
    EXPECT_NEAR(Offset(outer).x, -500, 60);
    StepSeconds(1);
    EXPECT_NEAR(Offset(outer).x, -1000, 1);
}

class GalleryWidgets : public Testing::GalleryTest {
protected:
    GalleryWidgets() {
        // Progress has to be stored first so that it is in place when the gallery opens.
        StoreProgress(3);
        OpenGallery();
    }

    // The price component's type name is spliced into the layout. Every item made here has the ID
    // "gift", so two items differ only in how they are priced.
    Ref<ShopItem> MakeItem(const std::string& priceType) {
        return Build(R"({"components": [{"type": "ShopItem", "shopItemID": "gift"}, {"type": ")" + priceType +
                     "\"}]}")
            ->GetComponent<ShopItem>();
    }
};

TEST_F(GalleryWidgets, AShopSellsWhatItListsAndAnnouncesItOnce) {
    const auto gift = MakeItem("ShopPriceFree");
    const auto other = MakeItem("Kelvary.ShopPriceVideo");
    ShopFree shop;
    // The list holds a null, an item without a free price and a duplicate; the shop keeps a single
    // product.
    shop.Initialize({gift, nullptr, other, gift});
    const std::string id = BundlePrefix::PrefixInAppPurchaseID() + "gift";
    EXPECT_EQ(shop.ProductIDs(), std::vector{id});

    int announced = 0;
    ShopItem::OnItemPurchased->Add([&](ShopItem&) { ++announced; });
    std::vector<std::string> receipts;
    // The video-priced item yields no transaction. Buying the gift again returns the same receipt
    // but raises no second announcement.
    for (const auto& item : {other, gift, gift}) {
        shop.Buy(item, [&](const std::optional<Transaction>& sale) {
            receipts.push_back(sale ? sale->ToString() : "none");
        });
    }

    const std::string receipt = "StatusCode : OK, ZmTransactionState : Purchased,  productID : " + id +
                                ", rewardID : , transactionID : ";
    EXPECT_THAT(receipts, testing::ElementsAre("none", receipt, receipt));
    EXPECT_EQ(announced, 1);
    // A purchase cannot be revoked through the setter.
    gift->SetIsBought(false);
    EXPECT_TRUE(gift->IsBought());
}

TEST_F(GalleryWidgets, AnUnmetOrMissingPriceBuysNothing) {
    // This pack has a video price that is not yet met and no free price, so the loop covers both
    // kinds of refusal. The callback still runs each time, with an empty optional.
    const auto item = ShopManager::Instance()->ImagePacksShopItems().at(0);
    int refusals = 0;
    for (const CurrencyType currency : {CurrencyType::Video, CurrencyType::Free}) {
        ShopManager::Instance()->Buy(item, currency,
                                     [&](const std::optional<Transaction>& sale) { refusals += !sale; });
    }

    EXPECT_EQ(refusals, 2);
    EXPECT_FALSE(item->IsBought());
}

TEST_F(GalleryWidgets, AVideoButtonWithoutAVideoPriceShowsNone) {
    const auto button = Engine::FindComponent<VideoButton>();
    const auto flowers = ShopManager::Instance()->ImagePacksShopItems().at(0);
    for (const Ref<ShopItem>& item : {Ref<ShopItem>(), MakeItem("ShopPriceFree")}) {
        // Showing a priced item first puts "0/3" on the label, so the blank text afterwards proves
        // that it was cleared and not merely never set.
        button->InitializeButton(flowers);
        ASSERT_EQ(TextOf("Video/Price"), "0/3");
        button->InitializeButton(item);
        EXPECT_EQ(TextOf("Video/Price"), "");
    }
    // The button must drop its subscription when it switches items, or price changes of the old
    // item would still reach it.
    EXPECT_TRUE(flowers->GetComponent<ShopPriceVideo>()->OnPriceChanged.IsEmpty());
}

TEST_F(GalleryWidgets, DigitsStandSideBySideAndTheirFadeReportsOnce) {
    for (const int value : {7, 42, 123}) {
        const auto number = EngineClassesExtension::Instantiate<PreviewNumber>(
            "Templates/Gallery/PreviewButtonTemplates/Number");
        // Counted afresh for each number: the callback fires once for the whole number, not once
        // per digit.
        int reports = 0;
        number->ShowNumbers(value, 0.3f, [&] { ++reports; });
        Step();
        const auto digits = number->Owner().GetComponentsInChildren<vqSprite>();
        EXPECT_LT(digits.front()->color().a, 0.2f);
        StepSeconds(0.5f);

        const float first = digits.front()->GetTransform().LocalPosition().x;
        const float last = digits.back()->GetTransform().LocalPosition().x;
        // Digits sit about 48 apart and centred on zero: 123 has two gaps, so its ends lie near
        // -48 and 48. For 7, first and last are the same sprite and the allowed error is zero.
        const auto gaps = static_cast<float>(std::to_string(value).size() - 1);
        EXPECT_NEAR(first, -last, 0.5f) << value;
        EXPECT_NEAR(last - first, 48 * gaps, 3 * gaps) << value;
        EXPECT_FLOAT_EQ(digits.back()->color().a, 1);
        EXPECT_EQ(reports, 1);
    }
}

TEST_F(GalleryWidgets, AHintBubbleUnfoldsStaysAndLeaves) {
    const auto bubble = Build(R"({
        "rect": {"size": [106, 106]},
        "components": [
            {"type": "vqSlicedSprite", "sprite": "pill"},
            {"type": "Kelvary.GemsHint", "_back": ".", "_textLabel": "Hint", "_localiser": "Hint"}],
        "children": [{"name": "Hint", "template": "Templates/Common/Body", "components": [{"type": "Localized"}]}]})");
    const auto back = bubble->GetComponent<vqSlicedSprite>();
    int departures = 0;

    // The text is given as a localisation key, which the label shows as "OK".
    bubble->GetComponent<GemsHint>()->Show("Common.OK", 1, [&] { ++departures; });
    // By now the bubble has widened from 106 to 820 and is still staying, so the callback must not
    // have run.
    StepSeconds(1.4f);
    EXPECT_EQ(TextOf("Hint"), "OK");
    EXPECT_FLOAT_EQ(back->dimensions().x, 820);
    EXPECT_FLOAT_EQ(bubble->GetTransform().LocalPosition().x, 880);
    EXPECT_EQ(departures, 0);

    // At 2.4 seconds in total it has folded back to its starting width and moved right of its
    // resting place at 880, and the departure is reported once.
    StepSeconds(1);
    EXPECT_FLOAT_EQ(back->dimensions().x, 106);
    EXPECT_GT(bubble->GetTransform().LocalPosition().x, 880);
    EXPECT_EQ(departures, 1);
}

}  // namespace

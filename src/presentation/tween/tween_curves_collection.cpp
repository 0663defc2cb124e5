/*
 * Keeps a list of tagged curves that is loaded as an asset and read by index or tag. Items turn
 * away a curve without keys, both in the constructor and in the setter, and the list turns away
 * null items when they are added.
 */
#include "presentation/tween/tween_curves_collection.h"

#include <algorithm>

#include "base/errors.h"
#include "engine/assets/resources.h"
#include "engine/scene/describe.h"

namespace QuorinTween {

void TweenCurvesCollectionItem::Describe(Base::TypeBuilder<TweenCurvesCollectionItem>& type) {
    type.Field("Tag", &TweenCurvesCollectionItem::Tag).Field("_curve", &TweenCurvesCollectionItem::_curve);
}

TweenCurvesCollectionItem::TweenCurvesCollectionItem(std::string tag)
    : TweenCurvesCollectionItem(std::move(tag), Engine::Curve::Linear(0, 0, 1, 1)) {}

TweenCurvesCollectionItem::TweenCurvesCollectionItem(std::string tag, Engine::Curve curve)
    : Tag(std::move(tag)), _curve(std::move(curve)) {
    // Tests the member, because the parameter has already been moved from.
    if (_curve.IsEmpty()) {
        throw Base::ArgumentNullError("curve");
    }
}

void TweenCurvesCollectionItem::SetCurve(Engine::Curve curve) {
    // Unlike the constructor, this has an earlier curve to keep, so it does not throw.
    if (!curve.IsEmpty()) {
        _curve = std::move(curve);
    }
}

void TweenCurvesCollection::Describe(Base::TypeBuilder<TweenCurvesCollection>& type) {
    type.Field("_items", &TweenCurvesCollection::_items);
}

std::shared_ptr<TweenCurvesCollection> TweenCurvesCollection::Instance() {
    return Engine::Resources::Load<TweenCurvesCollection>(ASSET_PATH);
}

// The reference points into the vector, so adding or removing items can leave it dangling; copy
// the item to keep it.
const TweenCurvesCollection::Item& TweenCurvesCollection::operator[](int index) const {
    CheckIndex(index);
    return _items[index];
}

TweenCurvesCollection::Item TweenCurvesCollection::FindItem(const std::string& tag) const {
    const auto found =
        std::ranges::find_if(_items, [&](const Item& item) { return item && item->Tag == tag; });
    return found == _items.end() ? nullptr : *found;
}

void TweenCurvesCollection::Add(Item item) {
    if (item) {
        _items.push_back(std::move(item));
    }
}

// Compares pointers, not tags, and takes out only the first match if an item was added twice.
bool TweenCurvesCollection::Remove(const Item& item) {
    const auto found = std::ranges::find(_items, item);
    if (found == _items.end()) {
        return false;
    }
    _items.erase(found);
    return true;
}

void TweenCurvesCollection::RemoveAt(int index) {
    CheckIndex(index);
    _items.erase(_items.begin() + index);
}

void TweenCurvesCollection::CheckIndex(int index) const {
    // With 3 items, 0 to 2 pass; an empty list rejects every index.
    if (index < 0 || index >= Count()) {
        throw Base::ArgumentOutOfRangeError("index");
    }
}

}  // namespace QuorinTween

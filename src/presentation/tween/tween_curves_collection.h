#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/math/curve.h"

namespace QuorinTween {

class TweenCurvesCollectionItem : public Base::Object {
public:
    static void Describe(Base::TypeBuilder<TweenCurvesCollectionItem>& type);

    /// With a straight line from (0, 0) to (1, 1).
    TweenCurvesCollectionItem() : TweenCurvesCollectionItem(std::string()) {}
    explicit TweenCurvesCollectionItem(std::string tag);
    /// Throws `Base::ArgumentNullError` for a curve without keys.
    TweenCurvesCollectionItem(std::string tag, Engine::Curve curve);

    const Engine::Curve& Curve() const { return _curve; }
    /// A curve without keys is ignored.
    void SetCurve(Engine::Curve curve);

    std::string Tag;

private:
    Engine::Curve _curve;
};

/// Curves that an `EaseCurve` can ask for by name.
class TweenCurvesCollection : public Engine::Asset {
public:
    using Item = std::shared_ptr<TweenCurvesCollectionItem>;

    static constexpr const char* ASSET_PATH = "TweenCurvesCollection";

    static void Describe(Base::TypeBuilder<TweenCurvesCollection>& type);

    /// Null when the asset is missing.
    static std::shared_ptr<TweenCurvesCollection> Instance();

    int Count() const { return static_cast<int>(_items.size()); }
    /// This and `RemoveAt` throw `Base::ArgumentOutOfRangeError` for a bad index.
    const Item& operator[](int index) const;
    /// The first with exactly that tag, or null.
    Item FindItem(const std::string& tag) const;

    /// A null item is ignored.
    void Add(Item item);
    bool Remove(const Item& item);
    void RemoveAt(int index);
    void Clear() { _items.clear(); }

private:
    void CheckIndex(int index) const;

    std::vector<Item> _items;
};

}  // namespace QuorinTween

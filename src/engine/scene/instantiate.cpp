#include <algorithm>
#include <unordered_map>
#include <vector>

#include "base/errors.h"
#include "engine/assets/asset.h"
#include "engine/scene/describe.h"
#include "engine/scene/world.h"

namespace Engine {

namespace {

using Base::Type;
using Base::TypeKind;

Base::Static<std::unordered_map<const Type*, bool>> typesWithRefs;

/// Whether a value of this type can hold a `Ref`, other than inside an asset.
bool HoldsRefs(const Type& type) {
    // Entered as false first, which ends the search in a type that contains itself.
    if (const auto [known, isNew] = typesWithRefs->emplace(&type, false); !isNew) {
        return known->second;
    }
    bool holdsRefs = false;
    switch (type.Kind()) {
        case TypeKind::Opaque:
            holdsRefs = type.Operations<RefOperations>() != nullptr;
            break;
        case TypeKind::Class:
            holdsRefs = !type.IsA(Base::TypeOf<Asset>()) &&
                        std::ranges::any_of(type.Fields(), HoldsRefs, &Base::Field::ValueType);
            break;
        case TypeKind::List:
        case TypeKind::Optional:
        case TypeKind::Map:
        case TypeKind::Pointer:
            holdsRefs = HoldsRefs(type.ElementType());
            break;
        default:
            break;
    }
    return (*typesWithRefs)[&type] = holdsRefs;
}

/// Walks a value to every `Ref` in it, other than inside an asset, and calls `visitor.VisitRef` with the
/// operations and the address of each. At a pointer to a shared record, `visitor.Enter` gives the record that
/// the walk goes on into.
template <class Visitor>
void ForEachRef(const Type& type, void* value, const Visitor& visitor) {
    if (!HoldsRefs(type)) {
        return;
    }
    switch (type.Kind()) {
        case TypeKind::Opaque:
            visitor.VisitRef(*type.Operations<RefOperations>(), value);
            break;
        case TypeKind::Class:
            for (const Base::Field& field : type.Fields()) {
                if (field.IsWritable() && HoldsRefs(field.ValueType())) {
                    field.Edit(value, [&](void* member) { ForEachRef(field.ValueType(), member, visitor); });
                }
            }
            break;
        case TypeKind::Map:
            type.ForEachEntry(
                value, [&](const void*, void* item) { ForEachRef(type.ElementType(), item, visitor); });
            break;
        case TypeKind::Pointer:
            if (const Base::Instance shared = type.Pointee(value); shared.address) {
                ForEachRef(*shared.type, visitor.Enter(type, value, shared), visitor);
            }
            break;
        default:
            for (std::size_t i = 0; i < type.Count(value); ++i) {
                ForEachRef(type.ElementType(), type.Item(value, i), visitor);
            }
    }
}

/// A walk that only reads, and goes into shared records as they are.
template <class OnRef>
struct Reader {
    void VisitRef(const RefOperations& operations, void* ref) const { onRef(operations, ref); }
    static void* Enter(const Type&, void*, const Base::Instance& shared) { return shared.address; }

    OnRef onRef;
};

/// Notes which of several hierarchies each object and component belongs to, and adds the handles to them,
/// less their own, to that one's count.
void CollectParts(const SceneObject& object, std::size_t hierarchy,
                  std::unordered_map<const Base::Object*, std::size_t>& parts, long& handles) {
    parts.emplace(&object, hierarchy);
    handles += object.GetLifetime().WatcherCount() - 1;
    for (const auto& component : object.Components()) {
        parts.emplace(component.get(), hierarchy);
        handles += component->GetLifetime().WatcherCount() - 1;
    }
    for (const auto& child : object.Children()) {
        CollectParts(*child, hierarchy, parts, handles);
    }
}

void CopyRect(const RectTransform& original, RectTransform& copy) {
    copy.SetAnchors(original.AnchorMin(), original.AnchorMax());
    copy.SetPivot(original.Pivot());
    copy.SetSizeDelta(original.SizeDelta());
    copy.SetAnchoredPosition(original.AnchoredPosition());
}

/// Copies a hierarchy in two passes: the objects and components, then their fields.
class Copier {
public:
    SceneObject& Copy(const SceneObject& original);
    /// Puts the finished copy into the game.
    static void Place(SceneObject& copy, const Ref<Transform>& parent);
    Ref<Component> CopyOf(const Component& original) const { return _components.at(&original); }

    /// For the walk over the copied fields: points a reference into the original at its counterpart in the
    /// copy.
    void VisitRef(const RefOperations& operations, void* ref) const;
    /// For the same walk: gives the copy a copy of a record that it shares with the original.
    static void* Enter(const Type& pointer, void* value, const Base::Instance& shared);

private:
    SceneObject& CopyStructure(const SceneObject& original, SceneObject* parent);
    void CopyFields(const Type& type, const void* from, void* to) const;

    std::unordered_map<const Base::Object*, Ref<SceneObject>> _objects;
    std::unordered_map<const Base::Object*, Ref<Component>> _components;
    std::vector<const Component*> _originals;
};

SceneObject& Copier::Copy(const SceneObject& original) {
    SceneObject& copy = CopyStructure(original, nullptr);
    for (const Component* component : _originals) {
        const Base::Instance from = Base::InstanceOf(*component);
        CopyFields(*from.type, from.address, Base::InstanceOf(*CopyOf(*component)).address);
    }
    return copy;
}

void Copier::Place(SceneObject& copy, const Ref<Transform>& parent) {
    World& world = World::Current();
    world.Move(copy, parent ? &parent->Owner() : nullptr, &world.HomeScene());
}

SceneObject& Copier::CopyStructure(const SceneObject& original, SceneObject* parent) {
    SceneObject& copy = World::Current().CreateInert(original.Name(), parent);
    _objects[&original] = copy;
    copy.SetLayer(original.Layer());
    copy.SetActive(original.IsActiveSelf());

    const Transform& placement = original.GetTransform();
    copy.GetTransform().SetLocalPosition(placement.LocalPosition());
    copy.GetTransform().SetLocalRotation(placement.LocalRotation());
    copy.GetTransform().SetLocalScale(placement.LocalScale());

    for (const auto& component : original.Components()) {
        Ref<Component>& counterpart = _components[component.get()];
        if (component.get() == &placement) {
            counterpart = copy.GetTransform();
        } else if (const auto* rect = dynamic_cast<const RectTransform*>(component.get())) {
            counterpart = copy.AddComponent<RectTransform>();
            CopyRect(*rect, *copy.GetTransform().GetRect());
        } else {
            counterpart = copy.AddComponent(Type::Of(*component));
            counterpart->SetEnabled(component->IsEnabled());
            _originals.push_back(component.get());
        }
    }
    for (const auto& child : original.Children()) {
        CopyStructure(*child, &copy);
    }
    return copy;
}

/// The values of the described fields, as they are.
void CopyValues(const Type& type, const void* from, void* to) {
    for (const Base::Field& field : type.Fields()) {
        field.Copy(from, to);
    }
}

void Copier::CopyFields(const Type& type, const void* from, void* to) const {
    CopyValues(type, from, to);
    ForEachRef(type, to, *this);
}

/// A record that points into the hierarchy cannot be shared with the original, which still holds it.
void* Copier::Enter(const Type& pointer, void* value, const Base::Instance& shared) {
    void* const copy = pointer.CreatePointee(value, *shared.type);
    CopyValues(*shared.type, shared.address, copy);
    return copy;
}

void Copier::VisitRef(const RefOperations& operations, void* ref) const {
    const Base::Object* const target = operations.Get(ref);
    if (const auto object = _objects.find(target); object != _objects.end()) {
        operations.Set(ref, *object->second, object->second.GetLifetime());
    } else if (const auto component = _components.find(target); component != _components.end()) {
        operations.Set(ref, *component->second, component->second.GetLifetime());
    }
}

}  // namespace

Ref<Component> SceneObject::AddComponent(const Type& type) {
    if (!type.CanCreate() || !type.IsA(Base::TypeOf<Component>())) {
        throw Base::ArgumentError(type.FullName() + " is not a registered component that can be made.");
    }
    Component* const component = dynamic_cast<Component*>(type.CreateObject().release());
    const Ref<Component> added(component);
    Attach(std::unique_ptr<Component>(component));
    return added;
}

std::vector<bool> FindReachedFromOutside(const std::vector<const SceneObject*>& roots) {
    std::unordered_map<const Base::Object*, std::size_t> parts;
    // The handles to each hierarchy, less the one to its root from whoever keeps the roots; then less those
    // from the fields of any of them.
    std::vector<long> handles(roots.size(), -1);
    for (std::size_t hierarchy = 0; hierarchy < roots.size(); ++hierarchy) {
        CollectParts(*roots[hierarchy], hierarchy, parts, handles[hierarchy]);
    }
    std::vector<std::vector<std::size_t>> reaches(roots.size());
    for (const auto& [part, hierarchy] : parts) {
        const auto* component = dynamic_cast<const Component*>(part);
        // Transforms are placed, not described.
        if (!component || dynamic_cast<const Transform*>(component) ||
            dynamic_cast<const RectTransform*>(component)) {
            continue;
        }
        const auto countInner = [&, holder = hierarchy](const RefOperations& operations, void* ref) {
            if (const auto target = parts.find(operations.Get(ref)); target != parts.end()) {
                --handles[target->second];
                if (target->second != holder) {
                    reaches[holder].push_back(target->second);
                }
            }
        };
        const Base::Instance instance = Base::InstanceOf(*component);
        ForEachRef(*instance.type, instance.address, Reader<decltype(countInner)>{countInner});
    }
    std::vector<bool> reached(roots.size());
    std::vector<std::size_t> due;
    for (std::size_t hierarchy = 0; hierarchy < roots.size(); ++hierarchy) {
        if (handles[hierarchy] > 0) {
            reached[hierarchy] = true;
            due.push_back(hierarchy);
        }
    }
    while (!due.empty()) {
        const std::size_t holder = due.back();
        due.pop_back();
        for (const std::size_t held : reaches[holder]) {
            if (!reached[held]) {
                reached[held] = true;
                due.push_back(held);
            }
        }
    }
    return reached;
}

Ref<SceneObject> Instantiate(const Ref<SceneObject>& original, const Ref<Transform>& parent) {
    const Ref<SceneObject> copy = Copier().Copy(*original);
    Copier::Place(*copy, parent);
    return copy;
}

Ref<Component> Detail::InstantiateOwnerOf(const Component& original, const Ref<Transform>& parent) {
    Copier copier;
    Copier::Place(copier.Copy(original.Owner()), parent);
    return copier.CopyOf(original);
}

}  // namespace Engine

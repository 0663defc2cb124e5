#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace Base {
class Type;
}

namespace Engine {

class Scene;
struct SceneContents;

/// Whether a search also looks at inactive objects.
enum class Search { Active, All };

/// A named node of a scene, which owns its components and its children.
class SceneObject final : public Base::Object, public Base::Tracked {
public:
    /// A new, active object at its parent's origin. Without a parent it goes into the oldest loaded scene.
    static Ref<SceneObject> Create(std::string name, const Ref<Transform>& parent = {});
    /// The first active object of that name in any scene.
    static Ref<SceneObject> Find(std::string_view name);

    // Beside its transform: a walk over many objects reads both.
    static void* operator new(std::size_t size) {
        return Base::PackedHeap::Allocate(size, alignof(SceneObject));
    }
    static void operator delete(void* memory, std::size_t size) {
        Base::PackedHeap::Release(memory, size, alignof(SceneObject));
    }

    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    /// The names from the root down, joined by "/".
    std::string Path() const;

    /// From 0 to 31; cameras choose what they see by it.
    int Layer() const { return _layer; }
    void SetLayer(int layer);

    /// A hidden object is left out of listings of the hierarchy. It works like any other.
    bool IsHidden() const { return _isHidden; }
    void SetHidden(bool isHidden) { _isHidden = isHidden; }

    bool IsActiveSelf() const { return _isActiveSelf; }
    /// Switched on, as are all its ancestors, and part of a scene. A template never is.
    bool IsActive() const { return _isActive; }
    /// Creation, enabling and disabling callbacks run inside the call, parents first.
    void SetActive(bool isActive);

    /// Invalid for a template.
    Scene GetScene() const;
    /// Takes a root object out of its scene, so that no unloading touches it. Children follow their root.
    void MakePersistent();

    Transform& GetTransform() const { return *_transform; }
    /// For walking upwards on the spot; null for a root.
    SceneObject* Parent() const { return _parent; }
    /// Do not add, move or remove objects while walking these.
    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return _children; }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    /// On an active object the component is created and enabled before this returns.
    template <class T>
    Ref<T> AddComponent() {
        T* component = new T();
        const Ref<T> added(component);
        Attach(std::unique_ptr<Component>(component));
        return added;
    }
    Ref<Component> AddComponent(const Base::Type& type);

    /// The first component that is a `T`, which may be an interface.
    template <class T>
    Ref<T> GetComponent() const {
        return _transform->GetComponent<T>();
    }

    template <class T>
    Ref<T> GetOrAddComponent() {
        const Ref<T> existing = GetComponent<T>();
        return existing ? existing : AddComponent<T>();
    }

    template <class T>
    std::vector<Ref<T>> GetComponents() const;

    /// These two search this object, whatever its state, and then its descendants, depth first.
    template <class T>
    Ref<T> GetComponentInChildren(Search search = Search::Active) const;
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(Search search = Search::Active) const;

    /// Searches this object and then its ancestors, active or not.
    template <class T>
    Ref<T> GetComponentInParent() const;

private:
    friend class RectTransform;
    friend class Transform;
    friend class World;

    explicit SceneObject(std::string name);
    void Attach(std::unique_ptr<Component> component);

    std::string _name;
    std::vector<std::unique_ptr<Component>> _components;
    std::vector<std::unique_ptr<SceneObject>> _children;
    Transform* _transform = nullptr;
    SceneObject* _parent = nullptr;
    /// Set on roots only.
    SceneContents* _scene = nullptr;
    int _layer = 0;
    bool _isActiveSelf = true;
    bool _isActive = false;
    bool _isHidden = false;
    bool _isDying = false;
};

/// Destroys at the end of the frame, or of the first frame after `delaySeconds` of scaled time. An empty or
/// dead handle is ignored.
void Destroy(const Ref<SceneObject>& object, float delaySeconds = 0);
void Destroy(const Ref<Component>& component, float delaySeconds = 0);

/// Runs the callbacks and kills all handles now. The memory stays until the end of the frame, so a
/// component may do this to itself.
void DestroyNow(const Ref<SceneObject>& object);
void DestroyNow(const Ref<Component>& component);

namespace Detail {

/// Offers components one by one until `visit` returns true; a null `root` stands for all scenes.
void VisitComponents(const SceneObject* root, Search search, bool (*visit)(Component&, void*), void* context);

Ref<Component> InstantiateOwnerOf(const Component& original, const Ref<Transform>& parent);

template <class T>
Ref<T> FirstComponent(const SceneObject* root, Search search) {
    Ref<T> found;
    const auto visit = [](Component& component, void* result) {
        T* match = dynamic_cast<T*>(&component);
        if (match) {
            *static_cast<Ref<T>*>(result) = {match, component.GetLifetime()};
        }
        return match != nullptr;
    };
    VisitComponents(root, search, visit, &found);
    return found;
}

template <class T>
bool CollectComponent(Component& component, void* result) {
    if (T* match = dynamic_cast<T*>(&component)) {
        static_cast<std::vector<Ref<T>>*>(result)->emplace_back(match, component.GetLifetime());
    }
    return false;
}

}  // namespace Detail

/// Copies a template or a live object with its children and their described fields; references within the
/// original point into the copy. The copy keeps the original's name and local placement. It gets its parent
/// first, and then its creation and enabling callbacks run inside this call.
Ref<SceneObject> Instantiate(const Ref<SceneObject>& original, const Ref<Transform>& parent = {});

/// Which of these hierarchies (roots, their descendants and their components) are reached from outside them
/// all: by a handle held by code or a callback, by the fields of other objects and assets, or by the
/// described fields of another one so reached. The one handle to each root that whoever keeps them holds is
/// not counted, nor are the fields of one that point within it or into another that is not reached.
std::vector<bool> FindReachedFromOutside(const std::vector<const SceneObject*>& roots);

/// Copies the component's whole object, and returns the component's counterpart.
template <class T>
requires std::is_base_of_v<Component, T> Ref<T> Instantiate(const Ref<T>& original,
                                                            const Ref<Transform>& parent = {}) {
    return Detail::InstantiateOwnerOf(*original, parent).template As<T>();
}

/// These two search all scenes, but no templates.
template <class T>
Ref<T> FindComponent(Search search = Search::Active) {
    return Detail::FirstComponent<T>(nullptr, search);
}

template <class T>
std::vector<Ref<T>> FindComponents(Search search = Search::Active) {
    std::vector<Ref<T>> found;
    Detail::VisitComponents(nullptr, search, Detail::CollectComponent<T>, &found);
    return found;
}

/// Hands the text to `HandleMessage` of the named active object's components, in a later frame and on the
/// main thread. Any thread may post. A message that nobody knows is logged as a warning.
void PostMessage(std::string objectName, std::string method, std::string text);

template <class T>
std::vector<Ref<T>> SceneObject::GetComponents() const {
    std::vector<Ref<T>> found;
    for (const auto& component : _components) {
        Detail::CollectComponent<T>(*component, &found);
    }
    return found;
}

template <class T>
Ref<T> SceneObject::GetComponentInChildren(Search search) const {
    return Detail::FirstComponent<T>(this, search);
}

template <class T>
std::vector<Ref<T>> SceneObject::GetComponentsInChildren(Search search) const {
    std::vector<Ref<T>> found;
    Detail::VisitComponents(this, search, Detail::CollectComponent<T>, &found);
    return found;
}

template <class T>
Ref<T> SceneObject::GetComponentInParent() const {
    for (const SceneObject* object = this; object; object = object->_parent) {
        if (const Ref<T> found = object->GetComponent<T>()) {
            return found;
        }
    }
    return {};
}

}  // namespace Engine

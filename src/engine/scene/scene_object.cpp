/*
 * Searches the object hierarchy, delivers text messages to components, and forwards changes of
 * activity, placement and lifetime to the current `World`. One depth-first walk serves both the
 * lookup by name and the component searches, and a visitor ends it early by returning true. A
 * posted message goes through the main thread, which looks up its receiver by name and then offers
 * the text to that object's components.
 */
#include "engine/scene/scene_object.h"

#include "base/errors.h"
#include "base/main_thread.h"
#include "engine/core/log.h"
#include "engine/scene/messages.h"
#include "engine/scene/world.h"

namespace Engine {

namespace {

constexpr int LAYER_COUNT = 32;

/// Walks depth first until `visit` returns true, and says whether it did.
template <class Visitor>
bool Walk(const SceneObject& object, Search search, const Visitor& visit) {
    // The starting object is visited whatever its state, since the filter applies to children
    // alone. An inactive child is skipped together with everything below it.
    if (visit(object)) {
        return true;
    }
    for (const auto& child : object.Children()) {
        if ((search == Search::All || child->IsActiveSelf()) && Walk(*child, search, visit)) {
            return true;
        }
    }
    return false;
}

template <class Visitor>
void WalkScenes(Search search, const Visitor& visit) {
    const auto walkScene = [&](const SceneContents& scene) {
        for (const auto& root : scene.roots) {
            // A root is asked for its full activity. Further down the own switch is enough,
            // because the walk gets there through active parents only.
            if ((search == Search::All || root->IsActive()) && Walk(*root, search, visit)) {
                return true;
            }
        }
        return false;
    };
    // Persistent objects come first, so they win over an object of the same name in another scene.
    if (walkScene(World::Current().PersistentScene())) {
        return;
    }
    for (const auto& scene : World::Current().AllScenes()) {
        if (walkScene(*scene)) {
            return;
        }
    }
}

void WarnOfUnknownMessage(const std::string& objectName, const std::string& method) {
    Log::Warning("Nothing on \"" + objectName + "\" takes the message \"" + method + "\".");
}

// The name is resolved at delivery, so an object renamed or created after the post can still
// receive the message.
void Deliver(const std::string& objectName, const std::string& method, const std::string& text) {
    if (const Ref<SceneObject> receiver = SceneObject::Find(objectName)) {
        DeliverMessage(*receiver, method, text);
    } else {
        WarnOfUnknownMessage(objectName, method);
    }
}

}  // namespace

SceneObject::SceneObject(std::string name) : _name(std::move(name)) {}

SceneObject::~SceneObject() = default;

Ref<SceneObject> SceneObject::Create(std::string name, const Ref<Transform>& parent) {
    World& world = World::Current();
    const Ref<SceneObject> object = world.CreateInert(std::move(name));
    world.Move(*object, parent ? &parent->Owner() : nullptr, &world.HomeScene());
    return object;
}

Ref<SceneObject> SceneObject::Find(std::string_view name) {
    Ref<SceneObject> found;
    WalkScenes(Search::Active, [&](const SceneObject& object) {
        if (object._name == name) {
            // The walk hands out const objects; going through the transform's owner gives a handle
            // to the same object without a cast.
            found = object._transform->Owner();
        }
        return static_cast<bool>(found);
    });
    return found;
}

std::string SceneObject::Path() const {
    return _parent ? _parent->Path() + "/" + _name : _name;
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer >= LAYER_COUNT) {
        throw Base::ArgumentOutOfRangeError("A layer is a number from 0 to 31.");
    }
    _layer = layer;
}

void SceneObject::SetActive(bool isActive) {
    // Setting the present value again does nothing. Otherwise the new value is already stored when
    // the world works out the activity.
    if (std::exchange(_isActiveSelf, isActive) != isActive) {
        World::Current().UpdateActivity(*this);
        World::TellChildrenChange(_parent);
    }
}

Scene SceneObject::GetScene() const {
    // Only roots know their scene, so a child asks upwards. The inert scene, where templates live,
    // is reported as an invalid handle.
    if (_parent) {
        return _parent->GetScene();
    }
    return _scene && _scene->state != SceneContents::State::Inert ? Scene(_scene->shared_from_this())
                                                                  : Scene();
}

void SceneObject::MakePersistent() {
    SceneContents& persistent = World::Current().PersistentScene();
    // Children, templates and objects that are already persistent are left as they are.
    if (!_parent && _scene != &persistent && GetScene().IsValid()) {
        World::Current().Move(*this, nullptr, &persistent);
    }
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    World::Current().Attach(*this, std::move(component));
}

void Destroy(const Ref<SceneObject>& object, float delaySeconds) {
    World::Current().DestroyLater(object, {}, delaySeconds);
}

void Destroy(const Ref<Component>& component, float delaySeconds) {
    World::Current().DestroyLater({}, component, delaySeconds);
}

void DestroyNow(const Ref<SceneObject>& object) {
    if (object) {
        World::Current().DestroyNow(*object);
    }
}

void DestroyNow(const Ref<Component>& component) {
    if (component) {
        World::Current().DestroyNow(*component);
    }
}

void Detail::VisitComponents(const SceneObject* root, Search search, bool (*visit)(Component&, void*),
                             void* context) {
    const auto visitObject = [&](const SceneObject& object) {
        for (const auto& component : object.Components()) {
            if (visit(*component, context)) {
                return true;
            }
        }
        return false;
    };
    root ? static_cast<void>(Walk(*root, search, visitObject)) : WalkScenes(search, visitObject);
}

void DeliverMessage(const SceneObject& receiver, const std::string& method, const std::string& text) {
    bool isKnown = false;
    // A copy, as a handler may rename or destroy the receiver before the warning needs the name.
    const std::string name = receiver.Name();
    // The list of handles is gathered beforehand, so handlers may add or remove components. One
    // destroyed meanwhile leaves a dead handle, which is skipped.
    for (const Ref<Component>& component : receiver.GetComponents<Component>()) {
        try {
            // The call stands left of `||`, so a component still gets the message after an earlier
            // one has accepted it.
            isKnown = (component && component->HandleMessage(method, text)) || isKnown;
        } catch (...) {
            // A handler that throws did know the message: the exception is logged, no warning
            // follows, and the next component has its turn.
            isKnown = true;
            Log::Exception(std::current_exception());
        }
    }
    if (!isKnown) {
        WarnOfUnknownMessage(name, method);
    }
}

void PostMessage(std::string objectName, std::string method, std::string text) {
    Base::MainThread::Post([objectName = std::move(objectName), method = std::move(method),
                            text = std::move(text)] { Deliver(objectName, method, text); });
}

}  // namespace Engine

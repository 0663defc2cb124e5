/*
 * Keeps scene objects in vectors that own them, either a parent's children or a scene's roots, and
 * runs their components' callbacks. A move, an attachment or a destruction passes through
 * UpdateActivity, which settles the flags and then creates, enables or disables what they affect.
 * A component enabled for the first time waits in _unstarted until StartComponents hands it to the
 * two lists that the frame passes walk. Destroyed items are told, marked as ended and put in
 * _remains until FreeRemains deletes them. Since callbacks can change all this midway, flags are
 * set before a callback runs and checked again after it.
 */
#include "engine/scene/world.h"

#include <algorithm>

#include "base/errors.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace Engine {

namespace {

Base::Static<World> world;

/// Takes an item out of its owning list. The search starts at the back, where the newest are.
template <class T>
std::unique_ptr<T> Extract(std::vector<std::unique_ptr<T>>& list, const T& item) {
    const auto place =
        std::find_if(list.rbegin(), list.rend(), [&](auto& held) { return held.get() == &item; });
    std::unique_ptr<T> taken = std::move(*place);
    // A reverse iterator's base lies one element further on, so it takes a step first. With three
    // items and the match at index 1, place.base() is index 2 and std::next(place).base() is index
    // 1.
    list.erase(std::next(place).base());
    return taken;
}

}  // namespace

World::World()
    : _inert(std::make_shared<SceneContents>("", SceneContents::State::Inert)),
      _persistent(std::make_shared<SceneContents>("Persistent", SceneContents::State::Loaded)) {}

World::~World() = default;

World& World::Current() {
    return *world;
}

SceneObject& World::CreateInert(std::string name, SceneObject* parent) {
    auto& list = parent ? parent->_children : _inert->roots;
    SceneObject& object = *list.emplace_back(new SceneObject(std::move(name)));
    object._parent = parent;
    // Only a root names its scene; a child leaves it null and is reached through its parent.
    object._scene = parent ? nullptr : _inert.get();
    object._transform = new Transform();
    object._transform->_owner = &object;
    // Counts as queued from the outset, so UpdateActivity never puts a transform in _unstarted and
    // it gets no start or frame callbacks.
    object._transform->_isStartQueued = true;
    object._components.emplace_back(object._transform);
    return object;
}

std::vector<std::unique_ptr<SceneObject>>& World::SiblingsOf(const SceneObject& object) {
    return object._parent ? object._parent->_children : object._scene->roots;
}

// The list has to be found before the links are cleared, because SiblingsOf reads them. Until it
// is placed again the object has neither parent nor scene, and the caller owns it.
std::unique_ptr<SceneObject> World::Detach(SceneObject& object) {
    std::unique_ptr<SceneObject> detached = Extract(SiblingsOf(object), object);
    object._parent = nullptr;
    object._scene = nullptr;
    return detached;
}

void World::Move(SceneObject& object, SceneObject* parent, SceneContents* scene) {
    SceneObject* const oldParent = object._parent;
    const bool wasActive = object._isActive;
    std::unique_ptr<SceneObject> moved = Detach(object);
    object._parent = parent;
    object._scene = parent ? nullptr : scene;
    SiblingsOf(object).push_back(std::move(moved));

    object._transform->Invalidate();
    if (RectTransform* rect = object._transform->_rect) {
        rect->Place();
    }
    UpdateActivity(object);
    if (wasActive && parent != oldParent) {
        TellParentChange(object);
    }
    TellChildrenChange(oldParent);
    TellChildrenChange(parent);
}

void World::Attach(SceneObject& object, std::unique_ptr<Component> owned) {
    Component& component = *owned;
    RectTransform*& rect = object._transform->_rect;
    auto* const newRect = dynamic_cast<RectTransform*>(&component);
    if ((newRect && rect) || dynamic_cast<Transform*>(&component)) {
        throw Base::InvalidOperationError(object.Path() + " already has such a transform.");
    }
    component._owner = &object;
    object._components.push_back(std::move(owned));
    if (newRect) {
        rect = newRect;
        rect->FollowLocalPosition();
        rect->PlaceChildren();
        TellRectChange(*rect);
    }
    UpdateActivity(component);
    // The other components have been told of the rect already, so just the new one is told here.
    // If it was not created, the flag makes TellRectChange tell them all once the object becomes
    // active.
    if (rect && component._isCreated && !component._isDying) {
        Log::Guard([&] { component.HandleRectChange(); });
    } else if (rect) {
        rect->_isChangeUntold = true;
    }
}

void World::MarkActivity(SceneObject& object, std::vector<Ref<Component>>& touched) {
    const bool isInScene = object._scene && object._scene->state != SceneContents::State::Inert;
    const bool isActive =
        object._isActiveSelf && !object._isDying && (object._parent ? object._parent->_isActive : isInScene);
    // Descendants depend on nothing else from above, so when this flag stays the same the whole
    // branch can be skipped. A switched-off child of a parent that turns active stops here, false
    // against false.
    if (isActive == object._isActive) {
        return;
    }
    object._isActive = isActive;
    for (const auto& component : object._components) {
        touched.emplace_back(component.get());
    }
    for (const auto& child : object._children) {
        MarkActivity(*child, touched);
    }
}

void World::UpdateActivity(SceneObject& object) {
    // All flags first, so that the first callback already sees the whole subtree in its new state.
    std::vector<Ref<Component>> touched;
    MarkActivity(object, touched);
    for (const Ref<Component>& component : touched) {
        if (component) {
            UpdateActivity(*component);
        }
    }
    for (const Ref<Component>& component : touched) {
        if (component && component == component->GetTransform()._rect) {
            TellRectChange(static_cast<RectTransform&>(*component));
        }
    }
}

void World::UpdateActivity(Component& component) {
    const auto isOnActiveObject = [&] { return component._owner->_isActive && !component._isDying; };
    // Merely disabling a component leaves its routines running; an inactive object or a pending
    // destruction stops them. Creation likewise ignores _isEnabled.
    if (!isOnActiveObject()) {
        component.StopAllRoutines();
    } else if (!component._isCreated) {
        component._isCreated = true;
        Log::Guard([&] { component.HandleCreate(); });
    }

    // Asked anew, since HandleCreate may have switched off or destroyed its own object.
    const bool shouldBeAwake = isOnActiveObject() && component._isEnabled;
    if (shouldBeAwake == component._isAwake) {
        return;
    }
    component._isAwake = shouldBeAwake;
    // The exchange queues a component once, however often it is switched off and on before its
    // start.
    if (shouldBeAwake && !std::exchange(component._isStartQueued, true)) {
        _unstarted.emplace_back(component);
    }
    Log::Guard([&] { shouldBeAwake ? component.HandleEnable() : component.HandleDisable(); });
}

void World::Tell(SceneObject& object, void (Component::*callback)()) {
    // By index: a callback may add or destroy components.
    for (std::size_t i = 0; object._isActive && i < object._components.size(); ++i) {
        Component& component = *object._components[i];
        if (component._isCreated && !component._isDying) {
            Log::Guard([&] { (component.*callback)(); });
        }
    }
}

void World::TellRectChange(RectTransform& rect) {
    if (rect._owner->_isActive && std::exchange(rect._isChangeUntold, false)) {
        Tell(*rect._owner, &Component::HandleRectChange);
        // A canvas resizes its children while they still wait to be created: they are told again afterwards.
        rect._isChangeUntold = !rect._owner->_components.back()->_isCreated;
    }
}

void World::TellChildrenChange(SceneObject* parent) {
    if (parent) {
        Tell(*parent, &Component::HandleChildrenChange);
    }
}

void World::TellParentChange(SceneObject& object) {
    Tell(object, &Component::HandleParentChange);
    for (std::size_t i = 0; object._isActive && i < object._children.size(); ++i) {
        TellParentChange(*object._children[i]);
    }
}

void World::StartComponents() {
    for (std::size_t i = 0; i < _unstarted.size(); ++i) {
        // Copied, because HandleStart may enable more components and so make _unstarted grow and
        // reallocate. Those are reached by this same loop.
        const Ref<Component> component = _unstarted[i];
        if (!component) {
            continue;
        }
        if (!component->_isAwake) {
            // It queues again when it is next enabled.
            component->_isStartQueued = false;
            continue;
        }
        // It joins both lists here; RunPass later drops it from the one it does not want.
        // _isStartQueued stays true, so enabling it again does not start it twice.
        _stepping.push_back(component);
        _steppingLate.push_back(component);
        Log::Guard([&] { component->HandleStart(); });
    }
    _unstarted.clear();
}

void World::RunPass(std::vector<Ref<Component>>& list, void (Component::*step)(), bool Component::*isWanted) {
    // The list grows only in StartComponents, never during a pass.
    for (const Ref<Component>& entry : list) {
        Component* const component = entry.Get();
        if (component && component->_isAwake) {
            Log::Guard([&] { (component->*step)(); });
        }
    }
    // A component that is asleep keeps its place while it wants the step, and resumes when
    // enabled. The wish is read after the calls, so an awake component is stepped at least once
    // before it is dropped.
    std::erase_if(list, [&](const Ref<Component>& entry) { return !entry || !(entry.Get()->*isWanted); });
}

void World::StepComponents() {
    RunPass(_stepping, &Component::HandleFrame, &Component::_wantsFrame);
}

void World::StepComponentsLate() {
    RunPass(_steppingLate, &Component::HandleLateFrame, &Component::_wantsLateFrame);
}

void World::TellPause(bool isPaused) {
    for (const Ref<Component>& component : FindComponents<Component>()) {
        if (component && component->_isCreated) {
            Log::Guard([&] { component->HandlePause(isPaused); });
        }
    }
}

void World::TellQuit() {
    for (const Ref<Component>& component : FindComponents<Component>()) {
        if (component && component->_isCreated) {
            Log::Guard([&] { component->HandleQuit(); });
        }
    }
}

void World::DestroyLater(const Ref<SceneObject>& object, const Ref<Component>& component,
                         float delaySeconds) {
    _doomed.push_back({object, component, Time::Elapsed() + std::max(0.0f, delaySeconds)});
}

// The dying flag comes first, so UpdateActivity disables the component and cannot create it.
// HandleDestroy follows HandleDisable, and a component that was never created is not told.
void World::TellDestroy(Component& component) {
    if (std::exchange(component._isDying, true)) {
        return;
    }
    Current().UpdateActivity(component);
    if (component._isCreated) {
        Log::Guard([&] { component.HandleDestroy(); });
    }
}

void World::EndLifetimes(SceneObject& object) {
    object.EndLifetime();
    for (const auto& component : object._components) {
        component->EndLifetime();
    }
    for (const auto& child : object._children) {
        EndLifetimes(*child);
    }
}

void World::DestroyNow(SceneObject& object) {
    if (std::exchange(object._isDying, true)) {
        return;
    }
    UpdateActivity(object);
    for (const Ref<Component>& component : object.GetComponentsInChildren<Component>(Search::All)) {
        // An earlier callback may have moved this component's object out of the doomed subtree,
        // and then it is spared.
        if (component && component->GetTransform().IsChildOf(*object._transform)) {
            TellDestroy(*component);
        }
    }
    // A callback may have destroyed an ancestor, and this object with it.
    if (object.GetLifetime().IsAlive()) {
        SceneObject* const parent = object._parent;
        EndLifetimes(object);
        // Kept rather than freed: the destruction may have been called from one of the object's
        // own methods.
        _remains.push_back(Detach(object));
        TellChildrenChange(parent);
    }
}

void World::DestroyNow(Component& component) {
    SceneObject& owner = *component._owner;
    if (&component == owner._transform) {
        Log::Error("The transform of " + owner.Path() + " cannot be destroyed; destroy its object instead.");
        return;
    }
    if (component._isDying) {
        return;
    }
    TellDestroy(component);
    // After the callbacks, which can still use the rect, and before it leaves the list, so that
    // the transform keeps no pointer to it.
    if (&component == owner._transform->_rect) {
        owner._transform->_rect = nullptr;
    }
    component.EndLifetime();
    _remains.push_back(Extract(owner._components, component));
}

void World::DestroyWhatIsDue() {
    // By index: one destruction may call for more, which then happen in this frame too.
    for (std::size_t i = 0; i < _doomed.size(); ++i) {
        if (_doomed[i].time > Time::Elapsed()) {
            continue;
        }
        // Taken out before the calls, which may append to _doomed and move its entries. The
        // emptied entry is then removed below.
        const Doom doom = std::exchange(_doomed[i], {});
        Engine::DestroyNow(doom.object);
        Engine::DestroyNow(doom.component);
    }
    std::erase_if(_doomed, [](const Doom& doom) { return !doom.object && !doom.component; });
    FreeRemains();
}

void World::FreeRemains() {
    while (!_remains.empty()) {
        // Deleted at the end of each round, after it has left the list, so a destructor may add to
        // _remains.
        const std::unique_ptr<Base::Object> last = std::move(_remains.back());
        _remains.pop_back();
    }
}

void World::Empty(SceneContents& scene) {
    // What a callback adds to the scene meanwhile goes too.
    while (!scene.roots.empty()) {
        DestroyNow(*scene.roots.front());
    }
}

void World::DestroyEverything() {
    _sceneRequests.clear();
    // The newest scenes first and the persistent objects last, since everything else relies on those.
    while (!_scenes.empty() || !_persistent->roots.empty()) {
        if (_scenes.empty()) {
            Empty(*_persistent);
        } else {
            Forget(*_scenes.back());
        }
    }
    Empty(*_inert);
    DestroyWhatIsDue();
}

}  // namespace Engine

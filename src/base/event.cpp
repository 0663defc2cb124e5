#include "base/event.h"

#include <algorithm>
#include <mutex>

namespace Base::Detail {

namespace {

// One lock serves all events, as it is never held during a raise. Dropping a listener may run the
// destructor of something that leaves another event, hence recursive.
std::recursive_mutex listLock;

bool IsOrphaned(const std::shared_ptr<CallbackBody>& body) {
    return body->IsOrphaned();
}

std::ptrdiff_t FindLast(const ListenerList::Bodies* bodies, const CallbackBody* wanted) {
    std::ptrdiff_t index = bodies && wanted ? std::ssize(*bodies) - 1 : -1;
    while (index >= 0 && !(*bodies)[index]->IsSameAs(*wanted)) {
        --index;
    }
    return index;
}

}  // namespace

void ListenerList::Add(std::shared_ptr<CallbackBody> body) {
    if (!body) {
        return;
    }
    const std::lock_guard lock(listLock);
    Bodies& bodies = Writable();
    // Listeners that died without leaving make room before the list grows.
    if (bodies.size() == bodies.capacity()) {
        std::erase_if(bodies, IsOrphaned);
    }
    bodies.push_back(std::move(body));
}

bool ListenerList::Remove(const CallbackBody* body) {
    std::shared_ptr<CallbackBody> removed;
    const std::lock_guard lock(listLock);
    const std::ptrdiff_t index = FindLast(_bodies.get(), body);
    if (index < 0) {
        return false;
    }
    Bodies& bodies = Writable();
    removed = std::move(bodies[index]);
    bodies.erase(bodies.begin() + index);
    return true;
}

bool ListenerList::Contains(const CallbackBody* body) const {
    const std::lock_guard lock(listLock);
    return FindLast(_bodies.get(), body) >= 0;
}

void ListenerList::Clear() {
    std::shared_ptr<Bodies> removed;
    const std::lock_guard lock(listLock);
    removed.swap(_bodies);
}

std::size_t ListenerList::Count() const {
    const std::lock_guard lock(listLock);
    return _bodies ? _bodies->size() - std::ranges::count_if(*_bodies, IsOrphaned) : 0;
}

std::shared_ptr<const ListenerList::Bodies> ListenerList::Snapshot() const {
    const std::lock_guard lock(listLock);
    return _bodies;
}

ListenerList::Bodies& ListenerList::Writable() {
    if (!_bodies) {
        _bodies = std::make_shared<Bodies>();
    } else if (_bodies.use_count() > 1) {
        _bodies = std::make_shared<Bodies>(*_bodies);
    }
    return *_bodies;
}

}  // namespace Base::Detail

/*
 * Keeps a component's enabled flag and its routines, and reaches its transform and siblings
 * through the owner. Starting a routine adds a shared run to the list that the stop methods go
 * through. The owner pointer is dereferenced unchecked, so it must be set first.
 */
#include "engine/scene/component.h"

#include "base/errors.h"
#include "engine/core/log.h"
#include "engine/scene/running_routine.h"
#include "engine/scene/world.h"

namespace Engine {

void Detail::ThrowDeadRef() {
    throw Base::NullReferenceError("The object was never set or has been destroyed.");
}

Component::Component() = default;

Component::~Component() {
    StopAllRoutines();
}

Transform& Component::GetTransform() const {
    return _owner->GetTransform();
}

const std::vector<std::unique_ptr<Component>>& Component::Siblings() const {
    return _owner->Components();
}

void Component::SetEnabled(bool isEnabled) {
    // The new value is stored before the world is told; before creation, it is only stored.
    if (std::exchange(_isEnabled, isEnabled) != isEnabled && _isCreated) {
        World::Current().UpdateActivity(*this);
    }
}

RoutineHandle Component::StartRoutine(Routine routine, std::string name) {
    if (!_owner->IsActive() || _isDying) {
        Log::Warning("No routine can start on " + _owner->Path() + ", which is inactive.");
        return {};
    }
    // `StopRoutines` leaves its runs listed, so finished ones are dropped here.
    std::erase_if(_routines, [](const auto& run) { return run->isOver; });
    const auto run = std::make_shared<RunningRoutine>();
    run->name = std::move(name);
    // Listed before it starts, so that code in its first stretch can already stop it.
    _routines.push_back(run);
    RunningRoutine::Start(run, std::move(routine));
    return RoutineHandle(run);
}

void Component::StopRoutines(std::string_view name) {
    // Over a copy: ending a routine destroys its locals, whose destructors may start others.
    for (const auto& run : std::vector(_routines)) {
        if (run->name == name) {
            run->Stop();
        }
    }
}

void Component::StopAllRoutines() {
    // Emptying the list first keeps this loop valid if a stopped routine's destructors start
    // others.
    for (const auto& run : std::exchange(_routines, {})) {
        run->Stop();
    }
}

bool Component::HandleMessage(const std::string&, const std::string&) {
    return false;
}

}  // namespace Engine

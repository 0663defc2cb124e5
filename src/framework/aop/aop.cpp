/*
 * Routes an advice, which is a join point id with its arguments, to the handler defined for that
 * id and runs that handler on the registered aspects. Until Initialize has finished, advices wait
 * in a bootstrap queue; afterwards Advice passes them straight to Deliver. Deliver either runs an
 * aspect through ProcessFor or, if the aspect is deferred, leaves a copy in
 * DeferredAspectsStorage, which SetDeferredModeState later drains. Both the aspect list and that
 * storage go by aspect id. The static functions of AOP forward to the single manager.
 */
#include "framework/aop/aop.h"

#include <algorithm>

#include "engine/core/log.h"
#include "framework/helpers/validation.h"

namespace Quorin::AopParadigm {

namespace {

using DeferredAspects::DeferredAspectsStorage;
using DeferredAspects::UnprocessedAdvice;

void LogAopError(const std::string& message) {
    Engine::Log::Error("<b><color=#A21818>AOP Error!</color></b> " + message);
}

// Runs one advice on one aspect. An aspect that is not a join point is passed over silently, and
// its listener side, if it has one, hears nothing. If the handler throws, OnAfterProcessAdvice is
// not called, so a listener cannot count on the two calls coming in pairs.
void ProcessFor(IAopAspect& aspect, const AdviceHandler& handler, const UnprocessedAdvice& advice,
                bool deferredProcess) {
    auto* joinPoint = dynamic_cast<IAopJoinPoint*>(&aspect);
    if (!joinPoint || !handler) {
        return;
    }
    auto* listener = dynamic_cast<IAopJoinPointListener*>(&aspect);
    if (listener) {
        listener->OnBeforeProcessAdvice(advice.JoinPointId, advice.Args, deferredProcess);
    }
    handler(*joinPoint, advice.Args);
    if (listener) {
        listener->OnAfterProcessAdvice(advice.JoinPointId, advice.Args, deferredProcess);
    }
}

}  // namespace

AopManager& AopManager::Instance() {
    static Base::Static<AopManager> instance;
    return *instance;
}

void AopManager::Initialize(const JoinPointDefinitions& joinPoints,
                            const JoinPointDefinitions& lockedJoinPoints, const Aspects& aspects) {
    if (_initialized) {
        LogAopError("dublicate manager initialization");
        return;
    }
    for (const auto& definition : joinPoints) {
        RegisterJoinPoint(definition);
    }
    for (const auto& definition : lockedJoinPoints) {
        if (RegisterJoinPoint(definition)) {
            _lockedJoinPoints.insert(definition->JoinPointId());
        }
    }
    // `_initialized` is still false here, so whatever an aspect advises from OnRegister joins the
    // bootstrap queue and is delivered once all the given aspects are in place.
    for (const auto& aspect : aspects) {
        RegisterAspect(aspect, false);
    }
    // An aspect may advise meanwhile, which lengthens the queue.
    while (!_bootstrapAdvices.empty()) {
        // Taken off the queue before delivery, with new advices joining at the back. With two
        // advices waiting, one issued while the first is handled comes third.
        const UnprocessedAdvice advice = std::move(_bootstrapAdvices.front());
        _bootstrapAdvices.pop_front();
        Deliver(advice);
    }
    // Set last: if it were set before the loop, an advice issued during delivery would overtake
    // those still waiting.
    _initialized = true;
}

// Deferred mode is stored by id, so an aspect that replaces a deferred one is deferred too and
// takes over its queue.
void AopManager::RegisterAspect(std::shared_ptr<IAopAspect> aspect, bool force) {
    if (!aspect) {
        LogAopError("AOPManager.RegisterAspect() - invalid aspect");
        return;
    }
    const std::string id = aspect->Id();
    if (!force && FindAspect(id) != _aspects.end()) {
        LogAopError("dublicate aspect with id = <b>" + id + "</b>");
        return;
    }
    // The aspect is not in the list yet, so an advice delivered during this call does not reach
    // it.
    aspect->OnRegister();
    // Searched for again because OnRegister may have registered aspects, which can invalidate an
    // earlier iterator. A replacement keeps the old position, and with it the order of delivery.
    if (const auto place = FindAspect(id); place != _aspects.end()) {
        *place = aspect;
    } else {
        _aspects.push_back(aspect);
    }
    if (auto* validatable = dynamic_cast<Validation::IValidatable*>(aspect.get())) {
        Validation::ValidationContext context;
        validatable->Validate(context);
        PrintToEngineLog(context);
    }
}

// Once initialized, delivery happens within this call. An advice issued by a handler is therefore
// delivered in full before the outer one moves on: if the first of two aspects answers A by
// advising B, the second receives B before A.
void AopManager::Advice(const std::string& joinPointId, const AdviceArgs& args) {
    if (_initialized) {
        Deliver({joinPointId, args});
    } else {
        _bootstrapAdvices.push_back({joinPointId, args});
    }
}

bool AopManager::IsDeferredMode(const IAopAspect* aspect) const {
    return aspect && DeferredAspectsStorage::Instance().IsDeferredAspect(aspect->Id());
}

void AopManager::SetDeferredModeState(IAopAspect& aspect, bool state) {
    DeferredAspectsStorage& storage = DeferredAspectsStorage::Instance();
    const std::string id = aspect.Id();
    if (!state) {
        // The aspect stays deferred while its queue drains, so an advice issued by a handler lands
        // at the back of this same queue instead of overtaking. The mode ends only after the queue
        // is found empty.
        while (const auto advice = storage.TakeUnprocessedAdvice(id)) {
            ProcessFor(aspect, HandlerOf(advice->JoinPointId), *advice, true);
        }
    }
    storage.SetDeferredModeState(id, state);
}

void AopManager::RemoveUnprocessedAdvices(const IAopAspect& aspect, const AdviceCriterion&) {
    DeferredAspectsStorage::Instance().RemoveUnprocessedAdvices(aspect.Id());
}

bool AopManager::RegisterJoinPoint(const std::shared_ptr<IAopJoinPointDefinition>& definition) {
    return _joinPointsDefinitions.try_emplace(definition->JoinPointId(), definition).second;
}

// The projection calls Id through each stored pointer, which relies on RegisterAspect turning null
// aspects away.
Aspects::iterator AopManager::FindAspect(const std::string& id) {
    return std::ranges::find(_aspects, id, &IAopAspect::Id);
}

AdviceHandler AopManager::HandlerOf(const std::string& joinPointId) const {
    const auto found = _joinPointsDefinitions.find(joinPointId);
    return found == _joinPointsDefinitions.end() ? AdviceHandler() : found->second->JoinPointHandler();
}

// The handler is looked up once, before the walk, so an unknown id is logged once and never
// reaches a deferred queue. The size is read again on each turn: an aspect appended by a handler
// receives this advice as well.
void AopManager::Deliver(const UnprocessedAdvice& advice) {
    const AdviceHandler handler = HandlerOf(advice.JoinPointId);
    if (!handler) {
        LogAopError("<b>" + advice.JoinPointId + "</b> - unsupported join point type");
        return;
    }
    // By index and with a copy: an aspect may register others, or have itself replaced.
    for (std::size_t i = 0; i < _aspects.size(); ++i) {
        const std::shared_ptr<IAopAspect> aspect = _aspects[i];
        if (IsDeferredMode(aspect.get())) {
            DeferredAspectsStorage::Instance().AddUnprocessedAdvice(aspect->Id(), advice);
        } else {
            ProcessFor(*aspect, handler, advice, false);
        }
    }
}

void AOP::RegisterAspect(std::shared_ptr<IAopAspect> aspect, bool force) {
    AopManager::Instance().RegisterAspect(std::move(aspect), force);
}

// A null or duplicate entry is logged by the manager, and the loop goes on with the next.
void AOP::RegisterAspects(const Aspects& aspects, bool force) {
    for (const auto& aspect : aspects) {
        RegisterAspect(aspect, force);
    }
}

bool AOP::IsDeferredMode(const IAopAspect* aspect) {
    return AopManager::Instance().IsDeferredMode(aspect);
}

void AOP::SetDeferredModeState(IAopAspect& aspect, bool state) {
    AopManager::Instance().SetDeferredModeState(aspect, state);
}

void AOP::RemoveUnprocessedAdvices(const IAopAspect& aspect) {
    AopManager::Instance().RemoveUnprocessedAdvices(aspect);
}

}  // namespace Quorin::AopParadigm

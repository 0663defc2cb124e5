#pragma once

#include <map>
#include <set>

#include "framework/aop/deferred_aspects.h"

namespace Quorin::AopParadigm {

/// Delivers advices to the aspects in their order of registration. Misuse is logged; what an aspect throws
/// reaches the adviser. Main thread only.
class AopManager {
public:
    using AdviceCriterion = Base::Callback<bool(const DeferredAspects::UnprocessedAdvice&)>;

    static AopManager& Instance();

    /// Once. The first definition of an id wins. Ends by delivering the advices issued so far.
    void Initialize(const JoinPointDefinitions& joinPoints, const JoinPointDefinitions& lockedJoinPoints,
                    const Aspects& aspects = {});

    /// With `force`, the aspect takes the place of one with the same id.
    void RegisterAspect(std::shared_ptr<IAopAspect> aspect, bool force);

    void Advice(const std::string& joinPointId, const AdviceArgs& args);

    template <class TJoinPoint>
    void Advice(const AdviceArgs& args) {
        Advice(JoinPointDefinition::GetJoinPointId<TJoinPoint>(), args);
    }

    /// A deferred aspect's advices are queued, and delivered when it leaves that mode.
    bool IsDeferredMode(const IAopAspect* aspect) const;
    void SetDeferredModeState(IAopAspect& aspect, bool state);

    /// Drops the whole queue, whatever the criterion, and ends the deferred mode.
    void RemoveUnprocessedAdvices(const IAopAspect& aspect, const AdviceCriterion& criterion = {});

private:
    bool RegisterJoinPoint(const std::shared_ptr<IAopJoinPointDefinition>& definition);
    Aspects::iterator FindAspect(const std::string& id);
    AdviceHandler HandlerOf(const std::string& joinPointId) const;
    void Deliver(const DeferredAspects::UnprocessedAdvice& advice);

    bool _initialized = false;
    std::deque<DeferredAspects::UnprocessedAdvice> _bootstrapAdvices;
    std::map<std::string, std::shared_ptr<IAopJoinPointDefinition>> _joinPointsDefinitions;
    Aspects _aspects;
    std::set<std::string> _lockedJoinPoints;
};

struct JoinPointsFoundationAdvicesScope {};

/// The short way to the manager.
class AOP {
public:
    struct JoinPointsAdvicesScope {};

    /// Advising functions take one of these first, which keeps them apart from listeners of the same name.
    static constexpr JoinPointsFoundationAdvicesScope AdviceFoundation{};
    static constexpr JoinPointsAdvicesScope Advice{};

    static void RegisterAspect(std::shared_ptr<IAopAspect> aspect, bool force = false);
    static void RegisterAspects(const Aspects& aspects, bool force = false);
    static bool IsDeferredMode(const IAopAspect* aspect);
    static void SetDeferredModeState(IAopAspect& aspect, bool state);
    static void RemoveUnprocessedAdvices(const IAopAspect& aspect);

    template <class TJoinPoint>
    static void ProcessAdvice(const AdviceArgs& args) {
        AopManager::Instance().Advice<TJoinPoint>(args);
    }
};

}  // namespace Quorin::AopParadigm

#pragma once

#include <deque>
#include <map>
#include <optional>

#include "framework/aop/join_point.h"

namespace Quorin::AopParadigm::DeferredAspects {

struct UnprocessedAdvice {
    std::string JoinPointId;
    AdviceArgs Args;
};

struct DeferredAspect {
    std::string AspectId;
    /// Oldest first.
    std::deque<UnprocessedAdvice> UnprocessedAdvices;
};

/// The queues of the aspects in deferred mode. An aspect is in that mode exactly while it has one.
class DeferredAspectsStorage {
public:
    static DeferredAspectsStorage& Instance();

    bool IsDeferredAspect(const std::string& aspectId) const;
    void SetDeferredModeState(const std::string& aspectId, bool state);

    void AddUnprocessedAdvice(const std::string& aspectId, UnprocessedAdvice advice);
    std::deque<UnprocessedAdvice> GetUnprocessedAdvices(const std::string& aspectId) const;
    std::optional<UnprocessedAdvice> TakeUnprocessedAdvice(const std::string& aspectId);

    /// Drops the queue, and so ends the deferred mode.
    void RemoveUnprocessedAdvices(const std::string& aspectId);

private:
    DeferredAspect& EntryOf(const std::string& aspectId);

    std::map<std::string, DeferredAspect> _deferredAspects;
};

}  // namespace Quorin::AopParadigm::DeferredAspects

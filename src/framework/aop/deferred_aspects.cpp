/*
 * Keeps a queue of waiting advices for each deferred aspect, in a map from aspect id to entry. The
 * presence of an entry is the mode itself, so there is no separate flag to keep in step. EntryOf
 * creates entries, and RemoveUnprocessedAdvices erases them.
 */
#include "framework/aop/deferred_aspects.h"

#include "base/statics.h"

namespace Quorin::AopParadigm::DeferredAspects {

DeferredAspectsStorage& DeferredAspectsStorage::Instance() {
    static Base::Static<DeferredAspectsStorage> instance;
    return *instance;
}

bool DeferredAspectsStorage::IsDeferredAspect(const std::string& aspectId) const {
    return _deferredAspects.contains(aspectId);
}

// Switching on twice keeps the advices already queued. Switching off discards what is left, so
// AopManager drains the queue first.
void DeferredAspectsStorage::SetDeferredModeState(const std::string& aspectId, bool state) {
    if (state) {
        EntryOf(aspectId);
    } else {
        RemoveUnprocessedAdvices(aspectId);
    }
}

// Creates the entry if there is none, which would put the aspect into deferred mode; Deliver calls
// this only for aspects already in it.
void DeferredAspectsStorage::AddUnprocessedAdvice(const std::string& aspectId, UnprocessedAdvice advice) {
    EntryOf(aspectId).UnprocessedAdvices.push_back(std::move(advice));
}

// Returns a copy, so changing the result leaves the queue alone. An empty result does not tell a
// deferred aspect from one that isn't.
std::deque<UnprocessedAdvice> DeferredAspectsStorage::GetUnprocessedAdvices(
    const std::string& aspectId) const {
    const auto found = _deferredAspects.find(aspectId);
    return found == _deferredAspects.end() ? std::deque<UnprocessedAdvice>()
                                           : found->second.UnprocessedAdvices;
}

// Taking the last advice leaves an empty queue behind, so the aspect remains deferred. The caller
// owns the result, which stays valid even if its handling drops the entry.
std::optional<UnprocessedAdvice> DeferredAspectsStorage::TakeUnprocessedAdvice(const std::string& aspectId) {
    const auto found = _deferredAspects.find(aspectId);
    if (found == _deferredAspects.end() || found->second.UnprocessedAdvices.empty()) {
        return std::nullopt;
    }
    UnprocessedAdvice oldest = std::move(found->second.UnprocessedAdvices.front());
    found->second.UnprocessedAdvices.pop_front();
    return oldest;
}

void DeferredAspectsStorage::RemoveUnprocessedAdvices(const std::string& aspectId) {
    _deferredAspects.erase(aspectId);
}

// An existing entry is returned untouched, queue included.
DeferredAspect& DeferredAspectsStorage::EntryOf(const std::string& aspectId) {
    return _deferredAspects.try_emplace(aspectId, DeferredAspect{aspectId}).first->second;
}

}  // namespace Quorin::AopParadigm::DeferredAspects

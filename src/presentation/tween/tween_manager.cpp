/*
 * Holds a list of targets, each with its own list of running tweens, and walks both once per
 * update. A step may add or remove tweens in the middle of that walk, so each list keeps a cursor
 * that removals correct, and the walkers hold shared copies of what they visit. Removal first
 * takes a tween out of the lists and only then stops it, so code run by the stop no longer finds
 * it there.
 */
#include "presentation/tween/tween_manager.h"

#include <algorithm>

#include "base/errors.h"
#include "base/statics.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace QuorinTween {

template <class T>
std::shared_ptr<T> TweenManager::MutableList<T>::NextItem() {
    // The cursor rests at -1 before a walk, so the increment comes first and the first call gives
    // item 0.
    return ++_currentIndex < std::ssize(_items) ? _items[_currentIndex] : nullptr;
}

template <class T>
template <class Predicate>
int TweenManager::MutableList<T>::IndexOf(Predicate matches) const {
    const auto found = std::ranges::find_if(_items, [&](const auto& item) { return matches(*item); });
    return found == _items.end() ? NONE : static_cast<int>(found - _items.begin());
}

template <class T>
void TweenManager::MutableList<T>::Add(T item) {
    _items.push_back(std::make_shared<T>(std::move(item)));
}

template <class T>
void TweenManager::MutableList<T>::RemoveAt(int index) {
    _items.erase(_items.begin() + index);
    // Later items move down by one, so the cursor follows. With the cursor at 2, removing item 1
    // sets it to 1, and the next item is the one that was at 3. Outside a walk it is -1 and stays
    // so.
    if (_currentIndex >= index) {
        --_currentIndex;
    }
}

template <class T>
void TweenManager::MutableList<T>::Clear() {
    _currentIndex = NONE;
    _items.clear();
}

TweenManager& TweenManager::Instance() {
    static Base::Static<TweenManager> instance;
    return *instance;
}

void TweenManager::AddTween(ITarget& target, Tween tween, TimeMode timeMode) {
    if (!tween) {
        throw Base::ArgumentNullError("tween");
    }
    if (timeMode == TimeMode::Default) {
        // Settled when the tween is added, so changing the default later does not affect tweens
        // already running.
        timeMode = IgnoreTimeScaleByDefault ? TimeMode::UnscaledTime : TimeMode::ScaledTime;
    }
    const int index = IndexOfTargetEntry(target);
    if (index < 0) {
        _targets.Add({target.AsRef()});
    }
    TargetEntry& entry = index < 0 ? *_targets.Items().back() : *_targets.Items()[index];
    entry.Tweens.Add({tween, timeMode});
    // The tween is listed before it starts, so its start can already stop it. That may drop the
    // entry, so `entry` must not be used after this call.
    tween->Start(target);
}

void TweenManager::RemoveTween(ITarget& target, const Tween& tween) {
    // An empty tween matches nothing, since `AddTween` lets no null into the lists.
    RemoveFirstTween(target, [&](const TweenEntry& entry) { return entry.Tween.get() == tween.get(); });
}

void TweenManager::RemoveTween(ITarget& target, int tweenTag) {
    RemoveFirstTween(target, [&](const TweenEntry& entry) { return entry.Tween->Tag == tweenTag; });
}

void TweenManager::RemoveTarget(ITarget& target) {
    if (const int index = IndexOfTargetEntry(target); index >= 0) {
        RemoveTargetAt(index);
    }
}

void TweenManager::Update() {
    _targets.BeginEnum();
    while (const auto entry = _targets.NextItem()) {
        if (entry->Target) {
            StepTweens(*entry);
        } else {
            // The target is destroyed: its tweens are stopped without another step.
            RemoveTargetAt(_targets.CurrentIndex());
        }
    }
    _targets.EndEnum();
}

void TweenManager::StepTweens(TargetEntry& entry) {
    entry.Tweens.BeginEnum();
    while (const auto running = entry.Tweens.NextItem()) {
        if (!StepTween(entry, *running)) {
            break;
        }
    }
    entry.Tweens.EndEnum();
}

bool TweenManager::StepTween(const TargetEntry& entry, const TweenEntry& running) {
    try {
        const bool isUnscaled = running.TimeMode == TimeMode::UnscaledTime;
        running.Tween->Step(isUnscaled ? Engine::Time::UnscaledDeltaTime() : Engine::Time::DeltaTime());
        // A finished tween counts as a success only if its stop succeeds too.
        return !running.Tween->Done() || RemoveWalkedTween(entry, running);
    } catch (...) {
        Engine::Log::Exception(std::current_exception());
    }
    // Reached only after an exception, so the answer is false however the stop goes.
    RemoveWalkedTween(entry, running);
    return false;
}

// Call this only inside the walk of `Update`, because it takes both indexes from the cursors.
bool TweenManager::RemoveWalkedTween(const TargetEntry& entry, const TweenEntry& running) {
    // Once a tween has been removed by its own step, the cursors point at something else.
    return running.Removed || RemoveTweenAt(_targets.CurrentIndex(), entry.Tweens.CurrentIndex());
}

int TweenManager::IndexOfTargetEntry(const ITarget& target) const {
    return _targets.IndexOf([&](const TargetEntry& entry) { return entry.Target.Get() == &target; });
}

template <class Predicate>
void TweenManager::RemoveFirstTween(const ITarget& target, Predicate matches) {
    const int targetIndex = IndexOfTargetEntry(target);
    if (targetIndex < 0) {
        return;
    }
    if (const int tweenIndex = _targets.Items()[targetIndex]->Tweens.IndexOf(matches); tweenIndex >= 0) {
        RemoveTweenAt(targetIndex, tweenIndex);
    }
}

bool TweenManager::RemoveTweenAt(int targetIndex, int tweenIndex) {
    // These copies keep the entry and the tween alive after both have left the lists.
    const auto entry = _targets.Items()[targetIndex];
    const auto running = entry->Tweens.Items()[tweenIndex];
    // Tells `RemoveWalkedTween` not to remove it again when the tween was stopped by its own step.
    running->Removed = true;
    entry->Tweens.RemoveAt(tweenIndex);
    // A target without tweens is not kept. If it gets a new one during the same walk, it joins the
    // end of the list as a new entry.
    if (entry->Tweens.Items().empty()) {
        _targets.RemoveAt(targetIndex);
    }
    return StopLeaving(*running);
}

void TweenManager::RemoveTargetAt(int targetIndex) {
    const auto entry = _targets.Items()[targetIndex];
    // Taken out before the stops: a tween that a stop adds to this target goes into a new entry,
    // and the list looped over below does not change.
    _targets.RemoveAt(targetIndex);
    for (const auto& running : entry->Tweens.Items()) {
        running->Removed = true;
        StopLeaving(*running);
    }
    // If this target is being walked right now, the emptied list ends that walk.
    entry->Tweens.Clear();
}

bool TweenManager::StopLeaving(const TweenEntry& running) {
    // A stop runs the tween's own code; its failure must not keep the other tweens from stopping or stepping.
    try {
        running.Tween->Stop();
        return true;
    } catch (...) {
        Engine::Log::Exception(std::current_exception());
        return false;
    }
}

}  // namespace QuorinTween

#pragma once

#include <memory>
#include <vector>

#include "presentation/tween/tween.h"

namespace QuorinTween {

/// Keeps the running tweens of every target, and steps them. What a step calls may start and stop any tween:
/// one added to a target that has not yet been passed is stepped in the same frame.
class TweenManager final {
public:
    static TweenManager& Instance();

    /// Starts the tween inside the call.
    void AddTween(ITarget& target, Tween tween, TimeMode timeMode = TimeMode::Default);
    /// These stop what they remove; a stop that throws is logged, and the others still stop.
    void RemoveTween(ITarget& target, const Tween& tween);
    void RemoveTween(ITarget& target, int tweenTag);
    void RemoveTarget(ITarget& target);

    /// The game calls this once a frame. A tween that throws, in its step or its stop, is logged and removed,
    /// and its target's later tweens wait for the next frame. Allocates nothing.
    void Update();

    /// Makes `TimeMode::Default` mean unscaled time.
    bool IgnoreTimeScaleByDefault = false;

private:
    /// A list that may be changed while it is being walked.
    template <class T>
    class MutableList {
    public:
        static constexpr int NONE = -1;

        const std::vector<std::shared_ptr<T>>& Items() const { return _items; }
        int CurrentIndex() const { return _currentIndex; }

        void BeginEnum() { _currentIndex = NONE; }
        /// Null at the end. The walker's copy keeps the item alive if it is removed meanwhile.
        std::shared_ptr<T> NextItem();
        void EndEnum() { _currentIndex = NONE; }

        template <class Predicate>
        int IndexOf(Predicate matches) const;
        void Add(T item);
        void RemoveAt(int index);
        void Clear();

    private:
        std::vector<std::shared_ptr<T>> _items;
        int _currentIndex = NONE;
    };

    struct TweenEntry {
        QuorinTween::Tween Tween;
        QuorinTween::TimeMode TimeMode;
        bool Removed = false;
    };

    struct TargetEntry {
        Engine::Ref<ITarget> Target;
        MutableList<TweenEntry> Tweens;
    };

    void StepTweens(TargetEntry& entry);
    /// False when the tween failed, in its step or its stop: its target's later tweens then wait a frame.
    bool StepTween(const TargetEntry& entry, const TweenEntry& running);
    bool RemoveWalkedTween(const TargetEntry& entry, const TweenEntry& running);

    int IndexOfTargetEntry(const ITarget& target) const;
    template <class Predicate>
    void RemoveFirstTween(const ITarget& target, Predicate matches);
    /// These return or go on after a failing `Stop`, which they log: false when it failed.
    bool RemoveTweenAt(int targetIndex, int tweenIndex);
    void RemoveTargetAt(int targetIndex);
    bool StopLeaving(const TweenEntry& running);

    MutableList<TargetEntry> _targets;
};

}  // namespace QuorinTween

#pragma once

#include <initializer_list>
#include <vector>

#include "presentation/tween/tween.h"

namespace QuorinTween {

/// Runs its children one after another. Each starts only when it is reached, so it begins where the one
/// before left the target. It needs at least one child.
class Sequence : public TweenInterval {
public:
    explicit Sequence(std::vector<FiniteTween> tweens);
    Sequence(std::initializer_list<FiniteTween> tweens) : Sequence(std::vector(tweens)) {}

    void Start(ITarget& target) override;
    void Stop() override;
    void Update(float progress) override;

private:
    /// A child, and its stretch of the sequence's progress.
    struct Share {
        int index;
        float start;
        float end;
    };

    int Count() const { return static_cast<int>(_tweens.size()); }
    Share ShareAt(float progress) const;
    bool MoveTo(int index);

    std::vector<FiniteTween> _tweens;
    int _current = 0;
};

/// Runs its children side by side, for as long as the longest takes. Every child is updated on every step.
class Union : public TweenInterval {
public:
    explicit Union(std::vector<FiniteTween> tweens);
    Union(std::initializer_list<FiniteTween> tweens) : Union(std::vector(tweens)) {}

    void Start(ITarget& target) override;
    void Stop() override;
    void Update(float progress) override;

private:
    float ProgressOf(const TweenFiniteTime& tween, float progress) const;

    std::vector<FiniteTween> _tweens;
};

/// Runs one tween a number of times, starting it afresh for each.
class Repeat : public TweenInterval {
public:
    explicit Repeat(FiniteTween tween, int times = std::numeric_limits<int>::max());

    void Start(ITarget& target) override;
    void Stop() override;
    void Update(float progress) override;

private:
    FiniteTween _tween;
    int _times;
    float _step;
    int _current = 0;
};

/// Runs one tween again and again until it is stopped. It cannot be part of another tween.
class RepeatForever : public BaseTween {
public:
    explicit RepeatForever(IntervalTween tween) : _tween(std::move(tween)) {}

    bool Done() const override { return false; }
    void Start(ITarget& target) override;
    void Stop() override;
    void Step(float deltaSeconds) override;
    void Update(float /*progress*/) override {}

private:
    IntervalTween _tween;
};

class Delay : public TweenInterval {
public:
    using TweenInterval::TweenInterval;

    void Update(float /*progress*/) override {}
};

}  // namespace QuorinTween

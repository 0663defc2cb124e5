/*
 * Combines tweens by turning the progress or time given to a parent into progress or time for its
 * children. `Sequence` and `Repeat` find the child or run a progress falls in and finish those
 * passed on the way, `Union` rescales it for shorter children, and `RepeatForever` hands on
 * seconds. A child's update may stop its parent, so these check `_target` again before going on,
 * except `Union`, which updates the rest regardless.
 */
#include "presentation/tween/composites.h"

#include <algorithm>
#include <exception>

#include "base/errors.h"

namespace QuorinTween {

Sequence::Sequence(std::vector<FiniteTween> tweens) : TweenInterval(0), _tweens(std::move(tweens)) {
    _duration = 0;
    for (const FiniteTween& tween : _tweens) {
        _duration += tween->Duration();
    }
}

void Sequence::Start(ITarget& target) {
    TweenInterval::Start(target);
    _current = 0;
    if (_tweens.empty()) {
        throw Base::IndexOutOfRangeError("A sequence needs at least one tween.");
    }
    _tweens.front()->Start(target);
}

void Sequence::Stop() {
    TweenInterval::Stop();
    if (_current < Count()) {
        _tweens[_current]->Stop();
    }
}

void Sequence::Update(float progress) {
    // Rounding can carry a sequence past its last child just before its end.
    if (_current >= Count()) {
        return;
    }
    const auto [index, start, end] = ShareAt(progress);
    if (MoveTo(index)) {
        // A child whose share has no length has no progress of its own, so it is put straight at
        // its end.
        _tweens[_current]->Update(end - start == 0 ? 1 : (progress - start) / (end - start));
    }
}

// Children of 1 and 3 seconds get the shares 0 to 0.25 and 0.25 to 1, so 0.5 falls to the second,
// which `Update` sets to 0.25 / 0.75, a third. From 1 on the last child is chosen directly, as the
// summed shares may fall just short of 1.
Sequence::Share Sequence::ShareAt(float progress) const {
    if (progress >= 1) {
        return {Count() - 1, _duration == 0 ? 1 : (_duration - _tweens.back()->Duration()) / _duration, 1};
    }
    Share share{0, 0, 0};
    for (; share.index < Count(); ++share.index) {
        if (_duration != 0) {
            share.end += _tweens[share.index]->Duration() / _duration;
        }
        if (share.end >= progress) {
            break;
        }
        share.start = share.end;
    }
    return share;
}

/// Plays the children on the way to their ends. False when no child is left to update, or one of them has
/// stopped the sequence.
bool Sequence::MoveTo(int index) {
    // A long step skips no child: going from 0 to 2, child 1 is still started, updated to 1 and
    // stopped, so that child 2 starts from where it left the target.
    while (_current != index) {
        const bool isForward = index > _current;
        _tweens[_current]->Update(isForward ? 1 : 0);
        if (!_target) {
            return false;
        }
        _tweens[_current]->Stop();
        _current += isForward ? 1 : -1;
        if (_current >= Count()) {
            return false;
        }
        _tweens[_current]->Start(*_target);
    }
    return static_cast<bool>(_target);
}

Union::Union(std::vector<FiniteTween> tweens) : TweenInterval(0), _tweens(std::move(tweens)) {
    _duration = 0;
    for (const FiniteTween& tween : _tweens) {
        _duration = std::max(_duration, tween->Duration());
    }
}

void Union::Start(ITarget& target) {
    TweenInterval::Start(target);
    for (const FiniteTween& tween : _tweens) {
        tween->Start(target);
    }
}

void Union::Stop() {
    // Every child is stopped even when an earlier one fails to; the first failure is passed on.
    std::exception_ptr failure;
    for (const FiniteTween& tween : _tweens) {
        try {
            tween->Stop();
        } catch (...) {
            failure = failure ? failure : std::current_exception();
        }
    }
    TweenInterval::Stop();
    if (failure) {
        std::rethrow_exception(failure);
    }
}

void Union::Update(float progress) {
    for (const FiniteTween& tween : _tweens) {
        tween->Update(ProgressOf(*tween, progress));
    }
}

// Beside a child of 4 seconds, one of 1 second is at 0.5 when the union is at 0.125, and is held
// at 1 from 0.25 on. A child as long as the union gets the progress unchanged, so an overshoot
// past 1 reaches it.
float Union::ProgressOf(const TweenFiniteTime& tween, float progress) const {
    if (tween.Duration() == _duration) {
        return progress;
    }
    if (tween.Duration() <= SHORTEST_DURATION) {
        return progress > 0 ? 1 : 0;
    }
    return std::min(1.0f, progress / (tween.Duration() / _duration));
}

Repeat::Repeat(FiniteTween tween, int times)
    : TweenInterval(tween->Duration()), _tween(std::move(tween)), _times(times) {
    if (times <= 0) {
        throw Base::ArgumentError(
            "The value of argument 'times' must be greater than zero. Perhaps you have "
            "wanted to use TweenRepeatForever?");
    }
    _duration *= static_cast<float>(times);
    _step = 1 / static_cast<float>(times);
}

void Repeat::Start(ITarget& target) {
    TweenInterval::Start(target);
    _tween->Start(target);
    _current = 0;
}

void Repeat::Stop() {
    TweenInterval::Stop();
    _tween->Stop();
}

// Four runs make `_step` 0.25, so a progress of 0.6 is 2.4 steps: run 2, at 0.4. A progress of 1
// would mean run 4; it is clamped to run 3 and handed on as exactly 1, so that rounding cannot
// leave the last run short.
void Repeat::Update(float progress) {
    // Clamped as a double: the largest count does not survive the way through a float.
    const auto run = static_cast<int>(std::clamp<double>(progress / _step, 0, _times - 1));
    while (_target && _current != run) {
        const bool isForward = run > _current;
        _tween->Update(isForward ? 1 : 0);
        if (_target) {
            _tween->Stop();
            _tween->Start(*_target);
            _current += isForward ? 1 : -1;
        }
    }
    if (_target) {
        _tween->Update(progress == 0 || progress == 1 ? progress
                                                      : progress / _step - static_cast<float>(_current));
    }
}

void RepeatForever::Start(ITarget& target) {
    BaseTween::Start(target);
    _tween->Start(target);
}

void RepeatForever::Stop() {
    BaseTween::Stop();
    _tween->Stop();
}

void RepeatForever::Step(float deltaSeconds) {
    _tween->Step(deltaSeconds);
    if (_target && _tween->Done()) {
        // The new run begins within the same step, at 0. Time left over from the old run is not
        // handed on.
        _tween->Stop();
        _tween->Start(*_target);
        _tween->Update(0);
    }
}

}  // namespace QuorinTween

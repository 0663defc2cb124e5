/*
 * Evaluates a curve through keys as cubic Bezier segments, one between each two neighbours.
 * Evaluate finds the segment by binary search, so the keys must stay sorted by time: the
 * constructor sorts them and AddKey inserts in place. Outside the keys the curve holds its first
 * or last value, and without keys it is 0.
 */
#include "engine/math/curve.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

constexpr float PLAIN_WEIGHT = 1.0f / 3;

bool Uses(const Keyframe& key, WeightedMode side) {
    return key.weightedMode == side || key.weightedMode == WeightedMode::Both;
}

float Bezier(float p0, float p1, float p2, float p3, float t) {
    const float u = 1 - t;
    return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}

/// Where along a weighted segment the given share of its time has passed.
float SolveForTime(float share, float outWeight, float inWeight) {
    constexpr int HALVINGS = 24;
    float low = 0, high = 1;
    // Halving works because time rises along the segment as long as both weights lie between 0 and
    // 1. After 24 rounds the interval is 1 / 2^24 wide, about 0.00000006.
    for (int i = 0; i < HALVINGS; ++i) {
        const float middle = (low + high) / 2;
        (Bezier(0, outWeight, 1 - inWeight, 1, middle) > share ? high : low) = middle;
    }
    return low;
}

float Interpolate(const Keyframe& from, const Keyframe& to, float time) {
    // An infinite tangent on either side makes a step: the value holds until the next key.
    if (std::isinf(from.outTangent) || std::isinf(to.inTangent)) {
        return from.value;
    }
    const float span = to.time - from.time;
    const float outWeight = Uses(from, WeightedMode::Out) ? from.outWeight : PLAIN_WEIGHT;
    const float inWeight = Uses(to, WeightedMode::In) ? to.inWeight : PLAIN_WEIGHT;
    const float share = (time - from.time) / span;
    // With both weights at a third, time runs evenly along the segment, so the share needs no
    // search. From value 0 at time 0 to 10 at time 2 with flat tangents, time 0.5 has share 0.25
    // and gives 1.5625.
    const bool isPlain = outWeight == PLAIN_WEIGHT && inWeight == PLAIN_WEIGHT;
    return Bezier(from.value, from.value + from.outTangent * outWeight * span,
                  to.value - to.inTangent * inWeight * span, to.value,
                  isPlain ? share : SolveForTime(share, outWeight, inWeight));
}

}  // namespace

Curve::Curve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
    // Stable, so keys with equal times stay in the order given.
    std::ranges::stable_sort(_keys, {}, &Keyframe::time);
}

Curve Curve::Linear(float startTime, float startValue, float endTime, float endValue) {
    const float slope = endTime != startTime ? (endValue - startValue) / (endTime - startTime) : 0;
    return Curve({{startTime, startValue, slope, slope}, {endTime, endValue, slope, slope}});
}

Curve Curve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
    return Curve({{startTime, startValue}, {endTime, endValue}});
}

float Curve::Evaluate(float time) const {
    if (_keys.empty()) {
        return 0;
    }
    // The first key after the time. The one before it is therefore strictly earlier, and the span
    // that Interpolate divides by is never 0.
    const auto next = std::ranges::upper_bound(_keys, time, {}, &Keyframe::time);
    if (next == _keys.begin()) {
        return next->value;
    }
    return next == _keys.end() ? _keys.back().value : Interpolate(*(next - 1), *next, time);
}

int Curve::AddKey(const Keyframe& key) {
    auto place = std::ranges::lower_bound(_keys, key.time, {}, &Keyframe::time);
    // A key at a taken time is refused with -1, and the old one stays.
    if (place != _keys.end() && place->time == key.time) {
        return -1;
    }
    place = _keys.insert(place, key);
    return static_cast<int>(place - _keys.begin());
}

}  // namespace Engine

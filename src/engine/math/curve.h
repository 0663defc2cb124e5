#pragma once

#include <vector>

namespace Engine {

/// Which of a key's weights count; the others are a third.
enum class WeightedMode { None = 0, In = 1, Out = 2, Both = 3 };

/// Tangents are slopes; an infinite one holds the value until the next key. A weight is how far its tangent
/// reaches towards the neighbouring key.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
    float inWeight = 0;
    float outWeight = 0;
    WeightedMode weightedMode = WeightedMode::None;

    bool operator==(const Keyframe&) const = default;
};

/// A function of time through keys, cubic between them. It holds its end values, and is 0 without keys.
class Curve {
public:
    Curve() = default;
    /// The keys may come in any order.
    explicit Curve(std::vector<Keyframe> keys);

    static Curve Linear(float startTime, float startValue, float endTime, float endValue);
    static Curve EaseInOut(float startTime, float startValue, float endTime, float endValue);

    float Evaluate(float time) const;

    /// In order of time.
    const std::vector<Keyframe>& Keys() const { return _keys; }
    bool IsEmpty() const { return _keys.empty(); }

    /// The new key's index, or -1 when there is a key at that time already.
    int AddKey(const Keyframe& key);

    bool operator==(const Curve&) const = default;

private:
    std::vector<Keyframe> _keys;
};

}  // namespace Engine

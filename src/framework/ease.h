#pragma once

#include "base/callback.h"

/// The classic easing equations, for animations written by hand. Each takes the elapsed time `t`, the start
/// value `b`, the total change `c` and the duration `d`, and answers the value at `t`. None clamps `t`.
namespace Ease {

using EaseDelegate = Base::Callback<float(float t, float b, float c, float d)>;

struct EaseBase {
    EaseBase() = delete;
};

struct Linear : EaseBase {
    static float EaseNone(float t, float b, float c, float d);
    static float EaseIn(float t, float b, float c, float d);
    static float EaseOut(float t, float b, float c, float d);
    static float EaseInOut(float t, float b, float c, float d);
};

struct Quad : EaseBase {
    static float EaseIn(float t, float b, float c, float d);
    static float EaseOut(float t, float b, float c, float d);
    static float EaseInOut(float t, float b, float c, float d);
};

struct Cubic : EaseBase {
    static float EaseIn(float t, float b, float c, float d);
    static float EaseOut(float t, float b, float c, float d);
    static float EaseInOut(float t, float b, float c, float d);
};

struct Quart : EaseBase {
    static float EaseIn(float t, float b, float c, float d);
    static float EaseOut(float t, float b, float c, float d);
    static float EaseInOut(float t, float b, float c, float d);
};

struct Quint : EaseBase {
    static float EaseIn(float t, float b, float c, float d);
    static float EaseOut(float t, float b, float c, float d);
    static float EaseInOut(float t, float b, float c, float d);
};

struct Strong : Quint {};

struct Sine : EaseBase {
    static float EaseIn(float t, float b, float c, float d);
    static float EaseOut(float t, float b, float c, float d);
    static float EaseInOut(float t, float b, float c, float d);
};

/// `EaseIn` is lowered by a thousandth of the change, so it ends at b + 0.999 c.
struct Expo : EaseBase {
    static float EaseIn(float t, float b, float c, float d);
    static float EaseOut(float t, float b, float c, float d);
    static float EaseInOut(float t, float b, float c, float d);
};

struct Circ : EaseBase {
    static float EaseIn(float t, float b, float c, float d);
    static float EaseOut(float t, float b, float c, float d);
    static float EaseInOut(float t, float b, float c, float d);
};

struct Bounce : EaseBase {
    static float EaseIn(float t, float b, float c, float d);
    static float EaseOut(float t, float b, float c, float d);
    static float EaseInOut(float t, float b, float c, float d);
};

/// `s` is the overshoot; 1.70158 overshoots by a tenth.
struct Back : EaseBase {
    static float EaseIn(float t, float b, float c, float d, float s);
    static float EaseOut(float t, float b, float c, float d, float s);
    static float EaseInOut(float t, float b, float c, float d, float s);
};

struct Elastic : EaseBase {
    static float EaseIn(float t, float b, float c, float d);
    static float EaseOut(float t, float b, float c, float d);
    static float EaseInOut(float t, float b, float c, float d);

    /// With the amplitude `a`, raised to the change when smaller, and the period `p`.
    static float EaseIn(float t, float b, float c, float d, float a, float p);
    static float EaseOut(float t, float b, float c, float d, float a, float p);
    static float EaseInOut(float t, float b, float c, float d, float a, float p);
};

}  // namespace Ease

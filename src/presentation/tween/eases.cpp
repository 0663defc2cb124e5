/*
 * Holds the formulas that bend progress, and the constructors that tie each one to its ease. An
 * update enters through `TweenEase`, is bent by a formula or a curve, and goes on to the inner
 * tween, which is started and stopped along with the ease. The formulas keep no state, so a
 * progress gives the same result in whatever order the updates come.
 */
#include "presentation/tween/eases.h"

#include <cmath>
#include <numbers>

#include "base/errors.h"
#include "presentation/tween/tween_curves_collection.h"

namespace QuorinTween {
namespace {

constexpr float PI = std::numbers::pi_v<float>;
/// Stands in for a period of 0, which would divide by zero.
constexpr float FALLBACK_PERIOD = 0.45000002f;

// The comparison is exact on purpose: only the very ends are passed through, where a formula would
// miss 0 or 1 by a little.
bool IsAtAnEnd(float f) {
    return f == 0 || f == 1;
}

/// A swing of that period, at its lowest where `t` is 0.
float Swing(float t, float period) {
    // This equals -cos(2 * PI * t / period), so the sign of `t` or of the period makes no
    // difference.
    return std::sin((t - period / 4) * (2 * PI) / period);
}

// The unused parameter gives the function the signature of `FormulaEase::Formula`, so that it can
// be stored in the same pointer as the formulas that need one.
float SinIn(float f, float /*unused*/) {
    return 1 - std::cos(f * (PI / 2));
}

float SinOut(float f, float /*unused*/) {
    return std::sin(f * (PI / 2));
}

float SinInOut(float f, float /*unused*/) {
    return -0.5f * (std::cos(PI * f) - 1);
}

// At 0 the power would still be 2^-10, about 0.001, and the tween would begin with a small jump.
// At 0.5 the result is 2^-5, about 0.031.
float ExponentialIn(float f, float /*unused*/) {
    return f == 0 ? 0 : std::exp2(10 * (f - 1));
}

float ExponentialOut(float f, float /*unused*/) {
    return f == 1 ? 1 : 1 - std::exp2(-10 * f);
}

float ExponentialInOut(float f, float /*unused*/) {
    if (IsAtAnEnd(f)) {
        return f;
    }
    // `t` runs from -1 to 1, and both halves meet at 0.5 where it is 0.
    const float t = 2 * f - 1;
    return 0.5f * (t < 0 ? std::exp2(10 * t) : 2 - std::exp2(-10 * t));
}

float RateIn(float f, float rate) {
    return std::pow(f, rate);
}

float RateInOut(float f, float rate) {
    const float t = 2 * f;
    return t < 1 ? 0.5f * std::pow(t, rate) : 1 - 0.5f * std::pow(2 - t, rate);
}

// Negative until `f` reaches overshoot / (overshoot + 1). With 1.70158 that is about 0.63, and at
// 0.5 the result is about -0.088, so the inner tween first backs away from its end.
float BackIn(float f, float overshoot) {
    return f * f * ((overshoot + 1) * f - overshoot);
}

float BackOut(float f, float overshoot) {
    return 1 - BackIn(1 - f, overshoot);
}

float BackInOut(float f, float overshoot) {
    const float t = 2 * f;
    return t < 1 ? 0.5f * BackIn(t, overshoot) : 1 - 0.5f * BackIn(2 - t, overshoot);
}

float BounceIn(float f, float /*unused*/) {
    return IsAtAnEnd(f) ? f : 1 - EaseBounceOut::bounceTime(1 - f);
}

float BounceOut(float f, float /*unused*/) {
    return IsAtAnEnd(f) ? f : EaseBounceOut::bounceTime(f);
}

float BounceInOut(float f, float /*unused*/) {
    return f < 0.5f ? 0.5f * (1 - EaseBounceOut::bounceTime(1 - 2 * f))
                    : 0.5f * EaseBounceOut::bounceTime(2 * f - 1) + 0.5f;
}

float ElasticIn(float f, float period) {
    return IsAtAnEnd(f) ? f : -std::exp2(10 * (f - 1)) * Swing(f - 1, period);
}

// The swing fades as `f` grows, yet passes 1 on the way: with a period of 0.7853982 the result at
// half a period, about 0.393, is roughly 1.066.
float ElasticOut(float f, float period) {
    return IsAtAnEnd(f) ? f : std::exp2(-10 * f) * Swing(f, period) + 1;
}

float ElasticInOut(float f, float period) {
    if (IsAtAnEnd(f)) {
        return f;
    }
    const float t = 2 * f - 1;
    // At `t` 0 the swing is -1, so both branches give 0.5 there and the halves join without a
    // step.
    return t < 0 ? -0.5f * std::exp2(10 * t) * Swing(t, period)
                 : 0.5f * std::exp2(-10 * t) * Swing(t, period) + 1;
}

const Engine::Curve& CurveTagged(const std::string& tag) {
    const auto collection = TweenCurvesCollection::Instance();
    if (!collection) {
        throw Base::NullReferenceError("The asset TweenCurvesCollection is missing.");
    }
    const auto item = collection->FindItem(tag);
    if (!item) {
        throw Base::KeyNotFoundError("There is no tween curve with tag '" + tag + "'");
    }
    return item->Curve();
}

}  // namespace

TweenEase::TweenEase(IntervalTween tween) : TweenInterval(tween->Duration()), _tween(std::move(tween)) {}

void TweenEase::Start(ITarget& target) {
    TweenInterval::Start(target);
    _tween->Start(target);
}

void TweenEase::Stop() {
    // Unbound first, so that a failing inner stop leaves no half-stopped ease behind.
    TweenInterval::Stop();
    _tween->Stop();
}

EaseCurve::EaseCurve(Engine::Curve curve, IntervalTween tween)
    : TweenEase(std::move(tween)), _curve(std::move(curve)) {
    // The member is tested, since the parameter has been moved from by now.
    if (_curve.IsEmpty()) {
        throw Base::ArgumentNullError("curve");
    }
}

// The lookup comes before the other constructor runs, so a missing collection or unknown tag
// throws before any part of the ease is built. The curve found must still pass the check for keys.
EaseCurve::EaseCurve(const std::string& curveTag, IntervalTween tween)
    : EaseCurve(CurveTagged(curveTag), std::move(tween)) {}

EaseSinIn::EaseSinIn(IntervalTween tween) : FormulaEase(std::move(tween), SinIn) {}

EaseSinOut::EaseSinOut(IntervalTween tween) : FormulaEase(std::move(tween), SinOut) {}

EaseSinInOut::EaseSinInOut(IntervalTween tween) : FormulaEase(std::move(tween), SinInOut) {}

EaseExponentialIn::EaseExponentialIn(IntervalTween tween) : FormulaEase(std::move(tween), ExponentialIn) {}

EaseExponentialOut::EaseExponentialOut(IntervalTween tween) : FormulaEase(std::move(tween), ExponentialOut) {}

EaseExponentialInOut::EaseExponentialInOut(IntervalTween tween)
    : FormulaEase(std::move(tween), ExponentialInOut) {}

EaseRateIn::EaseRateIn(IntervalTween tween, float rate) : FormulaEase(std::move(tween), RateIn, rate) {}

// The inverse of `EaseRateIn` at the same rate: a rate of 2 becomes the power 0.5, which turns
// 0.25 into 0.5.
EaseRateOut::EaseRateOut(IntervalTween tween, float rate) : FormulaEase(std::move(tween), RateIn, 1 / rate) {}

EaseRateInOut::EaseRateInOut(IntervalTween tween, float rate)
    : FormulaEase(std::move(tween), RateInOut, rate) {}

EaseBackIn::EaseBackIn(IntervalTween tween, float overshoot)
    : FormulaEase(std::move(tween), BackIn, overshoot) {}

EaseBackOut::EaseBackOut(IntervalTween tween, float overshoot)
    : FormulaEase(std::move(tween), BackOut, overshoot) {}

EaseBackInOut::EaseBackInOut(IntervalTween tween, float overshoot)
    : FormulaEase(std::move(tween), BackInOut, overshoot) {}

EaseBounceIn::EaseBounceIn(IntervalTween tween) : FormulaEase(std::move(tween), BounceIn) {}

EaseBounceOut::EaseBounceOut(IntervalTween tween) : FormulaEase(std::move(tween), BounceOut) {}

EaseBounceInOut::EaseBounceInOut(IntervalTween tween) : FormulaEase(std::move(tween), BounceInOut) {}

EaseElasticIn::EaseElasticIn(IntervalTween tween, float period)
    : FormulaEase(std::move(tween), ElasticIn, period) {}

EaseElasticOut::EaseElasticOut(IntervalTween tween, float period)
    : FormulaEase(std::move(tween), ElasticOut, period) {}

EaseElasticInOut::EaseElasticInOut(IntervalTween tween, float period)
    : FormulaEase(std::move(tween), ElasticInOut, period == 0 ? FALLBACK_PERIOD : period) {}

// Four pieces of one parabola, each lowest at its `middle`, where it has the value `peak`, and
// meeting the next at about 1. The second spans 0.364 to 0.727 and sinks to 0.75 in between: at
// 0.5 it gives 7.5625 * 0.04545^2 + 0.75, about 0.766.
float EaseBounceOut::bounceTime(float x) {
    const auto arc = [x](float middle, float peak) { return 7.5625f * (x - middle) * (x - middle) + peak; };
    if (x < 0.36363637f) {
        return arc(0, 0);
    }
    if (x < 0.72727275f) {
        return arc(0.54545456f, 0.75f);
    }
    return x < 0.90909094f ? arc(0.8181818f, 0.9375f) : arc(0.95454544f, 0.984375f);
}

}  // namespace QuorinTween

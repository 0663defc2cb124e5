/*
 * Declares tweens that wrap another tween and change how fast it moves through its course.
 * `TweenEase` forwards start and stop and sends each progress through `Bend`, which derived
 * classes supply from a curve or a formula. The concrete formula eases add no state or overrides:
 * their constructors only choose the function and its parameter, so a new one needs just a formula
 * and a constructor.
 */
#pragma once

#include <string>

#include "engine/math/curve.h"
#include "presentation/tween/tween.h"

namespace QuorinTween {

/// Bends the progress of another tween, and lasts as long. What falls outside 0 to 1 is passed on as it is.
class TweenEase : public TweenInterval {
public:
    explicit TweenEase(IntervalTween tween);

    void Start(ITarget& target) override;
    void Stop() override;
    void Update(float progress) override { _tween->Update(Bend(progress)); }

private:
    // Private, as only `Update` calls it; a derived class can still override it.
    virtual float Bend(float progress) const = 0;

    // Out of reach for derived classes, which bend the progress but cannot drive the inner tween
    // past `Update`.
    IntervalTween _tween;
};

class EaseCurve : public TweenEase {
public:
    /// Throws `Base::ArgumentNullError` for a curve without keys.
    EaseCurve(Engine::Curve curve, IntervalTween tween);
    /// Takes the curve from the `TweenCurvesCollection`; throws `Base::KeyNotFoundError` for an unknown tag.
    EaseCurve(const std::string& curveTag, IntervalTween tween);

private:
    // Whatever the curve gives at 1 is the inner tween's last progress, so a curve that ends
    // elsewhere leaves it elsewhere.
    float Bend(float progress) const override { return _curve.Evaluate(progress); }

    Engine::Curve _curve;
};

/// An ease by a formula, which may have one parameter.
class FormulaEase : public TweenEase {
protected:
    // With this value `BackIn` dips to about -0.1, near a progress of 0.42.
    static constexpr float BACK_OVERSHOOT = 1.70158f;
    // Measured in progress, not seconds: one full swing takes about 0.79 of the ease, however long
    // that lasts.
    static constexpr float ELASTIC_PERIOD = 0.7853982f;

    using Formula = float (*)(float progress, float parameter);

    // The default of 0 is for formulas that ignore their parameter.
    FormulaEase(IntervalTween tween, Formula formula, float parameter = 0)
        : TweenEase(std::move(tween)), _formula(formula), _parameter(parameter) {}

private:
    float Bend(float progress) const override { return _formula(progress, _parameter); }

    // Called without a check, so it must not be null.
    Formula _formula;
    float _parameter;
};

struct EaseSinIn : FormulaEase {
    explicit EaseSinIn(IntervalTween tween);
};

struct EaseSinOut : FormulaEase {
    explicit EaseSinOut(IntervalTween tween);
};

struct EaseSinInOut : FormulaEase {
    explicit EaseSinInOut(IntervalTween tween);
};

struct EaseExponentialIn : FormulaEase {
    explicit EaseExponentialIn(IntervalTween tween);
};

struct EaseExponentialOut : FormulaEase {
    explicit EaseExponentialOut(IntervalTween tween);
};

struct EaseExponentialInOut : FormulaEase {
    explicit EaseExponentialInOut(IntervalTween tween);
};

struct EaseRateIn : FormulaEase {
    explicit EaseRateIn(IntervalTween tween, float rate = 2);
};

struct EaseRateOut : FormulaEase {
    explicit EaseRateOut(IntervalTween tween, float rate = 2);
};

struct EaseRateInOut : FormulaEase {
    explicit EaseRateInOut(IntervalTween tween, float rate = 2);
};

struct EaseBackIn : FormulaEase {
    explicit EaseBackIn(IntervalTween tween, float overshoot = BACK_OVERSHOOT);
};

struct EaseBackOut : FormulaEase {
    explicit EaseBackOut(IntervalTween tween, float overshoot = BACK_OVERSHOOT);
};

// Each half is scaled by 0.5, which would also halve the dip. At this larger default `BackIn`
// reaches about -0.2, and so the ease about -0.1, as deep as `EaseBackIn` goes by default.
struct EaseBackInOut : FormulaEase {
    explicit EaseBackInOut(IntervalTween tween, float overshoot = 2.5949094f);
};

struct EaseBounceIn : FormulaEase {
    explicit EaseBounceIn(IntervalTween tween);
};

struct EaseBounceOut : FormulaEase {
    explicit EaseBounceOut(IntervalTween tween);

    /// A fall and three ever smaller bounces, from 0 to 1.
    static float bounceTime(float x);
};

struct EaseBounceInOut : FormulaEase {
    explicit EaseBounceInOut(IntervalTween tween);
};

struct EaseElasticIn : FormulaEase {
    explicit EaseElasticIn(IntervalTween tween, float period = -ELASTIC_PERIOD);
};

struct EaseElasticOut : FormulaEase {
    explicit EaseElasticOut(IntervalTween tween, float period = ELASTIC_PERIOD);
};

// A period of 0 is accepted, and replaced by the constructor.
struct EaseElasticInOut : FormulaEase {
    explicit EaseElasticInOut(IntervalTween tween, float period = ELASTIC_PERIOD);
};

}  // namespace QuorinTween

/*
 * Declares the tweens that change a target's position, rotation or scale, and functions that make
 * them. They share one base: a start reads the vector and asks `ChooseDelta` how far to go, and
 * updates place the target by `OffsetAt`. The "to" classes hold an end value and work out the
 * difference at each start, so one tween can be run again from another place. Classes with a bent
 * or hopping path replace `OffsetAt`.
 */
#pragma once

#include "engine/scene/transform.h"
#include "presentation/tween/tween.h"

// Tweens that move, scale and turn. Each reads its start value when it starts, and leaves the axes that it
// was not given to others. A "by" tween is given the axes whose change is not 0.

namespace QuorinTween {

// One bit for each axis, so values combine: `XY` is 1 | 2 = 3 and `All` is 1 | 2 | 4 = 7.
enum class Axes { None = 0, X = 1, Y = 2, Z = 4, XY = 3, All = 7 };

// A scoped enum has no `|` of its own, hence the casts. `X | Z` gives 5, which has no name here
// but is still a valid mask.
constexpr Axes operator|(Axes a, Axes b) {
    return static_cast<Axes>(static_cast<int>(a) | static_cast<int>(b));
}

// An end angle can be reached both ways round: from 350 to 10 degrees is a turn of 20 one way or
// 340 the other.
enum class RotationDirection { Clockwise, Counterclockwise, ShortestArc };

/// Changes one vector of its target by `_delta`.
class VectorTween : public TweenInterval {
public:
    using Space = Engine::Space;
    using Vector3 = Engine::Vector3;

    // A getter and a setter of `ITarget`, so that one class can drive position, rotation or scale.
    // Both must belong to the same vector, or the tween would write back a start value read from
    // another.
    struct Property {
        Vector3 (ITarget::*get)() const;
        void (ITarget::*set)(const Vector3&);
    };

    // Has to come before the first `Update`, since offsets count from the `_startValue` read at
    // the start.
    void Start(ITarget& target) override;
    void Update(float progress) override;

protected:
    // Protected because the subclass picks the property, which is private and so out of its reach
    // afterwards.
    VectorTween(Property property, const Vector3& delta, Axes axes, float duration);

    /// The change to make from `_startValue`; asked at every start.
    virtual Vector3 ChooseDelta() { return _delta; }
    /// How far from the start the target is at that progress.
    virtual Vector3 OffsetAt(float progress) const { return _delta * progress; }

    // Must be read before `ChooseDelta` is asked, as the "to" classes subtract it from their end
    // value.
    Vector3 _startValue;
    // The default `OffsetAt` scales this, so a start has to store what `ChooseDelta` answers;
    // `ScaleTo`, for one, hands its base a change of 0.
    Vector3 _delta;
    // Lets two tweens with separate axes run on one target without overwriting each other.
    Axes _axes;

private:
    Property _property;
};

class PositionBy : public VectorTween {
public:
    PositionBy(const Vector3& distance, float duration, Space space = Space::Local);
    // Three numbers are two distances and a duration: `PositionBy(1, 2, 3)` moves x by 1 and y by
    // 2 in 3 seconds. With four, the third is z.
    PositionBy(float dx, float dy, float duration, Space space = Space::Local)
        : PositionBy(dx, dy, 0, duration, space) {}
    PositionBy(float dx, float dy, float dz, float duration, Space space = Space::Local)
        : PositionBy(Vector3{dx, dy, dz}, duration, space) {}
};

class PositionTo : public PositionBy {
public:
    PositionTo(const Vector3& position, float duration, Space space = Space::Local, Axes axes = Axes::All);
    PositionTo(float x, float y, float z, float duration, Space space = Space::Local, Axes axes = Axes::All)
        : PositionTo(Vector3{x, y, z}, duration, space, axes) {}
    // The z of 0 is only a filler: `Axes::XY` keeps it from being a goal.
    PositionTo(float x, float y, float duration, Space space = Space::Local)
        : PositionTo(x, y, 0, duration, space, Axes::XY) {}

private:
    // From (1, 2, 0) to an end of (4, 2, 0) the change is (3, 0, 0). A second run that starts at
    // the end has a change of 0 and stays there.
    Vector3 ChooseDelta() override { return _endValue - _startValue; }

    Vector3 _endValue;
};

/// Moves to a point of a ring around `center`, drawn anew at every start. Keeps z.
class PositionRandom : public PositionBy {
public:
    PositionRandom(const Vector3& center, float minRadius, float maxRadius, float duration,
                   Space space = Space::Local, Axes axes = Axes::All);

private:
    // Drawing here, not in the constructor, is what gives each run of the same tween its own
    // point.
    Vector3 ChooseDelta() override;

    Vector3 _center;
    float _minRadius;
    float _maxRadius;
};

/// Moves along a bend: x by the square root of the progress and y by its power `flection`, or the other way
/// round with `leftFlection`. It takes its end z at once.
class PositionDropTo : public PositionTo {
public:
    PositionDropTo(const Vector3& position, float duration, float flection, bool leftFlection = false,
                   Space space = Space::Local);
    PositionDropTo(float x, float y, float z, float duration, float flection, bool leftFlection = false,
                   Space space = Space::Local)
        : PositionDropTo(Vector3{x, y, z}, duration, flection, leftFlection, space) {}

private:
    // With a `_flection` of 2, progress 0.25 puts x at 0.5 and y at 0.0625 of their ways;
    // `_leftFlection` swaps the two. For a positive power both shares are 0 at progress 0 and 1 at
    // progress 1, so the bend still joins start and end.
    Vector3 OffsetAt(float progress) const override;

    float _flection;
    bool _leftFlection;
};

/// Hops along a line in at least one parabola of that height. It takes its end z at once.
class JumpBy : public VectorTween {
public:
    JumpBy(const Vector3& distance, int jumps, float height, float duration, Space space = Space::Local);
    JumpBy(float x, float y, float z, int jumps, float height, float duration, Space space = Space::Local)
        : JumpBy(Vector3{x, y, z}, jumps, height, duration, space) {}

private:
    Vector3 OffsetAt(float progress) const override;

    int _jumps;
    float _height;
};

class JumpTo : public JumpBy {
public:
    JumpTo(const Vector3& position, int jumps, float height, float duration, Space space = Space::Local)
        : JumpBy(position, jumps, height, duration, space), _endValue(position) {}

private:
    // From (2, 0, 0) to an end of (5, 1, 0) this gives (3, 1, 0), in place of the position that
    // the constructor hands to `JumpBy` as a distance.
    Vector3 ChooseDelta() override { return _endValue - _startValue; }

    Vector3 _endValue;
};

/// Adds to the scale.
class ScaleBy : public VectorTween {
public:
    // The change is added, not multiplied: a scale of 2 with a delta of 0.5 ends at 2.5.
    ScaleBy(const Vector3& delta, float duration);
    ScaleBy(float dx, float dy, float dz, float duration) : ScaleBy(Vector3{dx, dy, dz}, duration) {}
    ScaleBy(float dx, float dy, float duration) : ScaleBy(dx, dy, 0, duration) {}
    // The axes are given here, not found from the changes, so a delta of 0 can still carry a mask,
    // which `ScaleTo` needs.
    ScaleBy(float delta, float duration, Axes axes = Axes::All);
};

class ScaleTo : public ScaleBy {
public:
    ScaleTo(const Vector3& scale, float duration, Axes axes = Axes::All)
        : ScaleBy(0.0f, duration, axes), _endValue(scale) {}
    ScaleTo(float x, float y, float z, float duration, Axes axes = Axes::All)
        : ScaleTo(Vector3{x, y, z}, duration, axes) {}
    ScaleTo(float x, float y, float duration) : ScaleTo(x, y, 0, duration, Axes::XY) {}
    // With two numbers the second is the duration: `ScaleTo(2, 1)` brings every axis to 2 in one
    // second, while `ScaleTo(2, 1, 3)` has separate goals for x and y.
    ScaleTo(float scale, float duration, Axes axes = Axes::All)
        : ScaleTo(scale, scale, scale, duration, axes) {}

private:
    Vector3 ChooseDelta() override { return _endValue - _startValue; }

    Vector3 _endValue;
};

class RotationBy : public VectorTween {
public:
    RotationBy(const Vector3& degrees, float duration, Space space = Space::Local);
    RotationBy(float dx, float dy, float dz, float duration, Space space = Space::Local)
        : RotationBy(Vector3{dx, dy, dz}, duration, space) {}
};

class RotationTo : public RotationBy {
public:
    RotationTo(const Vector3& degrees, float duration,
               RotationDirection direction = RotationDirection::ShortestArc, Space space = Space::Local,
               Axes axes = Axes::All);
    RotationTo(float x, float y, float z, float duration,
               RotationDirection direction = RotationDirection::ShortestArc, Space space = Space::Local,
               Axes axes = Axes::All)
        : RotationTo(Vector3{x, y, z}, duration, direction, space, axes) {}

private:
    // Angles repeat every 360 degrees, so the plain difference may go the long way: from 350 to 10
    // it is -340, while the shortest arc is +20. `_direction` settles which is taken.
    Vector3 ChooseDelta() override;

    Vector3 _endValue;
    RotationDirection _direction;
};

namespace ChangePosition {

using Engine::Space;

// These functions only make a tween; it runs once it is handed to `ITarget::RunTween`.
IntervalTween By(const Engine::Vector3& delta, float duration, Space space = Space::Local);
IntervalTween By(float dx, float dy, float dz, float duration, Space space = Space::Local);
IntervalTween ByX(float dx, float duration, Space space = Space::Local);
IntervalTween ByY(float dy, float duration, Space space = Space::Local);
IntervalTween ByZ(float dz, float duration, Space space = Space::Local);
IntervalTween ByXY(float dx, float dy, float duration, Space space = Space::Local);
IntervalTween To(const Engine::Vector3& position, float duration, Space space = Space::Local,
                 Axes axes = Axes::All);
IntervalTween To(float x, float y, float z, float duration, Space space = Space::Local,
                 Axes axes = Axes::All);
// An end of 0 is a real goal here, whereas a `ByX` of 0 has no axis to change.
IntervalTween ToX(float x, float duration, Space space = Space::Local);
IntervalTween ToY(float y, float duration, Space space = Space::Local);
IntervalTween ToZ(float z, float duration, Space space = Space::Local);
IntervalTween ToXY(float x, float y, float duration, Space space = Space::Local);

}  // namespace ChangePosition

/// The "to" forms take the shortest arc.
namespace ChangeRotation {

using Engine::Space;

IntervalTween By(const Engine::Vector3& degrees, float duration, Space space = Space::Local);
IntervalTween By(float dx, float dy, float dz, float duration, Space space = Space::Local);
IntervalTween ByX(float dx, float duration, Space space = Space::Local);
IntervalTween ByY(float dy, float duration, Space space = Space::Local);
IntervalTween ByZ(float dz, float duration, Space space = Space::Local);
// To choose the direction of the turn, construct a `RotationTo`, as no form here takes a
// `RotationDirection`.
IntervalTween To(const Engine::Vector3& degrees, float duration, Space space = Space::Local,
                 Axes axes = Axes::All);
IntervalTween To(float x, float y, float z, float duration, Space space = Space::Local,
                 Axes axes = Axes::All);
IntervalTween ToX(float x, float duration, Space space = Space::Local);
IntervalTween ToY(float y, float duration, Space space = Space::Local);
IntervalTween ToZ(float z, float duration, Space space = Space::Local);

}  // namespace ChangeRotation

namespace ChangeScale {

// There is no `Space` to choose, as `ITarget` has a single scale.
IntervalTween By(const Engine::Vector3& delta, float duration);
IntervalTween By(float dx, float dy, float dz, float duration);
IntervalTween ByX(float dx, float duration);
IntervalTween ByY(float dy, float duration);
IntervalTween ByZ(float dz, float duration);
IntervalTween ByXY(float dx, float dy, float duration);
IntervalTween To(const Engine::Vector3& scale, float duration, Axes axes = Axes::All);
IntervalTween To(float x, float y, float z, float duration, Axes axes = Axes::All);
IntervalTween ToX(float x, float duration);
IntervalTween ToY(float y, float duration);
IntervalTween ToZ(float z, float duration);
IntervalTween ToXY(float x, float y, float duration);

}  // namespace ChangeScale

}  // namespace QuorinTween

/*
 * Samples linear, quadratic and cubic Bézier curves into lists of points, and solves cubic and
 * quartic equations. Each curve function wraps a point formula in a lambda and hands it to Sample,
 * which chooses the values of t. Degenerate input falls through to a simpler curve, from cubic to
 * quadratic and from quadratic to linear. The quartic solver takes a root from the cubic one. No
 * state is kept between calls.
 */
#include "services/utilities/curves.h"

#include "base/errors.h"

namespace Modules::Bezier {

namespace {

template <class PointAt>
Points Sample(int count, PointAt pointAt) {
    if (count < 0) {
        throw Base::ArgumentOutOfRangeError("pointsCount");
    }
    Points points;
    // Counting from 1 leaves out the start: a count of 4 asks for t = 0.25, 0.5, 0.75 and 1. A
    // count of 0 gives an empty list and never reaches the division.
    for (int index = 1; index <= count; ++index) {
        points.push_back(pointAt(1.0f / count * index));
    }
    return points;
}

}  // namespace

Vector3 GetLinearPoint(const Vector3& start, const Vector3& end, float t) {
    return Vector3::LerpUnclamped(start, end, t);
}

Vector3 GetQuadraticPoint(const Vector3& start, const Vector3& end, const Vector3& pivot, float t) {
    const float u = 1 - t;
    // The three weights add up to 1; at t = 0.5 they are 0.25, 0.5 and 0.25, so the pivot pulls
    // the curve without lying on it.
    return u * u * start + 2 * u * t * pivot + t * t * end;
}

Vector3 GetCubicPoint(const Vector3& start, const Vector3& end, const Vector3& pivot1, const Vector3& pivot2,
                      float t) {
    const float u = 1 - t;
    return u * u * u * start + 3 * u * u * t * pivot1 + 3 * u * t * t * pivot2 + t * t * t * end;
}

Points GetLinearCurve(const Vector3& start, const Vector3& end, int pointsCount) {
    return Sample(pointsCount, [&](float t) { return GetLinearPoint(start, end, t); });
}

Points GetQuadraticCurve(const Vector3& start, const Vector3& end, const Vector3& pivot, int pointsCount) {
    return Sample(pointsCount, [&](float t) { return GetQuadraticPoint(start, end, pivot, t); });
}

Points GetQuadraticCurve(const Vector3& start, const Vector3& end, float curviness, int pointsCount) {
    const Vector3 middle = start + (end - start) / 2;
    // Points from the end back to the middle, in the XY plane only. Swapping its parts and
    // negating one turns it by a quarter, which gives the sideways direction of the pivot.
    const Engine::Vector2 back = (middle - end).XY();
    const float length = back.Magnitude();
    // A length of 0 also occurs when start and end coincide; without this branch the pivot would
    // be divided by it.
    if (curviness == 0 || length == 0) {
        return GetLinearCurve(start, end, pointsCount);
    }
    const float reach = Vector3::Distance(start, end) / 2 * curviness;
    // From (0, 0, 0) to (4, 0, 0) with curviness 1, back is (-2, 0), its length 2 and reach 2, so
    // the pivot is (2, -2, 0). A negative curviness bends to the other side.
    const Vector3 pivot{middle.x - reach * back.y / length, middle.y + reach * back.x / length, 0};
    return GetQuadraticCurve(start, end, pivot, pointsCount);
}

Points GetCubicCurve(const Vector3& start, const Vector3& end, const Vector3& pivot1, const Vector3& pivot2,
                     int points) {
    // Compares with a small tolerance rather than for equality, and the first pivot then stands
    // for both.
    if (Vector3::Distance(pivot1, pivot2) < Engine::SHORTEST_DIRECTION) {
        return GetQuadraticCurve(start, end, pivot1, points);
    }
    return Sample(points, [&](float t) { return GetCubicPoint(start, end, pivot1, pivot2, t); });
}

}  // namespace Modules::Bezier

std::vector<float> CubicFunction::Solutions(float a, float b, float c, float d) {
    constexpr float THIRD_OF_A_TURN = 2.0943952f;
    // Dividing by the leading coefficient leaves x³ + bx² + cx + d, the form that q and r below
    // are built from. This is why it must not be 0.
    b /= a;
    c /= a;
    d /= a;
    const float q = (b * b - 3 * c) / 9;
    const float r = (2 * b * b * b - 9 * b * c + 27 * d) / 54;
    const float qCubed = q * q * q;

    // Three distinct real roots. The condition also forces q above 0, so the square roots and the
    // division are defined. For x³ - 6x² + 11x - 6, q is 1/3 and r is 0, the angle is 30 degrees,
    // and the roots come out as 1, 3, 2, so they are not sorted.
    if (r * r < qCubed) {
        const float angle = std::acos(r / std::sqrt(qCubed)) / 3;
        const auto rootAt = [&](float turn) { return -2 * std::sqrt(q) * std::cos(angle + turn) - b / 3; };
        return {rootAt(0), rootAt(THIRD_OF_A_TURN), rootAt(-THIRD_OF_A_TURN)};
    }

    // Cardano's two cube roots; when they are equal, the complex pair is a real double root.
    const float first = -Engine::Math::Sign(r) * std::pow(std::abs(r) + std::sqrt(r * r - qCubed), 1.0f / 3);
    // For x³ both q and r are 0, and this test avoids dividing 0 by 0.
    const float second = first == 0 ? 0 : q / first;
    std::vector<float> roots{first + second - b / 3};
    if (first > 0 && second == first) {
        roots.push_back(-first - b / 3);
    }
    return roots;
}

namespace QuadraticFunction {

namespace {

/// For a quartic that has only even powers once x is shifted by b/4.
std::vector<float> BiquadraticSolutions(float b, float c, float d, float e) {
    const float shift = b / 4;
    // With x = y - b/4 the equation becomes y⁴ + square * y² + constant = 0, a quadratic in y².
    // For x⁴ - 5x² + 4, spread is 3, outer 2 and inner 1, giving 2, -2, 1, -1. A negative number
    // under a root makes that pair not-a-number.
    const float square = c - 3 * b * b / 8;
    const float constant = e - b * d / 4 + b * b * c / 16 - 3 * b * b * b * b / 256;
    const float spread = std::sqrt(square * square - 4 * constant);
    const float outer = std::sqrt((spread - square) / 2);
    const float inner = std::sqrt((-square - spread) / 2);
    return {outer - shift, -outer - shift, inner - shift, -inner - shift};
}

}  // namespace

std::vector<float> Solutions(float, float b, float c, float d, float e) {
    // The coefficient of the linear term once x is shifted by b/4. When it is 0 only even powers
    // remain, and the general way could meet 0 / 0 in p / r below.
    const float p = b * b * b / 8 - b * c / 2 + d;
    if (p == 0) {
        return BiquadraticSolutions(b, c, d, e);
    }
    // Ferrari's method: a root of the resolvent cubic splits the quartic into two quadratics.
    const float y = CubicFunction::Solutions(1, -c, b * d - 4 * e, -(d * d + (b * b - 4 * c) * e)).front();
    const float r = std::sqrt(b * b / 4 - c + y);
    // One square root for each of the two quadratics. As p / r enters with opposite signs, one
    // pair of roots can be real while the other is not-a-number.
    const float upper = std::sqrt(b * b / 2 - c - y - 2 * p / r);
    const float lower = std::sqrt(b * b / 2 - c - y + 2 * p / r);
    return {(-b / 2 + r + upper) / 2, (-b / 2 + r - upper) / 2, (-b / 2 - r + lower) / 2,
            (-b / 2 - r - lower) / 2};
}

}  // namespace QuadraticFunction

#include "artwork_baker/shading.h"

namespace ArtworkBaker {
namespace {

/// Towards the lamp: across the sheet, and out of it.
constexpr Point LIGHT{-0.5, -0.52};
constexpr double LIGHT_HEIGHT = 0.69;
constexpr double MAX_SLOPE = 1.7;
constexpr double CONTRAST = 1.15;
/// How much neighbouring facets differ by chance.
constexpr double SPARKLE = 0.17;
constexpr double CAST_SHADOW = 0.3;
constexpr double CAST_SHADOW_LENGTH = 4;
constexpr Color HIGHLIGHT{1, 0.98, 0.88};
constexpr Color SHADOW_TINT{0.76, 0.70, 0.80};

/// In a circle, the two parts of any chord through a point multiply to the squared height of the ball above
/// it. Averaging over chords carries this over to any outline.
double Height(const Polygon& outline, Point point) {
    constexpr Point DIRECTIONS[] = {{1, 0.1}, {1, 0.38}, {1, 0.72}, {1, 1.2}, {1, 2.1}, {1, 5.2}};
    if (!Contains(outline, point)) {
        return 0;
    }
    double sum = 0;
    for (const Point direction : DIRECTIONS) {
        for (const Point chord : {direction, Point{-direction.y, direction.x}}) {
            double ahead = INFINITY;
            double behind = INFINITY;
            for (size_t i = 0; i < outline.size(); ++i) {
                const Segment side = Side(outline, i);
                if ((Cross(chord, side.from - point) > 0) != (Cross(chord, side.to - point) > 0)) {
                    const double reach = Turn(point, side.from, side.to) / Cross(chord, side.to - side.from);
                    double& nearest = reach > 0 ? ahead : behind;
                    nearest = std::min(nearest, std::abs(reach));
                }
            }
            sum += 1 / std::max(ahead * behind * Dot(chord, chord), 1e-9);
        }
    }
    return sum > 0 ? std::sqrt(2 * std::size(DIRECTIONS) / sum) : 0;
}

/// The gradient of the inflated solid across the facet.
Point Slope(const Shape& solid, const Triangle& corners) {
    // Sampled inside the facet: on the outline every height is 0.
    Triangle samples;
    std::array<double, 3> heights;
    for (int i = 0; i < 3; ++i) {
        samples[i] = Lerp(Centroid(corners), corners[i], 0.8);
        heights[i] = Height(solid.outline, samples[i]);
    }
    const Point u = samples[1] - samples[0];
    const Point v = samples[2] - samples[0];
    const Point slope =
        (Point{v.y, -v.x} * (heights[1] - heights[0]) + Point{-u.y, u.x} * (heights[2] - heights[0])) *
        (1 / Cross(u, v));
    return slope * (solid.relief * MAX_SLOPE / std::max(MAX_SLOPE, Distance(slope, Point{})));
}

/// The share of the facet that lies in the shadow of groups in front of it.
double ShadowedShare(const Drawing& drawing, const Facet& facet) {
    double share = 0;
    for (const Point corner : facet.corners) {
        const Point sample = Lerp(Centroid(facet.corners), corner, 0.5);
        const Surface caster = drawing.SurfaceAt(sample + LIGHT * CAST_SHADOW_LENGTH);
        if (!caster.IsEmpty() &&
            drawing.shapes[caster.solid].group > drawing.shapes[facet.surface.solid].group) {
            share += 1.0 / 3;
        }
    }
    return share;
}

/// From -1 in deep shadow, over 0 for the colour as drawn, to 1 in full glare.
double Tone(const Drawing& drawing, const Facet& facet) {
    const Point slope = Slope(drawing.shapes[facet.surface.solid], facet.corners);
    const double lit = (LIGHT_HEIGHT - Dot(slope, LIGHT)) / std::sqrt(1 + Dot(slope, slope)) - LIGHT_HEIGHT;
    const double form = CONTRAST * (lit > 0 ? 1.5 * lit : lit);
    const double chance = SPARKLE * Noise(Centroid(facet.corners), 3);
    return std::clamp(form + chance - CAST_SHADOW * ShadowedShare(drawing, facet), -1.0, 1.0);
}

}  // namespace

Color Shade(const Drawing& drawing, const Facet& facet) {
    const Shape& paint = drawing.shapes[facet.surface.paint];
    Bounds bounds;
    bounds.Add(paint.outline);
    const double depth = std::clamp((Centroid(facet.corners).y - bounds.min.y) / bounds.Size().y, 0.0, 1.0);
    const double tone = Tone(drawing, facet);
    Color color;
    for (int i = 0; i < 3; ++i) {
        const double base = std::lerp(paint.topColor[i], paint.bottomColor[i], depth);
        // Shadows grow richer as well as darker, and dark paint takes less glare, so that neither turns grey.
        const double shadow = base * std::lerp(base, 1.0, 0.68) * SHADOW_TINT[i];
        const double glare = std::lerp(base, HIGHLIGHT[i], std::min(0.15 + 0.75 * base, 0.62));
        color[i] = std::lerp(base, tone < 0 ? shadow : glare, std::abs(tone));
    }
    return color;
}

}  // namespace ArtworkBaker

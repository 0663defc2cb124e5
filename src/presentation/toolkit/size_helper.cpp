/*
 * Converts the screen's pixel size into toolkit units and scales positions, sizes and component
 * properties from the base layout size to that screen. Pixels go through ToUnits into Width and
 * Height, whose ratios to the base size are kept in screenFactors, and a SizeFactor picks which
 * ratios apply. The functions that change a component go through the Adapted helpers, which
 * multiply, then fit, then round. They read the current value and write the scaled one back, so a
 * second call on the same target scales it again.
 */
#include "presentation/toolkit/size_helper.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/effects/particle_system.h"
#include "engine/input/collider.h"
#include "engine/render/camera.h"
#include "engine/scene/describe.h"
#include "presentation/toolkit/drawables.h"
#include "presentation/toolkit/vq_components.h"
#include "presentation/toolkit/vq_system.h"
#include "presentation/toolkit/vq_text_mesh.h"

using Engine::Vector2;
using Engine::Vector3;

namespace ScreenDimensions {

namespace {

float LongerSide(const Vector2& size) {
    return std::max(size.x, size.y);
}

// The cast drops the fraction and an odd result then goes up by one, so that half a side is still
// a whole number. A 1080x2160 retina screen has a multiplier of about 1.157: 1080 gives 1249.6,
// then 1249, then 1250.
int ToUnits(float pixels) {
    const int units =
        static_cast<int>(pixels * AndroidScreenMultiplier() * (vqSystem::IsRetina() ? 1 : 0.5f));
    return units + units % 2;
}

}  // namespace

int Width() {
    return ToUnits(Engine::Screen::Size().x);
}

int Height() {
    return ToUnits(Engine::Screen::Size().y);
}

// Maps the longer side to 2272 units in either orientation, or to 2272 * 1.1 = 2499.2 on a tall
// screen. The division needs a screen whose longer side is not zero.
float AndroidScreenMultiplier() {
    const float multiplier = LongerSide(ANDROID_REFERENCE_SCREEN) / LongerSide(Engine::Screen::Size());
    return IsAndroidDeviceTall() ? multiplier * ANDROID_DOWNSCALE_MULTIPLIER : multiplier;
}

// Compares the sides by length, so rotating the device does not change the answer. With a short
// side of 1080 the limit is 2052: a long side of 2160 is tall, 1920 is not.
bool IsAndroidDeviceTall() {
    const Vector2 screen = Engine::Screen::Size();
    return std::min(screen.x, screen.y) * ANDROID_DOWNSCALE_RATIO <= LongerSide(screen);
}

}  // namespace ScreenDimensions

void SizeHelperSettings::Describe(Base::TypeBuilder<SizeHelperSettings>& type) {
    type.Field("baseHeight", &SizeHelperSettings::baseHeight)
        .Field("baseWidth", &SizeHelperSettings::baseWidth)
        .Field("isLayoutUpdaterUseScreenDimensions", &SizeHelperSettings::isLayoutUpdaterUseScreenDimensions);
}

namespace SizeHelper {

namespace {

// The casts keep the division from being an integer one: 1250 units over a base of 640 must give
// 1.953, not 1. The base sizes are divisors, so neither may be zero.
struct ScreenFactors {
    float width = static_cast<float>(ScreenDimensions::Width()) /
                  static_cast<float>(SizeHelperSettings::Instance().baseWidth);
    float height = static_cast<float>(ScreenDimensions::Height()) /
                   static_cast<float>(SizeHelperSettings::Instance().baseHeight);
};

// Holds the ratios of the moment it was built. A later change of screen or settings does not reach
// them, while RecalculateByFit asks for the dimensions afresh on each call.
Base::Static<ScreenFactors> screenFactors;

Vector2 AxisFactors(SizeFactor factor) {
    switch (factor) {
        case SizeFactor::TwoFactor:
            return {WidthFactor(), HeightFactor()};
        case SizeFactor::MirrorTwoFactor:
            return {HeightFactor(), WidthFactor()};
        case SizeFactor::OnlyWidhtFactor:
            return {WidthFactor(), 1};
        case SizeFactor::OnlyHeightFactor:
            return {1, HeightFactor()};
        default:
            // A factor that treats both axes alike is worked out by scaling 1. SizeFactor::One
            // falls through to the default there as well and yields {1, 1}.
            return Vector2::One() * RecalculateValue(1, factor);
    }
}

// The fit comes after the factor because it overwrites a side: a fitted side equals the screen's
// and is not multiplied. Rounding comes last and reaches z too, although the factor leaves z as it
// was.
Vector3 Adapted(const Vector3& vector, SizeFactor factor, RoundFloatEnum rounding, Fit fit = Fit::DontFit) {
    return RoundVector3(RecalculateByFit(RecalculateByFactor(vector, factor), fit, false), rounding);
}

Vector2 Adapted(const Vector2& vector, SizeFactor factor, RoundFloatEnum rounding, Fit fit = Fit::DontFit) {
    return Adapted(Vector3::From(vector), factor, rounding, fit).XY();
}

// A single number has no axes, so TwoFactor and the other per-axis choices only round it.
float Adapted(float value, SizeFactor factor, RoundFloatEnum rounding) {
    return RoundFloat(RecalculateValue(value, factor), rounding);
}

// Takes the base quad type, which lets masks, colour quads and gradient quads share one path.
void AdaptQuad(Target<QuadMesh> quad, SizeFactor factor, RoundFloatEnum rounding) {
    if (quad) {
        quad->SetSize(Adapted(quad->Size(), factor, rounding));
    }
}

}  // namespace

Vector2 Factors() {
    return {WidthFactor(), HeightFactor()};
}

float WidthFactor() {
    return screenFactors->width;
}

float HeightFactor() {
    return screenFactors->height;
}

float MaxFactor() {
    return std::max(WidthFactor(), HeightFactor());
}

float MinFactor() {
    return std::min(WidthFactor(), HeightFactor());
}

float Factor() {
    return HeightFactor() / WidthFactor();
}

float RoundFloat(float value, RoundFloatEnum rounding) {
    // DontRoundFloat is -1 and so leaves here, as does a value beyond the enum's range.
    if (rounding < RoundFloatEnum::RoundToInteger || rounding > RoundFloatEnum::RoundTo4DiginAfterPoint) {
        return value;
    }
    // The enum's number is the count of decimals: with one decimal, 1.26 becomes 12.6, then 13,
    // then 1.3.
    const auto power = static_cast<float>(std::pow(10, static_cast<int>(rounding)));
    return std::round(value * power) / power;
}

Vector2 RoundVector2(const Vector2& vector, RoundFloatEnum rounding) {
    return {RoundFloat(vector.x, rounding), RoundFloat(vector.y, rounding)};
}

Vector3 RoundVector3(const Vector3& vector, RoundFloatEnum rounding) {
    return Vector3::From(RoundVector2(vector.XY(), rounding), RoundFloat(vector.z, rounding));
}

Vector3 RecalculateByFactor(const Vector3& vector, SizeFactor factor) {
    return Vector3::Scale(vector, Vector3::From(AxisFactors(factor), 1));
}

// Sides that the fit does not name pass through, and z is never replaced. With half set, a fitted
// side gets half the screen, such as 625 for a width of 1250.
Vector3 RecalculateByFit(Vector3 vector, Fit fit, bool half) {
    const float share = half ? 0.5f : 1;
    if (fit == Fit::Width || fit == Fit::Full) {
        vector.x = static_cast<float>(ScreenDimensions::Width()) * share;
    }
    if (fit == Fit::Height || fit == Fit::Full) {
        vector.y = static_cast<float>(ScreenDimensions::Height()) * share;
    }
    return vector;
}

float RecalculateValue(float value, SizeFactor factor) {
    switch (factor) {
        case SizeFactor::MaxFactor:
            return value * MaxFactor();
        case SizeFactor::MinFactor:
            return value * MinFactor();
        case SizeFactor::HeightFactor:
            return value * HeightFactor();
        case SizeFactor::WidthFactor:
            return value * WidthFactor();
        default:
            // Reached by One and by the per-axis factors; AxisFactors relies on this to get 1 for
            // One.
            return value;
    }
}

Vector3 RecalculatePosition(const Vector3& vector, SizeFactor factor, RoundFloatEnum rounding) {
    return Adapted(vector, factor, rounding);
}

void RecalculatePosition(Target<Engine::Transform> transform, SizeFactor factor, RoundFloatEnum rounding) {
    if (transform) {
        transform->SetLocalPosition(Adapted(transform->LocalPosition(), factor, rounding));
    }
}

void RecalculateScale(Target<Engine::Transform> transform, SizeFactor factor, RoundFloatEnum rounding) {
    if (transform) {
        transform->SetLocalScale(Adapted(transform->LocalScale(), factor, rounding));
    }
}

void RecalculateMask(Target<vqUIMask> mask, SizeFactor factor, RoundFloatEnum rounding) {
    AdaptQuad(mask, factor, rounding);
}

void RecalculateCollider(Target<Engine::BoxCollider> collider, SizeFactor factor, Fit fit,
                         RoundFloatEnum rounding) {
    if (collider) {
        collider->SetSize(Adapted(collider->Size(), factor, rounding, fit));
        // The fit is left out here: a collider stretched to the screen still keeps an offset
        // scaled by the factor alone.
        collider->SetOffset(Adapted(collider->Offset(), factor, rounding));
    }
}

void RecalculateFOV(Target<Engine::Camera> camera, SizeFactor factor, RoundFloatEnum rounding) {
    if (camera) {
        camera->SetFieldOfView(Adapted(camera->FieldOfView(), factor, rounding));
    }
}

void RecalculateGrid(Target<vqGrid> grid, SizeFactor factor, RoundFloatEnum rounding) {
    if (grid) {
        grid->cellSize = Adapted(grid->cellSize, factor, rounding);
    }
}

void RecalculateSizeParticleSystem(Target<Engine::ParticleSystem> particles, SizeFactor factor,
                                   RoundFloatEnum rounding) {
    if (particles) {
        // Both the transform's scale and the start size are multiplied by the same factor choice.
        RecalculateScale(particles->GetTransform(), factor, rounding);
        particles->SetStartSize(Adapted(particles->StartSize(), factor, rounding));
    }
}

void RecalculateSizeColorQuad(Target<ColorQuad> quad, SizeFactor factor, RoundFloatEnum rounding) {
    AdaptQuad(quad, factor, rounding);
}

void RecalculateSizeGradientQuad(Target<GradientQuad> quad, SizeFactor factor, RoundFloatEnum rounding) {
    AdaptQuad(quad, factor, rounding);
}

void RecalculateSizeSprite(Target<vqBaseSprite> sprite, SizeFactor factor, Fit fit, RoundFloatEnum rounding) {
    if (sprite) {
        sprite->SetScale(Adapted(sprite->scale(), factor, rounding, fit));
    }
}

void RecalculateSizeSlicedSprite(Target<vqSlicedSprite> sprite, SizeFactor factor, RoundFloatEnum rounding) {
    if (sprite) {
        sprite->SetDimensions(Adapted(sprite->dimensions(), factor, rounding));
    }
}

void RecalculateSizeSpriteFromTexture(Target<vqSpriteFromTexture> source, SizeFactor factor,
                                      RoundFloatEnum rounding) {
    if (source) {
        // Create runs before the sprite is looked up, so the scaling is applied to the sprite as
        // Create leaves it. An object without a sprite is skipped by RecalculateSizeSprite.
        source->Create(source->texture);
        RecalculateSizeSprite(source->GetComponent<vqBaseSprite>(), factor, Fit::DontFit, rounding);
    }
}

void RecalculateSizeText(Target<vqTextMesh> text, SizeFactor factor, RoundFloatEnum rounding) {
    if (text) {
        text->SetScale(Adapted(text->scale(), factor, rounding));
    }
}

}  // namespace SizeHelper

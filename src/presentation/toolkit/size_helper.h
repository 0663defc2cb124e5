#pragma once

#include "engine/math/vector.h"
#include "engine/scene/ref.h"
#include "services/scriptable_singleton.h"

namespace Engine {
class BoxCollider;
class Camera;
class ParticleSystem;
class Transform;
}  // namespace Engine

class ColorQuad;
class GradientQuad;
class vqBaseSprite;
class vqGrid;
class vqSlicedSprite;
class vqSpriteFromTexture;
class vqTextMesh;
class vqUIMask;

/// Which of the screen's factors scale x and y.
enum class SizeFactor {
    One = 0,
    MaxFactor = 1,
    MinFactor = 2,
    /// The width factor for x and the height factor for y; the mirrored form swaps them.
    TwoFactor = 3,
    HeightFactor = 4,
    WidthFactor = 5,
    MirrorTwoFactor = 6,
    OnlyWidhtFactor = 7,
    OnlyHeightFactor = 8,
};

/// Which sides are replaced by the screen's.
enum class Fit { DontFit = 0, Height = 1, Width = 2, Full = 3 };

enum class RoundFloatEnum {
    DontRoundFloat = -1,
    RoundToInteger = 0,
    RoundTo1DiginAfterPoint = 1,
    RoundTo2DiginAfterPoint = 2,
    RoundTo3DiginAfterPoint = 3,
    RoundTo4DiginAfterPoint = 4,
};

/// The screen in the toolkit's units.
namespace ScreenDimensions {

constexpr Engine::Vector2 ANDROID_REFERENCE_SCREEN{2272, 1280};
constexpr float ANDROID_DOWNSCALE_RATIO = 1.9f;
constexpr float ANDROID_DOWNSCALE_MULTIPLIER = 1.1f;

/// Both are even.
int Width();
int Height();
/// Units to a pixel on a retina platform; any other has half as many.
float AndroidScreenMultiplier();
bool IsAndroidDeviceTall();

}  // namespace ScreenDimensions

/// The screen size that layouts are drawn for.
class SizeHelperSettings : public ScriptableSingleton<SizeHelperSettings> {
public:
    static void Describe(Base::TypeBuilder<SizeHelperSettings>& type);

    int baseHeight = 1136;
    int baseWidth = 640;
    bool isLayoutUpdaterUseScreenDimensions = false;
};

/// Adapts sizes and positions to the real screen. No factor touches z.
namespace SizeHelper {

/// The screen's size over the base size, worked out once for the run.
Engine::Vector2 Factors();
float WidthFactor();
float HeightFactor();
float MaxFactor();
float MinFactor();
/// The height factor over the width factor.
float Factor();

/// Halves go away from zero.
float RoundFloat(float value, RoundFloatEnum rounding);
Engine::Vector2 RoundVector2(const Engine::Vector2& vector, RoundFloatEnum rounding);
Engine::Vector3 RoundVector3(const Engine::Vector3& vector, RoundFloatEnum rounding);

Engine::Vector3 RecalculateByFactor(const Engine::Vector3& vector, SizeFactor factor);
Engine::Vector3 RecalculateByFit(Engine::Vector3 vector, Fit fit, bool half);
/// A factor that differs between the axes leaves the value alone.
float RecalculateValue(float value, SizeFactor factor);
Engine::Vector3 RecalculatePosition(const Engine::Vector3& vector, SizeFactor factor,
                                    RoundFloatEnum rounding);

// These change their target, and skip an empty one.

template <class T>
using Target = const Engine::Ref<T>&;

void RecalculatePosition(Target<Engine::Transform> transform, SizeFactor factor, RoundFloatEnum rounding);
void RecalculateScale(Target<Engine::Transform> transform, SizeFactor factor, RoundFloatEnum rounding);
void RecalculateMask(Target<vqUIMask> mask, SizeFactor factor, RoundFloatEnum rounding);
void RecalculateCollider(Target<Engine::BoxCollider> collider, SizeFactor factor, Fit fit,
                         RoundFloatEnum rounding);
void RecalculateFOV(Target<Engine::Camera> camera, SizeFactor factor, RoundFloatEnum rounding);
void RecalculateGrid(Target<vqGrid> grid, SizeFactor factor, RoundFloatEnum rounding);
void RecalculateSizeParticleSystem(Target<Engine::ParticleSystem> particles, SizeFactor factor,
                                   RoundFloatEnum rounding);
void RecalculateSizeColorQuad(Target<ColorQuad> quad, SizeFactor factor, RoundFloatEnum rounding);
void RecalculateSizeGradientQuad(Target<GradientQuad> quad, SizeFactor factor, RoundFloatEnum rounding);
void RecalculateSizeSprite(Target<vqBaseSprite> sprite, SizeFactor factor, Fit fit, RoundFloatEnum rounding);
void RecalculateSizeSlicedSprite(Target<vqSlicedSprite> sprite, SizeFactor factor, RoundFloatEnum rounding);
void RecalculateSizeSpriteFromTexture(Target<vqSpriteFromTexture> source, SizeFactor factor,
                                      RoundFloatEnum rounding);
void RecalculateSizeText(Target<vqTextMesh> text, SizeFactor factor, RoundFloatEnum rounding);

}  // namespace SizeHelper

#pragma once

#include <concepts>

#include "presentation/tween/tween.h"

// Tweens that change a colour. Each reads its start colour when it starts, leaves the channels that it was
// not given to others, and clamps nothing.

namespace QuorinTween {

enum class ColorChannels { None = 0, R = 1, G = 2, B = 4, A = 8, RGB = 7, RGBA = 15 };

constexpr ColorChannels operator|(ColorChannels a, ColorChannels b) {
    return static_cast<ColorChannels>(static_cast<int>(a) | static_cast<int>(b));
}

/// A float channel runs from 0 to 1, and an int channel from 0 to 255: `ToA(1.0f, ...)` is opaque, while
/// `ToA(1, ...)` is all but invisible. The two cannot be mixed in one call.
template <class T>
concept ChannelValue = std::same_as<T, float> || std::same_as<T, int>;

template <ChannelValue T>
Engine::Color ColorOfChannels(T r, T g, T b, T a) {
    const auto unit = [](T value) {
        return static_cast<float>(value) / (std::same_as<T, int> ? 255.0f : 1.0f);
    };
    return {unit(r), unit(g), unit(b), unit(a)};
}

/// Adds to the channels whose change is not 0.
class ColorBy : public TweenInterval {
public:
    ColorBy(const Engine::Color& change, float duration);
    template <ChannelValue T>
    ColorBy(T r, T g, T b, T a, float duration) : ColorBy(ColorOfChannels(r, g, b, a), duration) {}

    void Start(ITarget& target) override;
    void Update(float progress) override;

protected:
    Engine::Color _startValue;
    Engine::Color _delta;
    ColorChannels _channels;
};

class ColorTo : public ColorBy {
public:
    ColorTo(const Engine::Color& color, float duration, ColorChannels channels = ColorChannels::RGBA);
    template <std::same_as<Engine::Color32> Bytes>
    ColorTo(const Bytes& color, float duration, ColorChannels channels = ColorChannels::RGBA)
        : ColorTo(ColorOfChannels<int>(color.r, color.g, color.b, color.a), duration, channels) {}
    template <ChannelValue T>
    ColorTo(T r, T g, T b, T a, float duration, ColorChannels channels = ColorChannels::RGBA)
        : ColorTo(ColorOfChannels(r, g, b, a), duration, channels) {}

    void Start(ITarget& target) override;

private:
    Engine::Color _endValue;
};

/// Fades the alpha alone; `opacity` always runs from 0 to 1.
class OpacityTo : public ColorTo {
public:
    OpacityTo(float opacity, float duration)
        : ColorTo(0.0f, 0.0f, 0.0f, opacity, duration, ColorChannels::A) {}
};

namespace ChangeColor {

template <ChannelValue T>
IntervalTween By(T r, T g, T b, T a, float duration) {
    return ColorBy(r, g, b, a, duration);
}

template <ChannelValue T>
IntervalTween ByR(T r, float duration) {
    return By<T>(r, 0, 0, 0, duration);
}

template <ChannelValue T>
IntervalTween ByG(T g, float duration) {
    return By<T>(0, g, 0, 0, duration);
}

template <ChannelValue T>
IntervalTween ByB(T b, float duration) {
    return By<T>(0, 0, b, 0, duration);
}

template <ChannelValue T>
IntervalTween ByA(T a, float duration) {
    return By<T>(0, 0, 0, a, duration);
}

template <ChannelValue T>
IntervalTween ByRGB(T r, T g, T b, float duration) {
    return By<T>(r, g, b, 0, duration);
}

template <ChannelValue T>
IntervalTween To(T r, T g, T b, T a, float duration, ColorChannels channels = ColorChannels::RGBA) {
    return ColorTo(r, g, b, a, duration, channels);
}

template <ChannelValue T>
IntervalTween ToR(T r, float duration) {
    return To<T>(r, 0, 0, 0, duration, ColorChannels::R);
}

template <ChannelValue T>
IntervalTween ToG(T g, float duration) {
    return To<T>(0, g, 0, 0, duration, ColorChannels::G);
}

template <ChannelValue T>
IntervalTween ToB(T b, float duration) {
    return To<T>(0, 0, b, 0, duration, ColorChannels::B);
}

template <ChannelValue T>
IntervalTween ToA(T a, float duration) {
    return To<T>(0, 0, 0, a, duration, ColorChannels::A);
}

template <ChannelValue T>
IntervalTween ToRGB(T r, T g, T b, float duration) {
    return To<T>(r, g, b, 0, duration, ColorChannels::RGB);
}

}  // namespace ChangeColor

}  // namespace QuorinTween

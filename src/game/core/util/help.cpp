/*
 * Turns money into text, parses and interpolates numbers, and plays short tween effects on scene
 * objects. The parsers and interpolations keep no state and lean on the string extensions and the
 * engine's maths. The two bounces share one routine and differ only in their tag and first step.
 */
#include "game/core/util/help.h"

#include "presentation/text/text_label.h"
#include "presentation/tween/tweens.h"
#include "services/extensions/text_extensions.h"

namespace Help {

using namespace QuorinTween;
namespace Math = Engine::Math;

namespace {

constexpr int MILLION = 1'000'000;
constexpr int INNER_BOUNCE = 96;
constexpr int OUTER_BOUNCE = 69;
constexpr float BOUNCE_PERIOD = 0.7853982f;
constexpr float FLIGHT_SECONDS = 1.5f;

// Works from the right, so that a dot put in never shifts the places still to come: 1234567 gets
// one at 4, then at 1. `firstDigit` keeps a dot from following the minus sign, so -123 stays
// whole.
std::string Grouped(int amount) {
    std::string text = std::to_string(amount);
    const int firstDigit = amount < 0 ? 1 : 0;
    for (int place = static_cast<int>(text.size()) - 3; place > firstDigit; place -= 3) {
        text.insert(place, 1, '.');
    }
    return text;
}

void Bounce(Engine::Transform& transform, int tag, const FiniteTween& departure) {
    // Both tags are stopped because both bounces drive the same scale. The sequence ends at scale
    // 1, whatever the scale was before.
    StopTween(transform, OUTER_BOUNCE);
    StopTween(transform, INNER_BOUNCE);
    RunTween(transform,
             Tagged(tag, Sequence{departure, EaseElasticOut(ScaleTo(1.0f, 1.0f, 0.4f), BOUNCE_PERIOD)}));
}

}  // namespace

const RandomNumbers& Random() {
    static constexpr RandomNumbers numbers;
    return numbers;
}

std::string FormatMoney(int money) {
    // The division drops the rest, so 12,999,999 gives "12KK". Negative amounts are written in
    // full, however large.
    return money < 10 * MILLION ? Grouped(money) : Grouped(money / MILLION) + "KK";
}

Base::Version ToVersion(std::string_view text) {
    return Base::Version::Parse(text);
}

float ParseFloat(std::string_view text, float defaultValue) {
    return StringExtension::ParseFloat(text, defaultValue);
}

int ParseInt(std::string_view text, int defaultValue) {
    return StringExtension::ParseInt(text, defaultValue);
}

float LerpOut(float a, float b, float t) {
    return Math::Lerp(a, b, std::sin(Math::Clamp01(t) * Math::PI / 2));
}

float LerpIn(float a, float b, float t) {
    return Math::Lerp(a, b, 1 - std::cos(Math::Clamp01(t) * Math::PI / 2));
}

float LerpInOut(float a, float b, float t) {
    t = Math::Clamp01(t);
    return Math::Lerp(a, b, t * t * (3 - 2 * t));
}

float LerpInOutSmooth(float a, float b, float t) {
    t = Math::Clamp01(t);
    // Slope and curvature are both zero at the ends, where `LerpInOut` flattens only the slope. A
    // `t` of 0.25 gives a share of about 0.10 here and 0.16 there.
    return Math::Lerp(a, b, t * t * t * (t * (6 * t - 15) + 10));
}

void BounceInner(Engine::Transform& transform) {
    Bounce(transform, INNER_BOUNCE, ScaleTo(0.8f, 0.8f, 0.1f));
}

void BounceOuter(Engine::Transform& transform) {
    Bounce(transform, OUTER_BOUNCE, EaseElasticIn(ScaleTo(1.2f, 1.2f, 0.3f), -BOUNCE_PERIOD));
}

void FlyAway(const std::string& text, const std::shared_ptr<Engine::Font>& font, int size,
             const Engine::Color& color, const Engine::Vector3& position, float shift) {
    const auto object = Engine::SceneObject::Create("FlyAwayText");
    object->GetTransform().SetPosition(position);
    TextLabel& label = *object->AddComponent<TextLabel>();
    label.SetFont(font);
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetText(text);
    // Fade and rise run side by side for the same time. The object is destroyed as the next step,
    // once both are over.
    RunTween(label, Sequence{Union{ColorTo(color.WithAlpha(0), FLIGHT_SECONDS),
                                   EaseExponentialOut(PositionBy(0.0f, shift, FLIGHT_SECONDS))},
                             DestroyObject(object)});
}

}  // namespace Help

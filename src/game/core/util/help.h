#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/type.h"
#include "base/version.h"
#include "engine/math/color.h"
#include "engine/math/random.h"
#include "engine/math/vector.h"
#include "presentation/controls/button.h"

namespace Engine {
class Font;
class Transform;
}  // namespace Engine

/// Small things that the whole game shares.
namespace Help {

/// Draws from the engine's generator, so that one seed repeats a whole run.
struct RandomNumbers {
    /// The upper end is left out; equal ends give that number.
    int Next(int max) const { return Next(0, max); }
    int Next(int min, int max) const { return Engine::Random::Range(min, max); }
    /// From 0 to 1.
    double NextDouble() const { return Engine::Random::Value(); }
};

const RandomNumbers& Random();

constexpr Engine::Vector2 TouchAreaMinSize = Button::TOUCH_AREA_MIN_SIZE;

/// "1.234.567", and from ten million on "12KK".
std::string FormatMoney(int money);
/// Throws `Base::FormatError`.
Base::Version ToVersion(std::string_view text);
float ParseFloat(std::string_view text, float defaultValue = 0);
int ParseInt(std::string_view text, int defaultValue = 0);

/// Of a registered enumeration.
template <class Enum>
std::vector<Enum> GetEnumValues() {
    std::vector<Enum> values;
    for (const Base::EnumMember& member : Base::TypeOf<Enum>().EnumMembers()) {
        values.push_back(static_cast<Enum>(member.value));
    }
    return values;
}

/// Eased interpolations; `t` is clamped.
float LerpOut(float a, float b, float t);
float LerpIn(float a, float b, float t);
float LerpInOut(float a, float b, float t);
float LerpInOutSmooth(float a, float b, float t);

/// Either bounce stops the other.
void BounceInner(Engine::Transform& transform);
void BounceOuter(Engine::Transform& transform);

/// Shows a text that rises by `shift`, fades and removes itself.
void FlyAway(const std::string& text, const std::shared_ptr<Engine::Font>& font, int size,
             const Engine::Color& color, const Engine::Vector3& position, float shift);

}  // namespace Help

/*
 * Reads and writes integer vectors as text, and compares and clamps float vectors component by
 * component, the 3-D versions building on the 2-D ones.
 */
#include "services/extensions/vector_extension.h"

#include "base/text.h"
#include "services/extensions/text_extensions.h"

Vector2i Vector2i::FromText(std::string_view text) {
    const std::vector<std::string> words = Base::Split(text, ' ', Base::EmptyPieces::Drop);
    if (words.size() != 2) {
        return zero;
    }
    return {StringExtension::ParseInt(words[0]), StringExtension::ParseInt(words[1])};
}

std::string Vector2i::ToString() const {
    // FromText drops the empty piece between the two blanks, so it reads this text back.
    return Base::Format("{0}  {1}", x, y);
}

namespace VectorExtension {

bool CompareTo(const Vector2& a, const Vector2& b, float epsilon) {
    // The test is strict: with an epsilon of 0 even equal vectors differ.
    return std::abs(a.x - b.x) < epsilon && std::abs(a.y - b.y) < epsilon;
}

bool CompareTo(const Vector3& a, const Vector3& b, float epsilon) {
    return CompareTo(a.XY(), b.XY(), epsilon) && std::abs(a.z - b.z) < epsilon;
}

Vector2 Clamp(const Vector2& v, float a, float b) {
    return {Engine::Math::Clamp(v.x, a, b), Engine::Math::Clamp(v.y, a, b)};
}

Vector3 Clamp(const Vector3& v, float a, float b) {
    return Vector3::From(Clamp(v.XY(), a, b), Engine::Math::Clamp(v.z, a, b));
}

}  // namespace VectorExtension

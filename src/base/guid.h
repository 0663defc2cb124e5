#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Base {

/// A 128-bit identifier; all zero by default.
struct Guid {
    /// In the order of the text form.
    std::array<std::uint8_t, 16> bytes{};

    /// A random one, from the system's entropy.
    static Guid New();
    /// 32 hexadecimal digits, with or without the four hyphens, optionally in braces.
    static std::optional<Guid> TryParse(std::string_view text);
    /// Throws `FormatError`.
    static Guid Parse(std::string_view text);

    bool IsEmpty() const { return *this == Guid(); }
    /// Lower case with hyphens; the format "N" leaves them out.
    std::string ToString(std::string_view format = {}) const;

    auto operator<=>(const Guid&) const = default;
};

}  // namespace Base

#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Base {

using Bytes = std::vector<std::uint8_t>;

/// Somebody else's bytes, or the bytes of their text.
class ByteView : public std::span<const std::uint8_t> {
public:
    using span::span;
    ByteView(std::span<const std::uint8_t> bytes) : span(bytes) {}
    ByteView(std::string_view text) : span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()) {}
    ByteView(const std::string& text) : ByteView(std::string_view(text)) {}
    ByteView(const char* text) : ByteView(std::string_view(text)) {}

    std::string_view AsText() const { return {reinterpret_cast<const char*>(data()), size()}; }
};

inline Bytes ToBytes(ByteView bytes) {
    return Bytes(bytes.begin(), bytes.end());
}

/// The bytes as they are, taken as UTF-8.
inline std::string TextOf(ByteView bytes) {
    return std::string(bytes.AsText());
}

}  // namespace Base

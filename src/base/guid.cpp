/*
 * Makes, reads and writes the text of 16-byte identifiers. New fills the bytes from the system's
 * random source. TryParse undoes what ToString does and then calls it to check the result, so the
 * two must agree on the form; Parse adds the exception.
 */
#include "base/guid.h"

#include <openssl/rand.h>

#include <charconv>

#include "base/digests.h"
#include "base/errors.h"
#include "base/text.h"

namespace Base {

Guid Guid::New() {
    Guid guid;
    if (RAND_bytes(guid.bytes.data(), static_cast<int>(guid.bytes.size())) != 1) {
        throw Error("The system has no random numbers to give.");
    }
    // The version and variant bits of a random identifier (RFC 4122).
    guid.bytes[6] = (guid.bytes[6] & 0x0F) | 0x40;
    guid.bytes[8] = (guid.bytes[8] & 0x3F) | 0x80;
    return guid;
}

std::optional<Guid> Guid::TryParse(std::string_view text) {
    std::string bare = ToLower(Trim(text));
    if (bare.starts_with('{') && bare.ends_with('}')) {
        bare = bare.substr(1, bare.size() - 2);
    }
    Guid guid;
    const std::string digits = Replace(bare, "-", "");
    if (digits.size() != 2 * guid.bytes.size()) {
        return std::nullopt;
    }
    for (std::size_t index = 0; index < guid.bytes.size(); ++index) {
        const char* pair = digits.data() + 2 * index;
        // The result is not looked at: for "zz" the byte stays 0, and for "1g" it becomes 1. Both
        // then print as "00" and "01", which the comparison below refuses.
        std::from_chars(pair, pair + 2, guid.bytes[index], 16);
    }
    // A stray character or a misplaced hyphen does not come back out.
    return bare == guid.ToString() || bare == guid.ToString("N") ? std::optional(guid) : std::nullopt;
}

Guid Guid::Parse(std::string_view text) {
    if (const auto guid = TryParse(text)) {
        return *guid;
    }
    throw FormatError(Format("\"{0}\" is not a GUID.", text));
}

std::string Guid::ToString(std::string_view format) const {
    std::string text = ToHex(bytes);
    if (format != "N") {
        // Positions count in the finished text, so they must be inserted in rising order.
        for (const std::size_t position : {8, 13, 18, 23}) {
            text.insert(position, "-");
        }
    }
    return text;
}

}  // namespace Base

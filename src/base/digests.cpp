/*
 * Hashes bytes through OpenSSL, and converts bytes to hex or Base64 text and back from Base64. The
 * plain hashes share one helper, while the keyed one calls HMAC itself; a failure of either
 * becomes a `NotSupportedError`. Base64 text is checked before OpenSSL decodes it.
 */
#include "base/digests.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include "base/errors.h"
#include "base/text.h"

namespace Base {

namespace {

constexpr std::string_view BASE64_ALPHABET =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

Bytes Digest(const EVP_MD* algorithm, ByteView data) {
    Bytes digest(EVP_MD_get_size(algorithm));
    if (EVP_Digest(data.data(), data.size(), digest.data(), nullptr, algorithm, nullptr) != 1) {
        throw NotSupportedError(Format("This system cannot compute {0}.", EVP_MD_get0_name(algorithm)));
    }
    return digest;
}

}  // namespace

Bytes Md5(ByteView data) {
    return Digest(EVP_md5(), data);
}

Bytes Sha1(ByteView data) {
    return Digest(EVP_sha1(), data);
}

Bytes HmacSha256(ByteView key, ByteView data) {
    Bytes digest(EVP_MD_get_size(EVP_sha256()));
    // A null key would mean "the previous one".
    const std::string ownKey = TextOf(key);
    if (!HMAC(EVP_sha256(), ownKey.c_str(), static_cast<int>(ownKey.size()), data.data(), data.size(),
              digest.data(), nullptr)) {
        throw NotSupportedError("This system cannot compute HMAC-SHA256.");
    }
    return digest;
}

std::string ToHex(ByteView bytes) {
    constexpr std::string_view DIGITS = "0123456789abcdef";
    std::string text;
    for (const std::uint8_t byte : bytes) {
        text += {DIGITS[byte >> 4], DIGITS[byte & 0x0F]};
    }
    return text;
}

std::string ToBase64(ByteView bytes) {
    // The encoder ends its text with a zero byte, hence the extra one; its return value leaves
    // that byte out. Four bytes of input take 9 here and shrink to 8.
    Bytes text((bytes.size() + 2) / 3 * 4 + 1);
    text.resize(EVP_EncodeBlock(text.data(), bytes.data(), static_cast<int>(bytes.size())));
    return TextOf(text);
}

Bytes FromBase64(std::string_view text) {
    const std::string padded = Join(SplitAny(text, ASCII_WHITE_SPACE), "");
    const std::string digits = TrimEnd(padded, "=");
    const std::size_t padding = padded.size() - digits.size();
    // An "=" before the end stays in `digits` and fails the alphabet search.
    if (padded.size() % 4 != 0 || padding > 2 ||
        digits.find_first_not_of(BASE64_ALPHABET) != std::string::npos) {
        throw FormatError("The text is not valid Base64.");
    }
    Bytes bytes(padded.size() / 4 * 3);
    EVP_DecodeBlock(bytes.data(), ByteView(padded).data(), static_cast<int>(padded.size()));
    // The decoder reads "=" as zero bits and still writes three bytes per group: "TQ==" gives 3,
    // less 2 for the padding, so 1 remains.
    bytes.resize(bytes.size() - padding);
    return bytes;
}

}  // namespace Base

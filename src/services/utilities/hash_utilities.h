#pragma once

#include <string>
#include <string_view>

#include "base/digests.h"

/// Digests of text or bytes, with the salt appended, as lower-case hexadecimal text.
namespace Modules::General::Utilities::HashUtilities {

using HashAlgorithm = Base::Bytes (*)(Base::ByteView);

inline std::string Hash(Base::ByteView data, std::string_view salt, HashAlgorithm hashAlgorithm) {
    return Base::ToHex(hashAlgorithm(Base::TextOf(data).append(salt)));
}

inline std::string Md5Hash(Base::ByteView data, std::string_view salt = {}) {
    return Hash(data, salt, Base::Md5);
}

inline std::string Sha1Hash(Base::ByteView data, std::string_view salt = {}) {
    return Hash(data, salt, Base::Sha1);
}

/// This one is Base64 text.
inline std::string SHA256HMAC(std::string_view textData, std::string_view key) {
    return Base::ToBase64(Base::HmacSha256(key, textData));
}

}  // namespace Modules::General::Utilities::HashUtilities

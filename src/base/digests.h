#pragma once

#include <string>
#include <string_view>

#include "base/bytes.h"

namespace Base {

Bytes Md5(ByteView data);
Bytes Sha1(ByteView data);
Bytes HmacSha256(ByteView key, ByteView data);

/// Two lower-case digits for each byte.
std::string ToHex(ByteView bytes);

/// The standard alphabet, padded with "=", on one line.
std::string ToBase64(ByteView bytes);
/// Skips white space; any other flaw is a `FormatError`.
Bytes FromBase64(std::string_view text);

}  // namespace Base

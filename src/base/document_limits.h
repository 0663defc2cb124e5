#pragma once

#include "base/errors.h"
#include "base/text.h"
#include "base/value.h"

namespace Base::Detail {

/// `depth` counts the open arrays and objects, the root included.
inline void CheckDocumentDepth(std::size_t depth) {
    if (depth > MAX_DOCUMENT_DEPTH) {
        throw FormatError(Format("The document nests deeper than {0} levels.", MAX_DOCUMENT_DEPTH));
    }
}

inline void CheckDocumentSize(std::size_t bytes) {
    if (bytes > MAX_DOCUMENT_BYTES) {
        throw FormatError(Format("The document is larger than {0} bytes.", MAX_DOCUMENT_BYTES));
    }
}

/// With malformed bytes replaced, since one of them would make the whole document unreadable.
inline std::string ValidText(const std::string& text) {
    return IsValidUtf8(text) ? text : EncodeUtf8(DecodeUtf8(text));
}

}  // namespace Base::Detail

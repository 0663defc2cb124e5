#pragma once

#include "base/streams.h"

namespace Quorin::Helpers {

/// Runs `use` and closes the stream, reader or writer, also when `use` throws. A failure to close is thrown
/// too, unless another came first: a full disk often shows only then.
template <class Closable, class Use>
void UseAndClose(Closable& stream, Use&& use) {
    try {
        use();
    } catch (...) {
        try {
            stream.Close();
        } catch (...) {
        }
        throw;
    }
    stream.Close();
}

inline Base::Bytes ReadAndClose(Base::Stream& stream) {
    Base::Bytes bytes;
    UseAndClose(stream, [&] { bytes = stream.ReadToEnd(); });
    return bytes;
}

}  // namespace Quorin::Helpers

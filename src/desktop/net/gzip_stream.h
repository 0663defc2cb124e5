#pragma once

#include <memory>

#include "base/bytes.h"
#include "base/callback.h"

namespace Desktop {

/// Undoes a gzip body while it arrives, member after member, and tells whether it ended where its last member
/// does. A body cut short decodes without complaint up to the cut, so only `IsWhole` can tell.
class GzipStream {
public:
    /// Takes each run of plain bytes; false stops the decoding.
    using Sink = Base::Callback<bool(Base::ByteView)>;

    explicit GzipStream(Sink sink);
    ~GzipStream();
    GzipStream(const GzipStream&) = delete;
    GzipStream& operator=(const GzipStream&) = delete;

    /// False when the sink stopped. Bytes that are not gzip, also after a whole member, are a
    /// `Base::IoError`.
    bool Write(Base::ByteView compressed);
    /// Some bytes came, and the last member ended with its check.
    bool IsWhole() const { return _isWhole; }

private:
    struct State;

    std::unique_ptr<State> _state;
    Sink _sink;
    bool _isWhole = false;
};

}  // namespace Desktop

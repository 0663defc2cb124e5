#include "desktop/net/gzip_stream.h"

#include <zlib.h>

#include <array>

#include "base/errors.h"

namespace Desktop {

namespace {

/// The widest window, with a gzip header and check expected around it.
constexpr int GZIP_WINDOW_BITS = MAX_WBITS + 16;
constexpr std::size_t PLAIN_RUN = 16 << 10;

}  // namespace

struct GzipStream::State {
    z_stream stream{};
};

GzipStream::GzipStream(Sink sink) : _state(std::make_unique<State>()), _sink(std::move(sink)) {
    if (inflateInit2(&_state->stream, GZIP_WINDOW_BITS) != Z_OK) {
        throw Base::IoError("The gzip decoder could not be set up.");
    }
}

GzipStream::~GzipStream() {
    inflateEnd(&_state->stream);
}

bool GzipStream::Write(Base::ByteView compressed) {
    z_stream& stream = _state->stream;
    stream.next_in = const_cast<Bytef*>(compressed.data());
    stream.avail_in = static_cast<uInt>(compressed.size());
    std::array<Bytef, PLAIN_RUN> plain;
    // Runs again while input is left or the last run filled the buffer, as zlib may hold more output back.
    for (bool more = stream.avail_in > 0; more;) {
        if (_isWhole) {
            // Whatever follows a whole member must be another one.
            inflateReset(&stream);
            _isWhole = false;
        }
        stream.next_out = plain.data();
        stream.avail_out = static_cast<uInt>(plain.size());
        const int result = inflate(&stream, Z_NO_FLUSH);
        if (result == Z_STREAM_END) {
            _isWhole = true;
        } else if (result != Z_OK && result != Z_BUF_ERROR) {
            throw Base::IoError(std::string("The gzip body is damaged: ") +
                                (stream.msg ? stream.msg : "no detail"));
        }
        const std::size_t produced = plain.size() - stream.avail_out;
        if (produced > 0 && !_sink(Base::ByteView(plain.data(), produced))) {
            return false;
        }
        more = stream.avail_in > 0 || (!_isWhole && stream.avail_out == 0);
    }
    return true;
}

}  // namespace Desktop

/*
 * Compresses a run of zero bytes once as a single gzip member, then joins copies of it, which gzip
 * readers take as one longer stream.
 */
#include "support/compressed.h"

#include <zlib.h>

#include <vector>

namespace Testing {

std::string GzipOfZeros(std::size_t size, int members) {
    // Adding 16 to the window bits makes zlib write a gzip header and trailer.
    constexpr int GZIP_WINDOW_BITS = MAX_WBITS + 16;
    constexpr int MOST_MEMORY = 9;
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, GZIP_WINDOW_BITS, MOST_MEMORY, Z_DEFAULT_STRATEGY);
    std::vector<Bytef> zeros(size);
    // The bound leaves room for the whole member in one Z_FINISH call.
    std::string member(deflateBound(&stream, size), '\0');
    stream.next_in = zeros.data();
    stream.avail_in = static_cast<uInt>(size);
    stream.next_out = reinterpret_cast<Bytef*>(member.data());
    stream.avail_out = static_cast<uInt>(member.size());
    deflate(&stream, Z_FINISH);
    member.resize(stream.total_out);
    deflateEnd(&stream);
    std::string joined;
    for (int count = 0; count < members; ++count) {
        joined += member;
    }
    return joined;
}

}  // namespace Testing

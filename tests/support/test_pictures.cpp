/*
 * Builds JPEG and PNG files in memory, changes the size that such a file claims, and measures how
 * far a piece of work raises the memory use of a forked child. Pixels come from fixed formulas or
 * from a generator with its default seed, so the same options give the same picture on each run. A
 * list of scans, such as the hundred built here, steers the JPEG encoder through its options.
 * `ClaimingSize` takes the files of either encoder.
 */
#include "support/test_pictures.h"

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

// After the size types, which it needs.
#include <jpeglib.h>
#include <png.h>

namespace Testing {

namespace {

constexpr int CELL_SIDE = 24;
constexpr std::uint8_t FLAT = 150;
// Past the marker (2 bytes), the segment's length (2) and the sample precision (1).
constexpr std::size_t SOF_SIZE_OFFSET = 5;
// Past the signature (8 bytes) and the first chunk's length (4) and type (4).
constexpr std::size_t PNG_WIDTH_OFFSET = 16;
// Where the first chunk's type begins, which is also where its checksum starts to count.
constexpr std::size_t PNG_HEADER_CHUNK = 12;
// The chunk's type (4 bytes) and its data (13), the span that the checksum covers.
constexpr std::size_t PNG_HEADER_LENGTH = 17;
// Fewer than the 256 entries that 8 bits could name, so the samples must be kept below the
// palette's size.
constexpr int PALETTE_SIZE = 200;

void PutBigEndian(Base::Bytes& file, std::size_t at, std::uint32_t value, int length) {
    for (int i = 0; i < length; ++i) {
        // The highest byte goes first: 0x0102 in 2 bytes is shifted by 8 for 01, then by 0 for 02.
        // `at` throws if the file is too short.
        file.at(at + i) = static_cast<std::uint8_t>(value >> (8 * (length - 1 - i)));
    }
}

/// The offset of the height in a JPEG's frame header.
std::size_t JpegSizeAt(const Base::Bytes& file) {
    // Skips the two bytes of the start-of-image marker, which has no length field.
    std::size_t at = 2;
    while (at + 4 < file.size() && file[at] == 0xFF) {
        const std::uint8_t marker = file[at + 1];
        // Any frame header: not the tables of codes (0xC4) or of arithmetic conditioning (0xCC).
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            return at + SOF_SIZE_OFFSET;
        }
        // A segment's length counts its own two bytes but not the marker's: a length of 16 moves
        // on by 18.
        at += 2 + (std::size_t{file[at + 2]} << 8 | file[at + 3]);
    }
    throw std::invalid_argument("a JPEG file without a frame header");
}

std::uint64_t KilobytesOf(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(field)) {
            // `stoull` skips the blanks before the number and stops at the unit after it.
            return std::stoull(line.substr(line.find(':') + 1));
        }
    }
    throw std::runtime_error(std::string("no ") + field + " in /proc/self/status");
}

}  // namespace

std::uint32_t Crc32(Base::ByteView bytes) {
    // The bitwise CRC-32 that PNG uses, lowest bit first. It starts from all ones and is inverted
    // at the end, so no bytes at all give 0.
    std::uint32_t crc = 0xFFFFFFFF;
    for (const std::uint8_t byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) {
            crc = crc & 1 ? 0xEDB88320 ^ (crc >> 1) : crc >> 1;
        }
    }
    return ~crc;
}

std::vector<JpegScan> ColourHundredScans() {
    // The first scan carries the DC values of all components without their lowest 4 bits; the four
    // after it add one bit each, as (4, 3), (3, 2), (2, 1) and (1, 0).
    std::vector<JpegScan> scans{{{}, 0, 0, 0, 4}};
    for (int low = 3; low >= 0; --low) {
        scans.push_back({{}, 0, 0, low + 1, low});
    }
    using Steps = std::vector<std::pair<int, int>>;
    // Each pair is `high` and `low`: a first pass has `high` 0 and leaves out `low` bits, and each
    // later one must take up the `low` before it as its `high`.
    const Steps threeSteps{{0, 2}, {2, 1}, {1, 0}}, twoSteps{{0, 1}, {1, 0}};
    // A progressive scan of AC coefficients may hold only one component, so each colour gets its
    // own three.
    for (const int colour : {1, 2}) {
        for (const auto& [high, low] : threeSteps) {
            scans.push_back({{colour}, 1, 63, high, low});
        }
    }
    // Brings the count to a hundred: 5 DC scans, 6 for the colours, 16 × 3 = 48 and 20 × 2 = 40
    // here, and 1 for the rest.
    for (int coefficient = 1; coefficient <= 36; ++coefficient) {
        for (const auto& [high, low] : coefficient <= 16 ? threeSteps : twoSteps) {
            scans.push_back({{0}, coefficient, coefficient, high, low});
        }
    }
    scans.push_back({{0}, 37, 63});
    return scans;
}

Base::Bytes WriteJpeg(const JpegOptions& options) {
    jpeg_compress_struct info{};
    jpeg_error_mgr error{};
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long length = 0;
    jpeg_mem_dest(&info, &buffer, &length);
    info.image_width = static_cast<JDIMENSION>(options.width);
    info.image_height = static_cast<JDIMENSION>(options.height);
    info.input_components = options.components;
    info.in_color_space = options.components == 1   ? JCS_GRAYSCALE
                          : options.components == 4 ? JCS_CMYK
                                                    : JCS_RGB;
    // Needs the input colour space set above, and overwrites the other settings, so those come
    // after it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, options.quality, TRUE);
    // A flat picture then costs two bits a block. Arithmetic coding adapts by itself.
    info.optimize_coding = options.isSmallest && !options.isArithmetic ? TRUE : FALSE;
    if (options.isProgressive) {
        jpeg_simple_progression(&info);
    }
    info.arith_code = options.isArithmetic ? TRUE : FALSE;
    info.restart_in_rows = options.restartRows;
    // The encoder keeps a pointer into this list, so it must outlive the compression, and its
    // address is taken only once it has stopped growing.
    std::vector<jpeg_scan_info> scans;
    for (const JpegScan& scan : options.scans) {
        jpeg_scan_info& written = scans.emplace_back(jpeg_scan_info{});
        const bool isAll = scan.components.empty();
        written.comps_in_scan = isAll ? options.components : static_cast<int>(scan.components.size());
        for (int i = 0; i < written.comps_in_scan; ++i) {
            written.component_index[i] = isAll ? i : scan.components[static_cast<std::size_t>(i)];
        }
        written.Ss = scan.first;
        written.Se = scan.last;
        written.Ah = scan.high;
        written.Al = scan.low;
    }
    if (!scans.empty()) {
        // Replaces the script that `jpeg_simple_progression` may have set.
        info.scan_info = scans.data();
        info.num_scans = static_cast<int>(scans.size());
    }
    jpeg_start_compress(&info, TRUE);

    std::minstd_rand random;
    const auto components = static_cast<std::size_t>(options.components);
    // The extra cell covers a partial one at the right edge: a width of 50 needs 3.
    std::vector<JSAMPLE> cells(static_cast<std::size_t>(options.width / CELL_SIDE + 1) * components, FLAT);
    std::vector<JSAMPLE> row(static_cast<std::size_t>(options.width) * components, FLAT);
    for (int y = 0; y < options.height; ++y) {
        if (!options.isFlat) {
            if (y % CELL_SIDE == 0) {
                // The generator gives 31-bit values, so the shift leaves 0 to 255; the shift by 27
                // below leaves a noise of 0 to 15.
                std::ranges::generate(cells, [&] { return static_cast<JSAMPLE>(random() >> 23); });
            }
            for (std::size_t i = 0; i < row.size(); ++i) {
                // With 3 components, sample 151 is channel 1 of pixel 50, which lies in cell 2, so
                // it takes entry 2 × 3 + 1 = 7.
                const std::size_t cell = i / components / CELL_SIDE * components + i % components;
                row[i] = static_cast<JSAMPLE>(std::min(cells[cell] + static_cast<int>(random() >> 27), 255));
            }
        }
        JSAMPROW line = row.data();
        jpeg_write_scanlines(&info, &line, 1);
    }
    jpeg_finish_compress(&info);
    // The buffer's final address and length are known only after the finish. The library leaves
    // the buffer to its caller, hence the `free` below.
    Base::Bytes file(buffer, buffer + length);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return file;
}

Base::Bytes WritePng(const PngOptions& options) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    Base::Bytes file;
    // Errors inside libpng jump back to here, where they become an exception.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("a test PNG cannot be written");
    }
    png_set_write_fn(
        png, &file,
        [](png_structp self, png_bytep data, png_size_t size) {
            auto& bytes = *static_cast<Base::Bytes*>(png_get_io_ptr(self));
            bytes.insert(bytes.end(), data, data + size);
        },
        nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(options.width), static_cast<png_uint_32>(options.height),
                 options.bitDepth, options.colorType,
                 options.isInterlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    const int levels = 1 << options.bitDepth;
    const bool isPalette = options.colorType == PNG_COLOR_TYPE_PALETTE;
    std::vector<png_color> palette;
    std::vector<png_byte> alphas;
    if (isPalette) {
        for (int i = 0; i < std::min(levels, PALETTE_SIZE); ++i) {
            palette.push_back({static_cast<png_byte>(i * 7), static_cast<png_byte>(255 - i),
                               static_cast<png_byte>(i * 31)});
            // The product is taken before the remainder: entry 7 gives 280 % 256 = 24, so an alpha
            // of 231.
            alphas.push_back(static_cast<png_byte>(255 - i * 40 % 256));
        }
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    }
    if (options.hasTransparency) {
        png_color_16 key{};
        // The pixel loop below uses the same two fractions, so that its key pixels match this
        // colour exactly.
        key.gray = key.red = static_cast<png_uint_16>(levels / 3);
        key.green = key.blue = static_cast<png_uint_16>(levels / 5);
        // A palette takes one alpha for each entry, the other colour types a single transparent
        // colour.
        png_set_tRNS(png, info, isPalette ? alphas.data() : nullptr,
                     isPalette ? static_cast<int>(alphas.size()) : 0, isPalette ? nullptr : &key);
    }
    png_write_info(png, info);
    // The rows below hold the low byte of a 16-bit sample first, while PNG stores the high byte
    // first.
    if (options.bitDepth == 16) {
        png_set_swap(png);
    }
    const int channels = png_get_channels(png, info);
    const int range = isPalette ? static_cast<int>(palette.size()) : levels;
    std::vector<std::uint16_t> samples(static_cast<std::size_t>(options.width) * channels);
    std::vector<png_byte> row(samples.size() * 2);
    // Gives 7 passes for an interlaced picture, else 1. libpng wants whole rows in each pass and
    // picks the pixels itself, so the samples must depend on position alone.
    const int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < options.height; ++y) {
            for (std::size_t i = 0; i < samples.size(); ++i) {
                // Some pixels take the colour that is transparent where the file says so.
                const int x = static_cast<int>(i) / channels;
                const bool isKey =
                    !isPalette && !(options.colorType & PNG_COLOR_MASK_ALPHA) && (x + y) % 5 == 0;
                // At 4 bits, x = 2 and y = 1 give (74 + 91) % 16 = 5 in the first channel. For a
                // palette the range is its size, so no index lies past its end.
                const int value =
                    isKey ? (i % channels == 0 || options.colorType == PNG_COLOR_TYPE_GRAY ? levels / 3
                                                                                           : levels / 5)
                          : (x * 37 + y * 91 + static_cast<int>(i % channels) * 53) % range;
                samples[i] = static_cast<std::uint16_t>(value);
            }
            // Packed samples for depths under 8, big-endian words for 16.
            std::ranges::fill(row, 0);
            for (std::size_t i = 0; i < samples.size(); ++i) {
                if (options.bitDepth == 16) {
                    row[2 * i] = static_cast<png_byte>(samples[i]);
                    row[2 * i + 1] = static_cast<png_byte>(samples[i] >> 8);
                } else {
                    // The first sample takes the highest bits: at 2 bits, sample 5 starts at bit
                    // 10, so it is shifted by 8 - 2 - 2 = 4 within byte 1. The row is cleared
                    // beforehand because samples are merged in by OR.
                    const std::size_t bit = i * options.bitDepth;
                    row[bit / 8] |= static_cast<png_byte>(samples[i] << (8 - options.bitDepth - bit % 8));
                }
            }
            png_write_row(png, row.data());
        }
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return file;
}

// Changes only the header, not the picture data, so the file then claims a size that its data need
// not match.
Base::Bytes ClaimingSize(Base::Bytes file, int width, int height) {
    if (file.size() > PNG_HEADER_CHUNK + PNG_HEADER_LENGTH && file[1] == 'P' && file[2] == 'N' &&
        file[3] == 'G') {
        PutBigEndian(file, PNG_WIDTH_OFFSET, static_cast<std::uint32_t>(width), 4);
        PutBigEndian(file, PNG_WIDTH_OFFSET + 4, static_cast<std::uint32_t>(height), 4);
        // The checksum follows its span directly, and is computed after both sizes are in place,
        // as it covers them.
        PutBigEndian(file, PNG_HEADER_CHUNK + PNG_HEADER_LENGTH,
                     Crc32(Base::ByteView(file).subspan(PNG_HEADER_CHUNK, PNG_HEADER_LENGTH)), 4);
        return file;
    }
    const std::size_t at = JpegSizeAt(file);
    // A JPEG frame header holds the height before the width, in 16 bits each, so only values up to
    // 65535 are kept whole.
    PutBigEndian(file, at, static_cast<std::uint32_t>(height), 2);
    PutBigEndian(file, at + 2, static_cast<std::uint32_t>(width), 2);
    return file;
}

ChildRun InChild(const std::function<bool()>& work) {
    int channel[2];
    if (pipe(channel) != 0) {
        throw std::runtime_error("no pipe to a child process");
    }
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        // What this process holds but has freed is given back, so that the work cannot hide in it.
        malloc_trim(0);
        // Resets the peak of resident memory to the present use; otherwise an earlier peak of the
        // parent could hide the growth.
        std::ofstream("/proc/self/clear_refs") << "5";
        const std::uint64_t before = KilobytesOf("VmHWM");
        ChildRun run{};
        try {
            run.isDone = work();
        } catch (...) {
            // An exception must not leave this block, or the child would go on running the
            // parent's code.
            run.isDone = false;
        }
        run.peakGrowth = static_cast<std::int64_t>(KilobytesOf("VmHWM") - before) * 1024;
        const bool isSent = write(channel[1], &run, sizeof run) == sizeof run;
        // Skips the exit handlers and the flushing of buffers that were copied from the parent.
        _exit(isSent ? 0 : 1);
    }
    // With the parent's own writing end closed, `read` reports the end if the child dies silently,
    // instead of waiting forever.
    close(channel[1]);
    ChildRun run{};
    const bool isRead = child > 0 && read(channel[0], &run, sizeof run) == sizeof run;
    close(channel[0]);
    int status = 0;
    if (child > 0) {
        // Comes after the read, and collects the child even when nothing was read, so that no
        // zombie is left.
        waitpid(child, &status, 0);
    }
    if (!isRead || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error("the child process did not report back");
    }
    return run;
}

}  // namespace Testing

#include "desktop/graphics/jpeg_decoder.h"

#include "desktop/graphics/picture_rows.h"

// The library's header needs the size types declared before it.
#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <jpeglib.h>
// After the library's header: the codes of its messages.
#include <jerror.h>

namespace Desktop {

namespace {

constexpr int BYTES_PER_PIXEL = 4;
constexpr unsigned FULL = 255;
/// The most scans that the common tools write: their scripts of scans hold no more. Each scan costs a pass
/// over the picture's coefficients, so a file of more is refused.
constexpr int MOST_SCANS = 100;

/// The library reports a fatal error by calling `error_exit`, which must not return: it jumps back to the
/// step that was under way. Those steps hold nothing that needs destroying.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf step;
};

/// The file, from memory. Where it ends, the library is given an end marker, as if the file had one.
struct Source {
    jpeg_source_mgr base;
    bool hasRunDry = false;
};

struct Decoding {
    jpeg_decompress_struct info;
    ErrorManager error;
    Source source;
    /// Until the first scan begins.
    bool isReadingHeaders = true;
    bool isArithmetic = false;
    bool isCmyk = false;
    /// What decoding may take, and the work that the scans read so far and the picture's pass over them
    /// take, in samples.
    PictureBudget budget{UINT64_MAX, UINT64_MAX};
    std::uint64_t work = 0;
    /// The work that all the scans that the file's headers announce would take.
    std::uint64_t plannedWork = 0;
    /// Why the file is refused, once it is.
    std::string why;
};

Decoding& DecodingOf(j_common_ptr info) {
    return *static_cast<Decoding*>(info->client_data);
}

Decoding& DecodingOf(j_decompress_ptr info) {
    return *static_cast<Decoding*>(info->client_data);
}

constexpr const char* CUT_SHORT = "the file ends before its picture does";
constexpr const char* FOREIGN_MARKER = "its picture data hold a marker that no encoder writes";

/// The first reason given holds; the library's own, in its words, only where there is none of ours.
[[noreturn]] void JumpBack(j_common_ptr info) {
    Decoding& decoding = DecodingOf(info);
    // Arithmetic-coded data end at any marker, and the library takes one of a kind that it does not know only
    // after them.
    if (decoding.why.empty() && decoding.isArithmetic && !decoding.isReadingHeaders &&
        info->err->msg_code == JERR_UNKNOWN_MARKER) {
        decoding.why = FOREIGN_MARKER;
    }
    if (decoding.why.empty()) {
        char message[JMSG_LENGTH_MAX] = {};
        info->err->format_message(info, message);
        decoding.why = std::string("its JPEG data cannot be read (") + message + ")";
    }
    std::longjmp(decoding.error.step, 1);
}

/// Refuses the file for a reason of our own.
[[noreturn]] void Refuse(j_common_ptr info, const char* why) {
    DecodingOf(info).why = why;
    JumpBack(info);
}

void FromTheStart(j_decompress_ptr) {}

boolean PastTheEnd(j_decompress_ptr info) {
    static constexpr JOCTET END[] = {0xFF, JPEG_EOI};
    Source& source = DecodingOf(info).source;
    source.hasRunDry = true;
    WARNMS(info, JWRN_JPEG_EOF);
    source.base.next_input_byte = END;
    source.base.bytes_in_buffer = sizeof END;
    return TRUE;
}

void Skip(j_decompress_ptr info, long bytes) {
    jpeg_source_mgr& source = *info->src;
    while (bytes > static_cast<long>(source.bytes_in_buffer)) {
        bytes -= static_cast<long>(source.bytes_in_buffer);
        PastTheEnd(info);
    }
    if (bytes > 0) {
        source.next_input_byte += bytes;
        source.bytes_in_buffer -= static_cast<std::size_t>(bytes);
    }
}

/// Whether every component has been in a scan, and in a progressive file every coefficient has had all its
/// bits, so that no scan is missing. Only once the picture's decoding has begun.
bool HasAllScans(const jpeg_decompress_struct& info) {
    for (int component = 0; component < info.num_components; ++component) {
        // The library keeps a component's table from its first scan on.
        if (!info.comp_info[component].quant_table) {
            return false;
        }
    }
    if (!info.progressive_mode) {
        return true;
    }
    if (!info.coef_bits) {
        return false;
    }
    for (int component = 0; component < info.num_components; ++component) {
        for (int coefficient = 0; coefficient < DCTSIZE2; ++coefficient) {
            if (info.coef_bits[component][coefficient] != 0) {
                return false;
            }
        }
    }
    return true;
}

/// Whether every component has been in a scan, and in a progressive file has had some bits of its first
/// coefficient, the one that gives each block its colour.
bool HasEveryColour(const jpeg_decompress_struct& info) {
    for (int component = 0; component < info.num_components; ++component) {
        if (!info.comp_info[component].quant_table ||
            (info.progressive_mode && (!info.coef_bits || info.coef_bits[component][0] < 0))) {
            return false;
        }
    }
    return true;
}

/// Whether the scan whose header has just been read adds to what the scans before it gave: a component not
/// yet seen or, in a progressive file, a coefficient or a bit of one not yet known. The library takes a scan
/// again without a word, and each costs a pass over the picture. The first always adds, and the library
/// sets up what the later ones are weighed by only after it.
bool AddsToThePicture(const jpeg_decompress_struct& info) {
    if (info.input_scan_number == 0) {
        return true;
    }
    for (int i = 0; i < info.comps_in_scan; ++i) {
        const jpeg_component_info& component = *info.cur_comp_info[i];
        if (!info.progressive_mode || !info.coef_bits) {
            if (!component.quant_table) {
                return true;
            }
            continue;
        }
        const int* const known = info.coef_bits[component.component_index];
        for (int coefficient = info.Ss; coefficient <= info.Se && coefficient < DCTSIZE2; ++coefficient) {
            // No bit yet is -1.
            if (known[coefficient] < 0 || info.Al < known[coefficient]) {
                return true;
            }
        }
    }
    return false;
}

/// Whether no encoder writes a marker of that kind: those that the format keeps back, and the one for private
/// use.
bool IsReserved(int marker) {
    return marker < 0xC0 || marker == 0xC8 || (marker >= 0xF0 && marker <= 0xFD);
}

bool IsRestart(int marker) {
    return marker >= JPEG_RST0 && marker <= JPEG_RST0 + 7;
}

/// Arithmetic-coded data may end at any marker: the library reads on with zeros, and so does an encoder's
/// own data, which leave out the zeros that they end with, however many. So the data are damaged only where
/// they hold what no encoder writes: a marker of a reserved kind, or a restart marker other than the one
/// expected next, and where they meet a marker of another kind at a restart, fewer intervals than the
/// picture needs. The library meets the marker at the next restart, and a restart marker where none is
/// expected once the scan's data are done. Gives the damage, for the player, or nothing.
const char* ArithmeticDamageOf(const Decoding& decoding, int code, int marker) {
    const jpeg_decompress_struct& info = decoding.info;
    const bool isRestart = IsRestart(marker);
    if (code == JWRN_MUST_RESYNC) {
        return IsReserved(marker) ? FOREIGN_MARKER
               : isRestart        ? "its restart markers are out of order"
               : decoding.source.hasRunDry
                   ? CUT_SHORT
                   : "its picture data have fewer restart intervals than its picture needs";
    }
    if (code != JTRC_PARMLESS_MARKER || decoding.isReadingHeaders) {
        return nullptr;
    }
    return !isRestart ? FOREIGN_MARKER
           : info.restart_interval == 0
               ? "its picture data hold a restart marker, though it has no restart interval"
               : "its picture data hold a restart marker after its last restart interval";
}

/// Where the picture data stop early or are corrupt, the library warns and goes on with grey: such a file is
/// damaged, and its decoding ends at once. The end of the file is no damage while the last scan is under way,
/// in the last row of blocks of Huffman-coded data: the library reads ahead, and a file that lacks only its
/// end marker meets its end there. A row that stops short then warns of its own. Arithmetic-coded data that
/// end early read on with zeros, as their encoder's own may. In the headers, the end always is damage. Gives
/// the damage, for the player, or nothing.
const char* DamageOf(const Decoding& decoding, int code) {
    const jpeg_decompress_struct& info = decoding.info;
    if (decoding.isArithmetic && code == JWRN_MUST_RESYNC) {
        return ArithmeticDamageOf(decoding, code, info.err->msg_parm.i[0]);
    }
    switch (code) {
        case JWRN_HIT_MARKER:
            // The marker may be the end that the file is given where it runs dry.
            return decoding.source.hasRunDry ? CUT_SHORT
                                             : "its picture data stop before its picture is whole";
        case JWRN_HUFF_BAD_CODE:
        case JWRN_ARITH_BAD_CODE:
        case JWRN_MUST_RESYNC:
            return "its picture data are corrupt";
        case JWRN_BOGUS_PROGRESSION:
            return "its scans come in an order that makes no picture";
        case JWRN_JPEG_EOF:
            return decoding.isReadingHeaders ||
                           (!decoding.isArithmetic && info.input_iMCU_row + 1 < info.total_iMCU_rows) ||
                           !HasAllScans(info)
                       ? CUT_SHORT
                       : nullptr;
        default:
            return nullptr;
    }
}

/// The blocks of a component, worked out from the frame: the library does so itself only once the first
/// scan's header has been read.
std::uint64_t BlocksOf(const jpeg_decompress_struct& info, const jpeg_component_info& component) {
    int mostAcross = 1, mostDown = 1;
    for (int i = 0; i < info.num_components; ++i) {
        mostAcross = std::max(mostAcross, info.comp_info[i].h_samp_factor);
        mostDown = std::max(mostDown, info.comp_info[i].v_samp_factor);
    }
    const auto blocks = [](std::uint64_t side, int factor, int most) {
        const std::uint64_t samples = (side * static_cast<unsigned>(factor) + most - 1) / most;
        return (samples + DCTSIZE - 1) / DCTSIZE;
    };
    return blocks(info.image_width, component.h_samp_factor, mostAcross) *
           blocks(info.image_height, component.v_samp_factor, mostDown);
}

/// The samples of every component, which the picture's pass over the coefficients reads all.
std::uint64_t SamplesOf(const jpeg_decompress_struct& info) {
    std::uint64_t samples = 0;
    for (int i = 0; i < info.num_components; ++i) {
        samples += BlocksOf(info, info.comp_info[i]) * DCTSIZE2;
    }
    return samples;
}

/// What a scan costs of each block that it passes, in samples: the coefficients of its band, and beside them
/// 48 for finding the block, its place in the data and its end, whatever its band. Most of a scan of one
/// coefficient is that: it takes a quarter to a third of the time of a scan of all 63 of the same blocks, and
/// a flat picture's scans, whose blocks end at once, about as long as a photo's.
constexpr std::uint64_t WORK_PER_BLOCK = 48;

/// A scan that is not progressive reads every coefficient of its blocks, whatever band its header names.
std::uint64_t ScanWorkOf(std::uint64_t blocks, bool isProgressive, int first, int last) {
    first = isProgressive ? std::clamp(first, 0, DCTSIZE2 - 1) : 0;
    const int band = (isProgressive ? std::clamp(last, first, DCTSIZE2 - 1) : DCTSIZE2 - 1) - first + 1;
    return blocks * (WORK_PER_BLOCK + static_cast<std::uint64_t>(band));
}

/// Counts the work of the scan whose header has just been read: whether the file may take it is asked once
/// the headers are read, and then at each scan. Gives why the file is refused, or nothing.
bool WeighTheScan(Decoding& decoding) {
    const jpeg_decompress_struct& info = decoding.info;
    if (info.input_scan_number >= MOST_SCANS) {
        decoding.why = "it has more than 100 scans, more than any common tool writes";
        return false;
    }
    if (!AddsToThePicture(info)) {
        decoding.why = "one of its scans adds nothing to those before it";
        return false;
    }
    if (decoding.work == 0) {
        decoding.work = SamplesOf(info);
    }
    for (int i = 0; i < info.comps_in_scan; ++i) {
        decoding.work +=
            ScanWorkOf(BlocksOf(info, *info.cur_comp_info[i]), info.progressive_mode, info.Ss, info.Se);
    }
    return decoding.isReadingHeaders || decoding.work <= decoding.budget.mostWork ||
           decoding.budget.AllowsWork(info.image_width, info.image_height, decoding.work, &decoding.why);
}

/// Other warnings (bytes between segments, an unknown colour transform or JFIF version) leave the picture
/// whole, and stay quiet. Of the library's notes, only the start of each scan matters.
void NoteMessage(j_common_ptr info, int level) {
    Decoding& decoding = DecodingOf(info);
    const int code = info->err->msg_code;
    if (level < 0) {
        if (const char* const damage = DamageOf(decoding, code)) {
            Refuse(info, damage);
        }
    } else if (code == JTRC_SOS_PARAMS && !WeighTheScan(decoding)) {
        JumpBack(info);
    } else if (decoding.isArithmetic && code == JTRC_PARMLESS_MARKER) {
        if (const char* const damage = ArithmeticDamageOf(decoding, code, info->err->msg_parm.i[0])) {
            Refuse(info, damage);
        }
    }
}

void Quietly(j_common_ptr) {}

void Prepare(Decoding& decoding, std::span<const std::uint8_t> file) {
    decoding.info.client_data = &decoding;
    decoding.info.err = jpeg_std_error(&decoding.error.base);
    decoding.error.base.error_exit = JumpBack;
    decoding.error.base.emit_message = NoteMessage;
    decoding.error.base.output_message = Quietly;
    Source& source = decoding.source;
    source.base.next_input_byte = file.data();
    source.base.bytes_in_buffer = file.size();
    source.base.init_source = FromTheStart;
    source.base.fill_input_buffer = PastTheEnd;
    source.base.skip_input_data = Skip;
    source.base.resync_to_restart = jpeg_resync_to_restart;
    source.base.term_source = FromTheStart;
}

/// The coefficients of the whole picture, which the library keeps when the file is progressive or sends its
/// colours in scans of their own.
std::uint64_t CoefficientBytes(const jpeg_decompress_struct& info) {
    if (!info.progressive_mode && info.comps_in_scan == info.num_components) {
        return 0;
    }
    const auto roundUp = [](std::uint64_t value, std::uint64_t step) {
        return (value + step - 1) / step * step;
    };
    std::uint64_t bytes = 0;
    for (int i = 0; i < info.num_components; ++i) {
        const jpeg_component_info& component = info.comp_info[i];
        bytes += roundUp(component.width_in_blocks, component.h_samp_factor) *
                 roundUp(component.height_in_blocks, component.v_samp_factor) * sizeof(JBLOCK);
    }
    return bytes;
}

/// The bytes of a row as the library gives it, and of the picture that is shown.
std::uint64_t RowBytes(const jpeg_decompress_struct& info) {
    return std::uint64_t{info.output_width} * BYTES_PER_PIXEL;
}

std::uint64_t PictureBytes(const jpeg_decompress_struct& info) {
    return RowBytes(info) * info.output_height;
}

bool ReadHeader(Decoding& decoding, const PictureBudget& budget, int leastSide) {
    jpeg_decompress_struct& info = decoding.info;
    if (setjmp(decoding.error.step)) {
        return false;
    }
    jpeg_create_decompress(&info);
    info.src = &decoding.source.base;
    jpeg_read_header(&info, TRUE);
    decoding.isReadingHeaders = false;
    decoding.isArithmetic = info.arith_code;
    decoding.isCmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = decoding.isCmyk ? JCS_CMYK : JCS_EXT_RGBA;
    info.scale_num = 1;
    info.scale_denom = ReductionFor(info.image_width, info.image_height, leastSide);
    jpeg_calc_output_dimensions(&info);
    const std::uint64_t pictureBytes = PictureBytes(info);
    if (!budget.Allows(info.image_width, info.image_height, pictureBytes,
                       CoefficientBytes(info) + RowBytes(info), &decoding.why) ||
        !budget.AllowsWork(info.image_width, info.image_height, std::max(decoding.work, decoding.plannedWork),
                           &decoding.why)) {
        return false;
    }
    // The library's own count holds it to the rest of the budget, should the reckoning above fall short.
    info.mem->max_memory_to_use = static_cast<long>(budget.MostBytesFor(info.image_width, info.image_height) -
                                                    pictureBytes - RowBytes(info));
    if (info.output_components != BYTES_PER_PIXEL) {
        decoding.why = "its colours are of a kind that cannot be shown";
        return false;
    }
    return true;
}

/// Inks to light: each of cyan, magenta and yellow takes its share of what black leaves. The inks are
/// kept inverted, 255 for none, with or without an Adobe marker: that is how the tools that write such files
/// all read them.
void CmykToRgb(std::span<Engine::Color32> row) {
    for (Engine::Color32& pixel : row) {
        const unsigned black = pixel.a;
        const auto light = [black](std::uint8_t ink) {
            return static_cast<std::uint8_t>((ink * black + FULL / 2) / FULL);
        };
        pixel = {light(pixel.r), light(pixel.g), light(pixel.b), FULL};
    }
}

/// Hands the rows to `rows`, the top one first, through `row`, which holds one.
bool ReadRows(Decoding& decoding, std::span<Engine::Color32> row, PictureRows& rows) {
    jpeg_decompress_struct& info = decoding.info;
    if (setjmp(decoding.error.step)) {
        return false;
    }
    jpeg_start_decompress(&info);
    while (info.output_scanline < info.output_height) {
        JSAMPROW samples = reinterpret_cast<JSAMPROW>(row.data());
        jpeg_read_scanlines(&info, &samples, 1);
        if (decoding.isCmyk) {
            CmykToRgb(row);
        }
        rows.Add(row);
    }
    // An end marker, or another, that comes before any scan of a colour: the library goes on with grey. A
    // progressive file may leave out the last bits of its coefficients, as a script of scans says.
    if (!HasEveryColour(info)) {
        decoding.why = "its picture data stop before its picture is whole";
        return false;
    }
    // On to the end marker, so that what follows the last scan's data is weighed too, and a marker that
    // ended arithmetic-coded data is looked at.
    if (decoding.isArithmetic) {
        jpeg_finish_decompress(&info);
    }
    return true;
}

/// How a file's segments lie, as their lengths say.
struct Layout {
    /// The bytes of the scans' coded data, restart markers and all, up to the marker that ends each or the
    /// end of the file.
    std::uint64_t dataBytes = 0;
    /// The samples that its scans and the pass that makes its pixels read, as far as its frame and scan
    /// headers say, so that a file of too many can be refused before any is decoded.
    std::uint64_t work = 0;
};

/// A frame header's size and components, as far as the bytes go.
struct Frame {
    std::uint64_t width = 0, height = 0;
    /// Each component's number, and its samples across and down in each unit of the largest.
    std::vector<std::array<int, 3>> components;
    int mostAcross = 1, mostDown = 1;
    bool isProgressive = false;

    std::uint64_t SamplesOf(int number) const {
        for (const auto& [id, across, down] : components) {
            if (id == number) {
                const auto blocks = [](std::uint64_t side, int factor, int most) {
                    return ((side * static_cast<unsigned>(factor) + most - 1) / most + DCTSIZE - 1) / DCTSIZE;
                };
                return blocks(width, across, mostAcross) * blocks(height, down, mostDown) * DCTSIZE2;
            }
        }
        return 0;
    }
};

Layout LayoutOf(std::span<const std::uint8_t> file) {
    Layout layout;
    Frame frame;
    const auto isMarker = [&file](std::size_t at) {
        return at + 1 < file.size() && file[at] == 0xFF && file[at + 1] != 0 && file[at + 1] != 0xFF;
    };
    const auto isRestart = [&file](std::size_t at) { return file[at + 1] >= 0xD0 && file[at + 1] <= 0xD7; };
    const auto byteAt = [&file](std::size_t at) { return at < file.size() ? int{file[at]} : 0; };
    std::size_t at = 2;
    while (at + 3 < file.size()) {
        if (!isMarker(at)) {
            ++at;
            continue;
        }
        const std::uint8_t kind = file[at + 1];
        if (kind == JPEG_EOI) {
            break;
        }
        if (kind == 0x01 || isRestart(at)) {
            at += 2;
            continue;
        }
        const bool isFrame = kind >= 0xC0 && kind <= 0xCF && kind != 0xC4 && kind != 0xC8 && kind != 0xCC;
        if (isFrame && frame.components.empty()) {
            frame.height = static_cast<std::uint64_t>(byteAt(at + 5) << 8 | byteAt(at + 6));
            frame.width = static_cast<std::uint64_t>(byteAt(at + 7) << 8 | byteAt(at + 8));
            // The progressive frames, Huffman-coded or arithmetic, of each kind.
            frame.isProgressive = (kind & 3) == 2;
            for (int i = 0; i < byteAt(at + 9) && at + 12 + 3 * i < file.size(); ++i) {
                const int factors = byteAt(at + 11 + 3 * i);
                const int across = std::max(factors >> 4, 1), down = std::max(factors & 15, 1);
                frame.components.push_back({byteAt(at + 10 + 3 * i), across, down});
                frame.mostAcross = std::max(frame.mostAcross, across);
                frame.mostDown = std::max(frame.mostDown, down);
            }
            for (const auto& component : frame.components) {
                layout.work += frame.SamplesOf(component[0]);
            }
        }
        if (kind == 0xDA) {
            const int components = byteAt(at + 4);
            const int first = byteAt(at + 5 + 2 * components), last = byteAt(at + 6 + 2 * components);
            for (int i = 0; i < components; ++i) {
                layout.work += ScanWorkOf(frame.SamplesOf(byteAt(at + 5 + 2 * i)) / DCTSIZE2,
                                          frame.isProgressive, first, last);
            }
        }
        at += 2 + (std::size_t{file[at + 2]} << 8 | file[at + 3]);
        if (kind != 0xDA) {
            continue;
        }
        const std::size_t start = std::min(at, file.size());
        while (at < file.size()) {
            const void* const next = std::memchr(file.data() + at, 0xFF, file.size() - at);
            at = next ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(next) - file.data())
                      : file.size();
            if (isMarker(at)) {
                if (!isRestart(at)) {
                    break;
                }
                ++at;
            }
            ++at;
        }
        layout.dataBytes += std::min(at, file.size()) - start;
    }
    return layout;
}

}  // namespace

std::optional<Engine::Picture> DecodeJpeg(std::span<const std::uint8_t> file, const PictureBudget& budget,
                                          int leastSide, int orientation, std::string* why) {
    const Layout layout = LayoutOf(file);
    Decoding decoding{};
    Prepare(decoding, file);
    decoding.budget = budget;
    decoding.plannedWork = layout.work;
    std::optional<Engine::Picture> picture;
    if (ReadHeader(decoding, budget, leastSide)) {
        PictureRows rows(static_cast<int>(decoding.info.output_width),
                         static_cast<int>(decoding.info.output_height), 1, orientation);
        std::vector<Engine::Color32> row(decoding.info.output_width);
        if (ReadRows(decoding, row, rows)) {
            picture = rows.Take();
        }
    }
    // Also after a failure: it frees what the library had taken.
    jpeg_destroy_decompress(&decoding.info);
    if (!picture && why) {
        *why = decoding.why.empty() ? "its JPEG data cannot be read" : decoding.why;
    }
    return picture;
}

std::uint64_t JpegPictureDataBytes(std::span<const std::uint8_t> file) {
    return LayoutOf(file).dataBytes;
}

}  // namespace Desktop

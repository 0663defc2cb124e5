#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "base/files.h"

/// Picture files written for the tests with the same libraries that read them, and a way to weigh a decode.
namespace Testing {

/// One scan of a JPEG file: the components that it holds (none for all of them), the coefficients from
/// `first` to `last`, and the bits of them that it sends, above `low` and below `high` (0 for all).
struct JpegScan {
    std::vector<int> components;
    int first = 0;
    int last = 63;
    int high = 0;
    int low = 0;
};

struct JpegOptions {
    int width = 16;
    int height = 16;
    /// 1 for grey, 3 for colour, 4 for CMYK.
    int components = 3;
    bool isProgressive = false;
    int quality = 90;
    /// Cells of random colour with grain, as large as a phone's photo, or else one flat colour.
    bool isFlat = false;
    /// Huffman tables made for the picture, as small as the format allows, or else the standard ones that a
    /// camera writes.
    bool isSmallest = true;
    /// Arithmetic coding in place of Huffman tables.
    bool isArithmetic = false;
    /// A restart marker after each so many rows of blocks, or none for 0.
    int restartRows = 0;
    /// The scans, in order, in place of the library's own: sequential when the first sends all the bits of
    /// all the coefficients.
    std::vector<JpegScan> scans;
};

Base::Bytes WriteJpeg(const JpegOptions& options);

/// A hundred scans of a colour picture with its colours sampled at half the resolution, as a script of scans
/// may send them: the first coefficient of all three colours together, bit by bit; the others of each
/// colour's difference in three steps; and those of its brightness one by one, most of them in steps too.
std::vector<JpegScan> ColourHundredScans();

struct PngOptions {
    int width = 13;
    int height = 7;
    /// As the PNG format numbers them: 0 grey, 2 colour, 3 palette, 4 grey and alpha, 6 colour and alpha.
    int colorType = 2;
    int bitDepth = 8;
    bool isInterlaced = false;
    /// Grey and colour files without alpha give every fifth pixel along the diagonals a colour of a third of
    /// the range in red or grey and a fifth in green and blue. This makes it transparent; palette files get
    /// some entries part transparent.
    bool hasTransparency = false;
};

/// A pattern in which neighbouring pixels and channels differ.
Base::Bytes WritePng(const PngOptions& options);

/// The checksum of a PNG chunk.
std::uint32_t Crc32(Base::ByteView bytes);

/// The same JPEG or PNG file, with a header that claims another size. The picture data stays as it was.
Base::Bytes ClaimingSize(Base::Bytes file, int width, int height);

struct ChildRun {
    /// What the work returned.
    bool isDone;
    /// How far the resident memory's high-water mark rose while it ran, in bytes.
    std::int64_t peakGrowth;
};

/// Runs `work` in a child process, which starts from this one's memory with its high-water mark lowered to
/// what it holds. Throws when the child does not report back.
ChildRun InChild(const std::function<bool()>& work);

}  // namespace Testing

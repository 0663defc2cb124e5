#pragma once

#include <cstdint>

#include "base/files.h"

/// Picture files written for the tests with the same libraries that read them.
namespace Testing {

struct JpegOptions {
    int width = 16;
    int height = 16;
    /// 1 for grey, 3 for colour, 4 for CMYK.
    int components = 3;
    bool isProgressive = false;
    int quality = 90;
    /// Cells of random colour with grain, as large as a phone's photo, or else one flat colour.
    bool isFlat = false;
};

Base::Bytes WriteJpeg(const JpegOptions& options);

}  // namespace Testing

#include "desktop/graphics/png_encoder.h"

#include <png.h>
#include <zlib.h>

#include <new>
#include <stdexcept>
#include <string>

namespace Desktop {

namespace {

struct Target {
    Base::Bytes bytes;
    std::string why;
};

/// The library reports an error by calling this, which must not return: it jumps back to the encoding,
/// which holds nothing that needs destroying between the jump and its target.
[[noreturn]] void JumpBack(png_structp png, png_const_charp message) {
    static_cast<Target*>(png_get_io_ptr(png))->why = message ? message : "";
    png_longjmp(png, 1);
}

void Quietly(png_structp, png_const_charp) {}

/// Called from within the library, which no exception may cross: a failure jumps back as its own do.
void Append(png_structp png, png_bytep data, png_size_t size) {
    bool isAppended = false;
    try {
        Base::Bytes& bytes = static_cast<Target*>(png_get_io_ptr(png))->bytes;
        bytes.insert(bytes.end(), data, data + size);
        isAppended = true;
    } catch (const std::bad_alloc&) {
    }
    if (!isAppended) {
        png_error(png, "there is no memory for it");
    }
}

void FlushNothing(png_structp) {}

/// Writes the rows from the top, which is the picture's last row. False when the library failed.
bool Write(png_structp png, png_infop info, const Engine::Picture& picture) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height),
                 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // The difference from the pixel on the left costs little and shrinks flat areas and gradients well.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_compression_level(png, Z_BEST_SPEED);
    png_write_info(png, info);
    const auto width = static_cast<std::size_t>(picture.width);
    for (std::size_t row = static_cast<std::size_t>(picture.height); row-- > 0;) {
        png_write_row(png, reinterpret_cast<png_const_bytep>(picture.pixels.data() + row * width));
    }
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

Base::Bytes EncodePng(const Engine::Picture& picture) {
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.pixels.size() != static_cast<std::size_t>(picture.width) * picture.height) {
        throw std::invalid_argument("Cannot encode a PNG of a picture without pixels.");
    }
    Target target;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, JumpBack, Quietly);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        throw std::runtime_error("Cannot encode a PNG: there is no memory for it.");
    }
    png_set_write_fn(png, &target, Append, FlushNothing);
    const bool isWritten = Write(png, info, picture);
    png_destroy_write_struct(&png, &info);
    if (!isWritten) {
        throw std::runtime_error("Cannot encode a PNG: " + target.why);
    }
    return std::move(target.bytes);
}

}  // namespace Desktop

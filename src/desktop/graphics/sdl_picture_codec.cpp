#include "desktop/graphics/sdl_picture_codec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <stdexcept>
#include <string>

#include "base/main_thread.h"
#include "base/statics.h"
#include "desktop/graphics/jpeg_decoder.h"
#include "desktop/graphics/png_decoder.h"
#include "desktop/graphics/png_encoder.h"
#include "desktop/graphics/surface.h"
#include "engine/render/camera_orientation.h"

namespace Desktop {

namespace {

using Bytes = std::vector<std::uint8_t>;
using Stream = std::unique_ptr<SDL_RWops, int (*)(SDL_RWops*)>;

/// The longest side that a JPEG file can hold; the budget below keeps any picture to what its file makes
/// plausible.
constexpr std::uint64_t MOST_SIDE = 65'500;
/// What decoding a file may cost has a floor that every picture that the common tools write fits, whatever
/// its bytes, and above the floor only the bytes of its picture data buy more: of a JPEG, its scans. What the
/// decoder passes over unread buys nothing.
///
/// The floor holds for pictures of up to 108 megapixels, the largest that phones take. Its memory is what the
/// costliest of such pictures of ordinary files needs as the photo page reads them: a progressive photo of
/// that size, its colours sampled at half the resolution as the tools and cameras write them, keeps 3 bytes
/// of coefficients a pixel, 320 MB. Its work grows with the picture, as a real picture's does: for each
/// pixel, that of a hundred scans (the most that the tools' scripts hold) as a script sends a picture of
/// colours sampled in full, most of them a pass over one coefficient of each block, and the pass that makes
/// the pixels. The decoder spends about as long on such scans whether they hold a photo or one flat colour:
/// 1 to 2 s at 48 megapixels, 2.5 to 4 s at 108. A PNG of any kind asks for less work a pixel, and one of 108
/// megapixels takes up to 3 s. A picture whose pixels cost more (a progressive one of colours sampled in
/// full) has the floor's memory and work, and what its bytes buy beside them. A larger picture has no floor,
/// only what any picture may take: a file of a few bytes that claims a huge picture is refused at once. One
/// that claims a picture of the floor's size may still hold that memory for that time, as a common picture
/// of that size and scans does.
constexpr std::uint64_t FLOOR_PIXELS = 108'000'000;
constexpr std::uint64_t FLOOR_MEMORY = 320 << 20;
constexpr std::uint64_t FLOOR_WORK_PER_PIXEL = 96;
/// Work counts the samples of each pass over the picture's data: a JPEG file's scans (of each block that a
/// scan passes, the coefficients of its band and what finding the block costs) and the pass that makes its
/// pixels, a PNG file's inflated rows and its pixels. Any picture may take 64 MB, a picture of 16
/// megapixels, and the work of a CMYK picture of that size. Decoding holds from 4 bytes a pixel (the picture)
/// to 12 (with the coefficients of a progressive CMYK file), and a photo's picture data hold a tenth of a bit
/// or more for each pixel. So each byte of picture data buys 256 bytes, and the samples of ten passes over 64
/// pixels, as much as the lightest progressive photos need: a file of 1 MB may hold 256 MB more than its
/// floor. Flat pictures of no detail beyond the floor can ask for more, and are refused.
constexpr std::uint64_t MEMORY_FOR_ANY_PICTURE = 64 << 20;
constexpr std::uint64_t MEMORY_PER_FILE_BYTE = 256;
constexpr std::uint64_t WORK_FOR_ANY_PICTURE = 256 << 20;
constexpr std::uint64_t WORK_PER_FILE_BYTE = 640;

Stream OpenForReading(std::span<const std::uint8_t> file) {
    return {SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), SDL_RWclose};
}

/// SDL keeps an error text for each thread that fails, and frees it only on the threads that it started.
struct ThreadErrorsFreed {
    ThreadErrorsFreed() = default;
    ThreadErrorsFreed(const ThreadErrorsFreed&) = delete;
    ThreadErrorsFreed& operator=(const ThreadErrorsFreed&) = delete;
    ~ThreadErrorsFreed() {
        if (!Base::MainThread::IsCurrent()) {
            SDL_TLSCleanup();
        }
    }
};

/// SDL keeps one record of each pixel format, shared by every surface of that format: the first surface to
/// need it makes it, and the last to go frees it, so surfaces made on several threads at once would make it
/// on one and free it on another. Once a codec is made, the record of the one format that its surfaces have
/// is kept until the process ends, and no thread makes or frees it again.
void KeepPixelFormat() {
    [[maybe_unused]] static const SDL_PixelFormat* const kept = SDL_AllocFormat(SDL_PIXELFORMAT_RGBA32);
}

/// What a file whose picture is held in so many bytes may cost. Only those bytes count: the rest of a file,
/// text, profiles or chunks that no reader knows, is skipped unread, and would otherwise let a small picture
/// claim what a large one needs.
PictureBudget BudgetFor(std::uint64_t pictureBytes) {
    return {MOST_SIDE,
            MEMORY_FOR_ANY_PICTURE + MEMORY_PER_FILE_BYTE * pictureBytes,
            WORK_FOR_ANY_PICTURE + WORK_PER_FILE_BYTE * pictureBytes,
            pictureBytes,
            MEMORY_PER_FILE_BYTE,
            WORK_PER_FILE_BYTE,
            FLOOR_PIXELS,
            FLOOR_MEMORY - MEMORY_FOR_ANY_PICTURE,
            FLOOR_WORK_PER_PIXEL};
}

}  // namespace

SdlPictureCodec::SdlPictureCodec() {
    KeepPixelFormat();
}

void SdlPictureCodec::Install() {
    Base::Slot<Engine::PictureCodec>::Install(std::make_shared<SdlPictureCodec>());
}

std::optional<Engine::Picture> SdlPictureCodec::Decode(std::span<const std::uint8_t> file) {
    return DecodeForSide(file, 0);
}

std::optional<Engine::Picture> SdlPictureCodec::DecodeForSide(std::span<const std::uint8_t> file,
                                                              int leastSide, std::string* why) {
    const ThreadErrorsFreed freed;
    const Stream stream = OpenForReading(file);
    const bool isJpeg = stream && IMG_isJPG(stream.get());
    if (!isJpeg && !(stream && IMG_isPNG(stream.get()))) {
        if (why) {
            // The format check looks for a JPEG's first scan.
            const bool isJpegStart = file.size() >= 2 && file[0] == 0xFF && file[1] == 0xD8;
            *why = file.empty()  ? "the file is empty"
                   : isJpegStart ? "its JPEG headers are cut short or damaged"
                                 : "it is neither PNG nor JPEG";
        }
        return std::nullopt;
    }
    const int orientation =
        isJpeg ? Engine::CameraOrientation::OfJpeg(file) : Engine::CameraOrientation::OfPng(file);
    const PictureBudget budget = BudgetFor(isJpeg ? JpegPictureDataBytes(file) : PngPictureDataBytes(file));
    return isJpeg ? DecodeJpeg(file, budget, leastSide, orientation, why)
                  : DecodePng(file, budget, leastSide, orientation, why);
}

std::optional<Engine::Picture> SdlPictureCodec::Rasterize(std::span<const std::uint8_t> svg, int width,
                                                          int height) {
    const ThreadErrorsFreed freed;
    const Stream stream = OpenForReading(svg);
    return TakePicture(stream ? IMG_LoadSizedSVG_RW(stream.get(), width, height) : nullptr);
}

Bytes SdlPictureCodec::EncodePng(const Engine::Picture& picture) {
    return Desktop::EncodePng(picture);
}

}  // namespace Desktop

#include "desktop/graphics/sdl_picture_codec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <stdexcept>
#include <string>

#include "base/main_thread.h"
#include "base/statics.h"
#include "desktop/graphics/jpeg_decoder.h"
#include "desktop/graphics/surface.h"
#include "engine/render/camera_orientation.h"

namespace Desktop {

namespace {

using Bytes = std::vector<std::uint8_t>;
using Stream = std::unique_ptr<SDL_RWops, int (*)(SDL_RWops*)>;

/// More than a phone's camera takes. Without a limit, a file of a few bytes could ask for all the memory.
constexpr std::uint64_t MOST_PIXELS = 120'000'000;
constexpr std::size_t PNG_WIDTH_OFFSET = 16;

Stream OpenForReading(std::span<const std::uint8_t> file) {
    return {SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), SDL_RWclose};
}

Stream OpenForAppending(Bytes& bytes) {
    Stream stream(SDL_AllocRW(), SDL_RWclose);
    if (!stream) {
        throw std::bad_alloc();
    }
    stream->hidden.unknown.data1 = &bytes;
    // Called from within the picture library: a failure is a short write, which it reports as an error.
    stream->write = [](SDL_RWops* self, const void* data, std::size_t size, std::size_t count) noexcept {
        try {
            auto& written = *static_cast<Bytes*>(self->hidden.unknown.data1);
            const auto* first = static_cast<const std::uint8_t*>(data);
            written.insert(written.end(), first, first + size * count);
            return count;
        } catch (const std::exception& error) {
            SDL_SetError("%s", error.what());
            return std::size_t{0};
        }
    };
    stream->close = [](SDL_RWops* self) {
        SDL_FreeRW(self);
        return 0;
    };
    return stream;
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

/// The number of pixels that a PNG file claims to hold.
std::uint64_t ClaimedPixels(std::span<const std::uint8_t> file) {
    const auto number = [&](std::size_t start, std::size_t length) {
        std::uint64_t value = 0;
        for (std::size_t i = start; i < start + length; ++i) {
            value = value << 8 | (i < file.size() ? file[i] : 0);
        }
        return value;
    };
    return number(PNG_WIDTH_OFFSET, 4) * number(PNG_WIDTH_OFFSET + 4, 4);
}

}  // namespace

void SdlPictureCodec::Install() {
    Base::Slot<Engine::PictureCodec>::Install(std::make_shared<SdlPictureCodec>());
}

std::optional<Engine::Picture> SdlPictureCodec::Decode(std::span<const std::uint8_t> file) {
    return DecodeForSide(file, 0);
}

std::optional<Engine::Picture> SdlPictureCodec::DecodeForSide(std::span<const std::uint8_t> file,
                                                              int leastSide) {
    const ThreadErrorsFreed freed;
    const Stream stream = OpenForReading(file);
    if (!stream) {
        return std::nullopt;
    }
    if (IMG_isJPG(stream.get())) {
        std::optional<Engine::Picture> picture = DecodeJpeg(file, MOST_PIXELS, leastSide);
        if (picture) {
            *picture = Engine::CameraOrientation::Apply(std::move(*picture),
                                                        Engine::CameraOrientation::OfJpeg(file));
        }
        return picture;
    }
    if (!IMG_isPNG(stream.get()) || ClaimedPixels(file) > MOST_PIXELS) {
        return std::nullopt;
    }
    std::optional<Engine::Picture> picture = TakePicture(IMG_Load_RW(stream.get(), SDL_FALSE));
    if (picture) {
        *picture =
            Engine::CameraOrientation::Apply(std::move(*picture), Engine::CameraOrientation::OfPng(file));
    }
    return picture;
}

std::optional<Engine::Picture> SdlPictureCodec::Rasterize(std::span<const std::uint8_t> svg, int width,
                                                          int height) {
    const Stream stream = OpenForReading(svg);
    return TakePicture(stream ? IMG_LoadSizedSVG_RW(stream.get(), width, height) : nullptr);
}

Bytes SdlPictureCodec::EncodePng(const Engine::Picture& picture) {
    Bytes bytes;
    const Stream stream = OpenForAppending(bytes);
    if (IMG_SavePNG_RW(ToSurface(picture).get(), stream.get(), SDL_FALSE) != 0) {
        throw std::runtime_error(std::string("Cannot encode a PNG: ") + IMG_GetError());
    }
    return bytes;
}

}  // namespace Desktop

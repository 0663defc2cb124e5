#include "desktop/graphics/sdl_picture_codec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <stdexcept>
#include <string>

#include "base/statics.h"
#include "desktop/graphics/surface.h"

namespace Desktop {

namespace {

using Bytes = std::vector<std::uint8_t>;
using Stream = std::unique_ptr<SDL_RWops, int (*)(SDL_RWops*)>;

Stream OpenForReading(std::span<const std::uint8_t> file) {
    return {SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), SDL_RWclose};
}

Stream OpenForAppending(Bytes& bytes) {
    Stream stream(SDL_AllocRW(), SDL_RWclose);
    if (!stream) {
        throw std::bad_alloc();
    }
    stream->hidden.unknown.data1 = &bytes;
    stream->write = [](SDL_RWops* self, const void* data, std::size_t size, std::size_t count) {
        auto& written = *static_cast<Bytes*>(self->hidden.unknown.data1);
        const auto* first = static_cast<const std::uint8_t*>(data);
        written.insert(written.end(), first, first + size * count);
        return count;
    };
    stream->close = [](SDL_RWops* self) {
        SDL_FreeRW(self);
        return 0;
    };
    return stream;
}

}  // namespace

void SdlPictureCodec::Install() {
    Base::Slot<Engine::PictureCodec>::Install(std::make_shared<SdlPictureCodec>());
}

std::optional<Engine::Picture> SdlPictureCodec::Decode(std::span<const std::uint8_t> file) {
    const Stream stream = OpenForReading(file);
    if (!stream || !(IMG_isPNG(stream.get()) || IMG_isJPG(stream.get()))) {
        return std::nullopt;
    }
    return TakePicture(IMG_Load_RW(stream.get(), SDL_FALSE));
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

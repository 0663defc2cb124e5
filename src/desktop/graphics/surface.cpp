/*
 * Carries pictures between the engine, whose first row is the bottom one, and SDL surfaces, whose
 * first row is the top one. Both directions use RGBA32 surfaces and take their rows through the
 * same flip, so each row is copied whole.
 */
#include "desktop/graphics/surface.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Desktop {

namespace {

/// Surfaces keep their top row first.
Engine::Color32* RowFromBottom(SDL_Surface& surface, std::size_t row) {
    // The pitch counts bytes and may include padding, hence the step through `char`. With 3 rows,
    // row 0 starts 2 pitches in and row 2 at the start.
    return reinterpret_cast<Engine::Color32*>(static_cast<char*>(surface.pixels) +
                                              (surface.h - 1 - row) * surface.pitch);
}

}  // namespace

Surface ToSurface(const Engine::Picture& picture) {
    Surface surface(
        SDL_CreateRGBSurfaceWithFormat(0, picture.width, picture.height, 32, SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
    if (!surface) {
        throw std::runtime_error(std::string("Cannot hold a picture: ") + SDL_GetError());
    }
    for (std::size_t y = 0; y < static_cast<std::size_t>(picture.height); ++y) {
        std::copy_n(picture.pixels.data() + y * picture.width, picture.width, RowFromBottom(*surface, y));
    }
    return surface;
}

std::optional<Engine::Picture> TakePicture(SDL_Surface* surface) {
    const Surface original(surface, SDL_FreeSurface);
    // A null surface skips the conversion and, like a failed one, ends in nothing below.
    const Surface rgba(surface ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0) : nullptr,
                       SDL_FreeSurface);
    if (!rgba || rgba->w == 0 || rgba->h == 0) {
        return std::nullopt;
    }
    Engine::Picture picture(rgba->w, rgba->h);
    for (std::size_t y = 0; y < static_cast<std::size_t>(picture.height); ++y) {
        std::copy_n(RowFromBottom(*rgba, y), picture.width, picture.pixels.data() + y * picture.width);
    }
    return picture;
}

}  // namespace Desktop

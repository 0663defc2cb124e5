#pragma once

#include <memory>

#include "engine/render/picture.h"

struct SDL_Surface;

namespace Desktop {

using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

/// Throws when there is no memory for it.
Surface ToSurface(const Engine::Picture& picture);

/// Frees the surface. Nothing for null.
std::optional<Engine::Picture> TakePicture(SDL_Surface* surface);

}  // namespace Desktop

#pragma once

#include "base/bytes.h"
#include "engine/render/picture.h"

namespace Desktop {

/// Writes a picture as an 8-bit RGBA PNG, from any thread. It is quick rather than small, as it serves
/// screenshots, whose every frame may be written: the rows are compressed at the fastest level.
Base::Bytes EncodePng(const Engine::Picture& picture);

}  // namespace Desktop

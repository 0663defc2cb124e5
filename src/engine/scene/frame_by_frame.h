#pragma once

#include "engine/scene/routine.h"

namespace Engine {

/// The same routine with each of its waits, however long, cut to one frame.
Routine FrameByFrame(Routine routine);

}  // namespace Engine

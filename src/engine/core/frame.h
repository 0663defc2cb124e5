#pragma once

#include "base/event.h"

namespace Engine {

/// Where the engine's own systems join a frame. A frame runs, in this order:
///
///   posted work and messages; scene unloads and loads; `Input`; every `HandleFrame`; routines; `Animate`;
///   every `HandleLateFrame`; destruction; `Layout`; `Effects`; routines waiting for the end of the frame.
///
/// Components that are due to start do so between any two of these. Drawing is not part of a frame: the
/// host draws afterwards, when somebody is looking.
enum class FramePhase { Input, Animate, Layout, Effects };

/// A system subscribes when its `Base::Static` state is first used. An exception from a listener is logged.
Base::Event<>& OnFramePhase(FramePhase phase);

}  // namespace Engine

#pragma once

#include <cstdint>

namespace Base {
class DateTime;
}

/// All clocks. The host advances them once a frame, so that a run can be repeated exactly.
namespace Engine::Time {

/// 0 while the first scene is created, 1 during the first step.
int FrameCount();

/// The length of this frame in seconds, times `Scale`. A long stall counts as a tenth of a second.
float DeltaTime();
float UnscaledDeltaTime();
/// `DeltaTime` averaged over the last few frames.
float SmoothDeltaTime();

/// The sums of the frame lengths so far.
double Elapsed();
double UnscaledElapsed();
/// Real seconds at the start of this frame, stalls and pauses included.
double RealTimeSinceStart();

/// Real time as the platform measures it, within a frame too. The window's host installs one in
/// `Base::Slot<IStopwatch>`; a run that must repeat exactly has none.
class IStopwatch {
public:
    virtual ~IStopwatch() = default;
    /// Seconds on a clock that only moves forward, from any origin.
    virtual double Seconds() = 0;
};

/// `RealTimeSinceStart`, plus the real time that the stopwatch has measured since the frame began: for work
/// that spends a budget of real time in each frame. Without a stopwatch it stands still within a frame. On
/// the main thread.
double RealTimeNow();

float Scale();
void SetScale(float scale);

/// The wall clock; any thread may read it.
Base::DateTime UtcNow();
Base::DateTime Now();
std::int64_t UnixSeconds();

/// Detaches the wall clock from the system's: it reads `now`, and moves on with `RealTimeSinceStart`.
void SetWallClock(const Base::DateTime& now);

}  // namespace Engine::Time

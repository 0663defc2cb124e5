/*
 * Keeps the clocks of a run in one shared record. The host's frame length enters once a frame and
 * is turned into a capped, a scaled and a smoothed delta, whose sums are the elapsed times;
 * uncapped real time runs beside them. The wall clock follows either the system or that real time,
 * and a stopwatch, if installed, measures on within a frame.
 */
#include "engine/core/time.h"

#include <algorithm>
#include <atomic>
#include <chrono>

#include "base/date_time.h"
#include "base/statics.h"
#include "engine/core/run_state.h"

namespace Engine {

namespace {

constexpr double LONGEST_FRAME = 0.1;
constexpr float FIRST_FRAME = 1.0f / 60;
constexpr float SMOOTHING = 0.2f;

struct Clocks {
    int frameCount = 0;
    float scale = 1;
    float delta = FIRST_FRAME;
    float unscaledDelta = FIRST_FRAME;
    float smoothDelta = FIRST_FRAME;
    double elapsed = 0;
    double unscaledElapsed = 0;
    // This and `wallClockStart` are atomic because `UtcNow` reads them from any thread; the plain
    // fields have no such protection.
    std::atomic<double> real = 0;
    /// The UTC ticks at real time 0; zero while the system's clock is used.
    std::atomic<std::int64_t> wallClockStart = 0;
    /// The stopwatch's reading at the start of this frame, and which stopwatch gave it.
    double frameStartReading = 0;
    const Time::IStopwatch* readStopwatch = nullptr;
};

Base::Static<Clocks> clocks;

/// The installed stopwatch, with its reading at the start of the frame: taken now when it was installed
/// since.
Time::IStopwatch* ReadStopwatch(Clocks& now) {
    Time::IStopwatch* const stopwatch = Base::Slot<Time::IStopwatch>::Find();
    // A stopwatch not yet read in this frame sets its own zero here, so one installed halfway
    // through adds only the time since its first reading.
    if (stopwatch && stopwatch != now.readStopwatch) {
        now.frameStartReading = stopwatch->Seconds();
        now.readStopwatch = stopwatch;
    }
    return stopwatch;
}

Base::TimeSpan RealTime() {
    return Base::TimeSpan::FromSeconds(clocks->real);
}

}  // namespace

void Detail::AdvanceClocks(double realSeconds) {
    Clocks& now = *clocks;
    ++now.frameCount;
    now.real = now.real + realSeconds;
    now.unscaledDelta = static_cast<float>(std::min(realSeconds, LONGEST_FRAME));
    now.delta = now.unscaledDelta * now.scale;
    now.smoothDelta += (now.delta - now.smoothDelta) * SMOOTHING;
    now.unscaledElapsed += now.unscaledDelta;
    now.elapsed += now.delta;
    // Forgetting the stopwatch makes the next line take a fresh reading for this frame.
    now.readStopwatch = nullptr;
    ReadStopwatch(now);
}

namespace Time {

int FrameCount() {
    return clocks->frameCount;
}

float DeltaTime() {
    return clocks->delta;
}

float UnscaledDeltaTime() {
    return clocks->unscaledDelta;
}

float SmoothDeltaTime() {
    return clocks->smoothDelta;
}

double Elapsed() {
    return clocks->elapsed;
}

double UnscaledElapsed() {
    return clocks->unscaledElapsed;
}

double RealTimeSinceStart() {
    return clocks->real;
}

double RealTimeNow() {
    Clocks& now = *clocks;
    Time::IStopwatch* const stopwatch = ReadStopwatch(now);
    return now.real + (stopwatch ? std::max(stopwatch->Seconds() - now.frameStartReading, 0.0) : 0.0);
}

float Scale() {
    return clocks->scale;
}

void SetScale(float scale) {
    // A negative scale becomes 0, so scaled time can stand still but not run backwards.
    clocks->scale = std::max(scale, 0.0f);
}

Base::DateTime UtcNow() {
    // Zero means that no wall clock was set, and the system's is read below.
    if (const std::int64_t start = clocks->wallClockStart) {
        return Base::DateTime(start, Base::DateTimeKind::Utc) + RealTime();
    }
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, Base::TimeSpan::TICKS_PER_SECOND>>;
    const auto sinceEpoch =
        std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
    return Base::DateTime::UnixEpoch() + Base::TimeSpan(sinceEpoch.count());
}

Base::DateTime Now() {
    return UtcNow().ToLocalTime();
}

std::int64_t UnixSeconds() {
    return UtcNow().ToUnixSeconds();
}

void SetWallClock(const Base::DateTime& now) {
    // Stores what the clock would have read at real time 0. Set to 12:00:00 at 5 s of real time,
    // it keeps 11:59:55, and so reads 12:00:02 at 7 s.
    clocks->wallClockStart = (now.ToUniversalTime() - RealTime()).Ticks();
}

}  // namespace Time

}  // namespace Engine

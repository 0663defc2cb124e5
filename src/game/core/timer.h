#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/event.h"

/// A countdown that its owner steps, with named events on the way. A callback may restart, replace or destroy
/// the timer that calls it.
class Timer : public Base::Tracked {
public:
    using TimerCallback = Base::Callback<void(Timer&)>;

    /// Null, with an error in the debug log, for a negative time.
    static std::shared_ptr<Timer> Create(float maxTime, bool isLoop = false);

    /// "01:02:05"; no field goes beyond 60.
    static std::string GetTimeHHMMSS(float sec);

    explicit Timer(float seconds, bool loops = false) : maxTime(seconds), isLoop(loops) {}
    virtual ~Timer() = default;

    float MaxTime() const { return maxTime; }
    /// Ignores a negative time.
    void SetMaxTime(float seconds) { maxTime = seconds >= 0 ? seconds : maxTime; }
    bool IsLoop() const { return isLoop; }
    void SetIsLoop(bool loops) { isLoop = loops; }

    float CurrentTime() const { return currentTimer; }
    /// Negative once the time is over.
    float LeftTime() const { return maxTime - currentTimer; }
    /// From 0 to 1: of the whole, and of the current round of `LoopUpdate`.
    virtual float CurrentT() const;
    virtual float LoopCurrentT() const;

    bool IsStarted() const { return isStarted; }
    bool IsPaused() const { return isPaused; }
    /// Also before the first start.
    bool IsFinished() const { return !isStarted; }
    int LoopCount() const { return loopCount; }

    /// Does nothing while it is started.
    virtual void Start(TimerCallback onFinished = {});
    virtual void Pause() { isPaused = isStarted; }
    virtual void Resume() { isPaused = false; }
    /// Calls nobody.
    virtual void Stop();

    /// Finishes in the step after the one that passes the time; a looping timer then starts again.
    virtual void Update(float deltaTime);
    /// Counts rounds instead of finishing, and never calls the callback of `Start`.
    virtual void LoopUpdate(float deltaTime);

    /// Ignored without a new name, an action and a time within the timer's.
    void AddEvent(const std::string& name, float time, TimerCallback action);
    void SetEventTime(const std::string& name, float newTime);
    void SetEventAction(const std::string& name, TimerCallback action);
    void RemoveEvent(const std::string& name);

    Base::Event<Timer&> OnFinished;
    Base::Event<Timer&, float> OnUpdate;

private:
    struct TimerEvent {
        std::string name;
        float time;
        TimerCallback action;
        bool isTriggered = false;
    };

    TimerEvent* FindEvent(const std::string& name);
    void Count(float deltaTime, float roundStart);
    void FinishRounds(int count);
    void Finish();
    void RearmEvents();

    float maxTime;
    float currentTimer = 0;
    bool isStarted = false;
    bool isPaused = false;
    bool isLoop;
    std::vector<std::shared_ptr<TimerEvent>> timerEvents;
    int loopCount = 0;
    TimerCallback onFinishedCallback;
};

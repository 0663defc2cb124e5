/*
 * Counts time up from zero in the steps that its owner passes in, and calls named events and
 * finish callbacks on the way. Update runs one span and ends it through Finish; LoopUpdate lets
 * the time grow across rounds and ends them through FinishRounds. Both fire due events through
 * Count. Since a callback may destroy the timer, Count, Finish and FinishRounds hold a Ref to it
 * and test that before they touch members again.
 */
#include "game/core/timer.h"

#include <algorithm>

#include "base/text.h"
#include "engine/math/scalar.h"
#include "engine/scene/ref.h"
#include "services/custom_debug.h"

namespace Math = Engine::Math;

std::shared_ptr<Timer> Timer::Create(float maxTime, bool isLoop) {
    // Written as a negation so that not-a-number is refused too.
    if (!(maxTime >= 0)) {
        CustomDebug::LogError("Create Timer ERROR : maxTime < 0!!!");
        return nullptr;
    }
    return std::make_shared<Timer>(maxTime, isLoop);
}

std::string Timer::GetTimeHHMMSS(float sec) {
    const auto field = [](float value) { return Math::Clamp(Math::FloorToInt(value), 0, 60); };
    return Base::Format("{0:D2}:{1:D2}:{2:D2}", field(sec / 3600), field(std::fmod(sec / 60, 60.0f)),
                        field(std::fmod(sec, 60.0f)));
}

float Timer::CurrentT() const {
    return maxTime > 0 ? Math::Clamp01(currentTimer / maxTime) : 0;
}

float Timer::LoopCurrentT() const {
    return maxTime > 0 ? Math::Clamp01(std::fmod(currentTimer, maxTime) / maxTime) : 0;
}

void Timer::Start(TimerCallback onFinished) {
    if (std::exchange(isStarted, true)) {
        return;
    }
    isPaused = false;
    currentTimer = 0;
    RearmEvents();
    onFinishedCallback = std::move(onFinished);
}

void Timer::Stop() {
    if (std::exchange(isStarted, false)) {
        isPaused = false;
        currentTimer = 0;
    }
}

void Timer::Update(float deltaTime) {
    if (!isStarted || isPaused) {
        return;
    }
    // Tested before the step is added: with a maxTime of 1 and steps of 0.5, the third call
    // reaches 1.5 and still fires events, and the fourth finishes without counting its own step.
    if (currentTimer > maxTime) {
        Finish();
        return;
    }
    currentTimer += deltaTime;
    Count(deltaTime, 0);
}

void Timer::LoopUpdate(float deltaTime) {
    if (!isStarted || isPaused) {
        return;
    }
    currentTimer += deltaTime;
    if (currentTimer <= maxTime * (loopCount + 1)) {
        Count(deltaTime, maxTime * loopCount);
        return;
    }
    // A round of no length is one step long.
    const int rounds = maxTime > 0 ? Math::RoundToInt(currentTimer / maxTime) - loopCount : 1;
    // Written before any callback runs, since the timer may be gone afterwards. With rounds of 10,
    // none counted yet and a time of 20.5, rounds is 2.
    loopCount += rounds;
    FinishRounds(rounds);
}

void Timer::Count(float deltaTime, float roundStart) {
    const Engine::Ref<Timer> self(this);
    OnUpdate.Raise(*this, deltaTime);
    if (!self) {
        return;
    }
    // A copy: an action may add and remove events.
    for (const auto& event : std::vector(timerEvents)) {
        // Event times count from the start of the round: with a roundStart of 20, an event at 3
        // fires at 23.
        if (self && !event->isTriggered && roundStart + event->time <= currentTimer) {
            // Marked before the action, so that an action which stops and restarts the timer
            // leaves the event armed.
            event->isTriggered = true;
            event->action(*this);
        }
    }
}

void Timer::FinishRounds(int count) {
    const Engine::Ref<Timer> self(this);
    for (int round = 0; self && round < count; ++round) {
        for (const auto& event : std::vector(timerEvents)) {
            // A step from 8 to 10.5 in a round of 10 bypasses Count, so an event at 9 fires here,
            // ahead of OnFinished.
            if (self && !event->isTriggered) {
                event->action(*this);
            }
        }
        if (self) {
            OnFinished.Raise(*this);
        }
    }
    if (self) {
        RearmEvents();
    }
}

void Timer::Finish() {
    const Engine::Ref<Timer> self(this);
    isStarted = false;
    // Taken out first, so that a callback which starts the timer again keeps the one that it gave.
    const TimerCallback onFinished = std::exchange(onFinishedCallback, {});
    OnFinished.Raise(*this);
    if (self) {
        onFinished(*this);
    }
    if (self && isLoop) {
        // Has no effect if a callback has already started the timer. Otherwise the count restarts
        // at 0, and the time beyond maxTime is dropped.
        Start(onFinished);
    }
}

void Timer::RearmEvents() {
    for (const auto& event : timerEvents) {
        event->isTriggered = false;
    }
}

Timer::TimerEvent* Timer::FindEvent(const std::string& name) {
    const auto event = std::ranges::find(timerEvents, name, &TimerEvent::name);
    return event != timerEvents.end() ? event->get() : nullptr;
}

void Timer::AddEvent(const std::string& name, float time, TimerCallback action) {
    if (!name.empty() && time >= 0 && time <= maxTime && action && !FindEvent(name)) {
        timerEvents.push_back(std::make_shared<TimerEvent>(TimerEvent{name, time, std::move(action)}));
    }
}

void Timer::SetEventTime(const std::string& name, float newTime) {
    if (TimerEvent* event = FindEvent(name); event && newTime >= 0) {
        // An event that has already fired stays so until the next RearmEvents.
        event->time = newTime;
    }
}

void Timer::SetEventAction(const std::string& name, TimerCallback action) {
    if (TimerEvent* event = FindEvent(name); event && action) {
        event->action = std::move(action);
    }
}

void Timer::RemoveEvent(const std::string& name) {
    std::erase_if(timerEvents, [&](const auto& event) { return event->name == name; });
}

#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

#include "base/text.h"
#include "device_services/http/http.h"
#include "device_services/http/task_extensions.h"
#include "engine/core/log.h"

namespace Http {

/// Sends again while the server answers 400 or more, and gives the last response. Network failures and
/// exceptions are not retried. One repeater serves one send at a time; all times are in milliseconds.
template <class T>
class BaseRepeater : public IHttpPolicy<T>, public std::enable_shared_from_this<BaseRepeater<T>> {
public:
    explicit BaseRepeater(std::shared_ptr<IHttpOperation<T>> operation) : _operation(std::move(operation)) {}

    Base::Task<std::shared_ptr<T>> SendAsync(Base::CancellationToken token = {}) override {
        const auto keepAlive = this->shared_from_this();
        Reset();
        while (true) {
            const auto send = _operation->SendAsync(token);
            const std::shared_ptr<T> response = co_await send;
            const int delay =
                response->ResponseCode() < HttpResponseCode::BadRequest ? STOP : GetNextDelayTime();
            if (delay < 0) {
                co_return response;
            }
            Engine::Log::Info(
                Base::Format("[BaseRepeater] Retry to perform operation in {0} milliseconds.", delay));
            const Base::Task<> pause = Base::DelayMilliseconds(delay, token);
            co_await pause;
        }
    }

protected:
    static constexpr int STOP = -1;

    /// Negative to give up.
    virtual int GetNextDelayTime() = 0;
    virtual void Reset() = 0;

private:
    std::shared_ptr<IHttpOperation<T>> _operation;
};

template <class T>
class UniformRepeater final : public BaseRepeater<T> {
public:
    using BaseRepeater<T>::BaseRepeater;

    int Delay = 1000;
    /// The first send counts; 0 for no limit.
    int MaxAttempts = 2;

protected:
    int GetNextDelayTime() override {
        return MaxAttempts > 0 && ++_attempt >= MaxAttempts ? this->STOP : Delay;
    }
    void Reset() override { _attempt = 0; }

private:
    int _attempt = 0;
};

/// Each pause is `BaseDelay` longer than the one before.
template <class T>
class IncrementalRepeater : public BaseRepeater<T> {
public:
    using BaseRepeater<T>::BaseRepeater;

    int BaseDelay = 1000;
    /// 0 for no cap.
    int MaxDelay = 0;
    /// The first send counts; 0 for no limit.
    int MaxAttempts = 3;

protected:
    int GetNextDelayTime() override {
        ++_attempt;
        if (MaxAttempts > 0 && _attempt >= MaxAttempts) {
            return this->STOP;
        }
        const int cap = MaxDelay > 0 ? MaxDelay : std::numeric_limits<int>::max();
        return static_cast<int>(std::min<std::int64_t>(BaseDelay * _attempt, cap));
    }

    void Reset() override { _attempt = 0; }

private:
    std::int64_t _attempt = 0;
};

/// Holds the operation back while the device has no network.
template <class T>
class InternetReachabilityWaiter final : public IHttpPolicy<T> {
public:
    explicit InternetReachabilityWaiter(std::shared_ptr<IHttpOperation<T>> operation)
        : _operation(std::move(operation)) {}

    Base::Task<std::shared_ptr<T>> SendAsync(Base::CancellationToken token = {}) override {
        // The waiter itself may be gone by the time the network is back.
        const auto operation = _operation;
        const Base::Task<> network = TaskExtensions::WaitForInternetReachableAsync(token);
        co_await network;
        const auto send = operation->SendAsync(token);
        co_return co_await send;
    }

private:
    std::shared_ptr<IHttpOperation<T>> _operation;
};

// Each of these returns the policy, so that calls nest.

template <class Operation>
auto AddUniformRepeater(std::shared_ptr<Operation> operation) {
    return std::make_shared<UniformRepeater<typename Operation::Response>>(std::move(operation));
}

template <class Operation>
auto AddIncrementalRepeater(std::shared_ptr<Operation> operation) {
    return std::make_shared<IncrementalRepeater<typename Operation::Response>>(std::move(operation));
}

template <class Operation>
auto AddInternetReachabilityWaiter(std::shared_ptr<Operation> operation) {
    return std::make_shared<InternetReachabilityWaiter<typename Operation::Response>>(std::move(operation));
}

template <class T>
auto SetDelay(std::shared_ptr<UniformRepeater<T>> repeater, int delay) {
    repeater->Delay = delay;
    return repeater;
}

template <class T>
auto SetBaseDelay(std::shared_ptr<IncrementalRepeater<T>> repeater, int baseDelay) {
    repeater->BaseDelay = baseDelay;
    return repeater;
}

template <class T>
auto SetMaxDelay(std::shared_ptr<IncrementalRepeater<T>> repeater, int maxDelay) {
    repeater->MaxDelay = maxDelay;
    return repeater;
}

template <class Repeater>
auto SetMaxAttempts(std::shared_ptr<Repeater> repeater, int maxAttempts) {
    repeater->MaxAttempts = maxAttempts;
    return repeater;
}

template <class Repeater>
auto MakeInfinity(std::shared_ptr<Repeater> repeater) {
    return SetMaxAttempts(std::move(repeater), 0);
}

}  // namespace Http

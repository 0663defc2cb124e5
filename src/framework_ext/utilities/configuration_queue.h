#pragma once

#include <deque>
#include <type_traits>

#include "base/task.h"

namespace Modules::Quorin {

/// Steps that run one after another against one configuration object, each of them once.
template <class T>
class ConfigurationQueue {
public:
    using Step = Base::Callback<Base::Task<>(T&)>;

    /// The action takes a `T&`, and returns either a task or nothing.
    template <class Action>
    void Add(Action action) {
        if constexpr (std::is_void_v<std::invoke_result_t<Action&, T&>>) {
            _queue.push_back([action = std::move(action)](T& config) mutable {
                action(config);
                return Base::CompletedTask();
            });
        } else {
            _queue.push_back(std::move(action));
        }
    }

    /// Also runs the steps that are added meanwhile. A failure leaves the steps behind it for the next call.
    /// The queue and the configuration must outlive the task.
    Base::Task<> Process(T& config) {
        while (!_queue.empty()) {
            const Step step = std::move(_queue.front());
            _queue.pop_front();
            co_await step(config);
        }
    }

private:
    std::deque<Step> _queue;
};

}  // namespace Modules::Quorin

#pragma once

#include <algorithm>
#include <any>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/callback.h"

namespace Quorin {

class SchedulerTask {
public:
    virtual ~SchedulerTask() = default;

    /// Does this frame's work, and says whether the task is finished.
    virtual bool Invoke() = 0;
};

/// Asks each of its tasks once a frame. Tasks may add and remove tasks meanwhile.
class Scheduler {
public:
    /// A list that can change during a pass without an item being skipped or visited twice. Items added
    /// during a pass wait for the next.
    template <class T>
    class MutableList {
    public:
        int Count() const { return static_cast<int>(_items.size()); }
        int CurrentIndex() const { return _currentIndex; }
        void Add(T item) { _items.push_back(std::move(item)); }

        void BeginEnum() {
            _currentIndex = -1;
            _lastIndex = Count();
        }

        bool NextItem(T& item) {
            if (++_currentIndex >= _lastIndex) {
                return false;
            }
            item = _items[_currentIndex];
            return true;
        }

        void EndEnum() { _currentIndex = _lastIndex = -1; }

        void Remove(const T& item) {
            const auto found = std::find(_items.begin(), _items.end(), item);
            if (found != _items.end()) {
                RemoveAt(static_cast<int>(found - _items.begin()));
            }
        }

        void RemoveAt(int index) {
            // Destroyed only once the list is in order again.
            [[maybe_unused]] const T removed = std::move(_items.at(index));
            _items.erase(_items.begin() + index);
            if (index <= _currentIndex) {
                --_currentIndex;
            }
            if (index < _lastIndex) {
                --_lastIndex;
            }
        }

        /// Also ends a running pass.
        void Clear() {
            _items.clear();
            EndEnum();
        }

    private:
        std::vector<T> _items;
        int _currentIndex = -1;
        int _lastIndex = -1;
    };

    void AddTask(std::shared_ptr<SchedulerTask> task);
    void RemoveTask(const std::shared_ptr<SchedulerTask>& task);

    /// A task that throws is logged and dropped.
    void ProcessScheduledTasks();

private:
    MutableList<std::shared_ptr<SchedulerTask>> _scheduledTasks;
};

/// Calls back once, when its delay has passed in scaled time.
class SchedulerActionTask : public SchedulerTask {
public:
    SchedulerActionTask(Base::Action callback, float delayTime);

    bool Invoke() override;

private:
    Base::Action _delegate;
    float _delayTime;
};

template <class T>
class SchedulerActionTaskOf : public SchedulerActionTask {
public:
    SchedulerActionTaskOf(Base::Callback<void(T)> callback, float delayTime, T args)
        : SchedulerActionTask([callback, args = std::move(args)] { callback(args); }, delayTime) {}
};

/// Calls a callback of any signature. Arguments of the wrong number or types make the task throw.
class SchedulerDynamicTask : public SchedulerActionTask {
public:
    template <class Result, class... Args>
    SchedulerDynamicTask(Base::Callback<Result(Args...)> callback, float delayTime,
                         std::vector<std::any> args)
        : SchedulerActionTask(
              [callback, args = std::move(args)] {
                  if (callback) {
                      CheckCount(args.size(), sizeof...(Args));
                      Call(callback, args, std::index_sequence_for<Args...>());
                  }
              },
              delayTime) {}

private:
    static void CheckCount(std::size_t given, std::size_t expected);

    template <class Result, class... Args, std::size_t... I>
    static void Call(const Base::Callback<Result(Args...)>& callback, const std::vector<std::any>& args,
                     std::index_sequence<I...>) {
        callback(std::any_cast<std::decay_t<Args>>(args[I])...);
    }
};

// Each of these answers the task that it added, for `RemoveTask`.

std::shared_ptr<SchedulerTask> AddActionDelayedTask(Scheduler& scheduler, Base::Action callback,
                                                    float delayTime);
std::shared_ptr<SchedulerTask> AddActionTask(Scheduler& scheduler, Base::Action callback);

template <class T>
std::shared_ptr<SchedulerTask> AddActionDelayedTask(Scheduler& scheduler,
                                                    std::type_identity_t<Base::Callback<void(T)>> callback,
                                                    float delayTime, T args) {
    const auto task =
        std::make_shared<SchedulerActionTaskOf<T>>(std::move(callback), delayTime, std::move(args));
    scheduler.AddTask(task);
    return task;
}

template <class T>
std::shared_ptr<SchedulerTask> AddActionTask(Scheduler& scheduler,
                                             std::type_identity_t<Base::Callback<void(T)>> callback, T args) {
    return AddActionDelayedTask<T>(scheduler, std::move(callback), 0, std::move(args));
}

template <class Signature>
std::shared_ptr<SchedulerTask> AddDelayedTask(Scheduler& scheduler, Base::Callback<Signature> callback,
                                              float delayTime, std::vector<std::any> args) {
    const auto task = std::make_shared<SchedulerDynamicTask>(std::move(callback), delayTime, std::move(args));
    scheduler.AddTask(task);
    return task;
}

template <class Signature>
std::shared_ptr<SchedulerTask> AddTask(Scheduler& scheduler, Base::Callback<Signature> callback,
                                       std::vector<std::any> args) {
    return AddDelayedTask(scheduler, std::move(callback), 0, std::move(args));
}

}  // namespace Quorin

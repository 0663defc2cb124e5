#pragma once

#include <optional>
#include <string>

#include "base/stack_trace.h"

namespace Assertions {

namespace ExceptionExtensions {

/// One line for each frame; a function hides itself with a `Base::HiddenFrame`.
inline std::string GetStackTraceWithoutHiddenMethods(const std::exception& e) {
    return Base::StackTraceOf(e);
}

}  // namespace ExceptionExtensions

class AssertionException : public Base::TracedError {
public:
    [[gnu::noinline]] explicit AssertionException(const std::string& message)
        : TracedError(message, Base::StackTrace::OfCaller()) {}

    const std::string& StackTrace() const {
        if (!_stacktrace) {
            _stacktrace = ExceptionExtensions::GetStackTraceWithoutHiddenMethods(*this);
        }
        return *_stacktrace;
    }

private:
    mutable std::optional<std::string> _stacktrace;
};

}  // namespace Assertions

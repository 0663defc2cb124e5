#pragma once

#include <exception>
#include <optional>
#include <string>

#include "base/stack_trace.h"

namespace Assertions {

namespace ExceptionExtensions {

/// One line for each frame; a function hides itself with a `Base::HiddenFrame`. Empty for an exception that
/// carries no trace.
std::string GetStackTraceWithoutHiddenMethods(const std::exception& e);

}  // namespace ExceptionExtensions

/// A failed check. Its trace begins at the code that made it, unless it is given one.
class AssertionException : public Base::TracedError {
public:
    [[gnu::noinline]] explicit AssertionException(const std::string& message);
    AssertionException(const std::string& message, Base::StackTrace trace);

    /// Without the hidden frames; every frame ends in a line break.
    const std::string& StackTrace() const;

private:
    mutable std::optional<std::string> _stacktrace;
};

}  // namespace Assertions

#include "framework/helpers/assertion_exception.h"

namespace Assertions {

std::string ExceptionExtensions::GetStackTraceWithoutHiddenMethods(const std::exception& e) {
    return Base::StackTraceOf(e);
}

AssertionException::AssertionException(const std::string& message)
    : TracedError(message, Base::StackTrace::OfCaller()) {}

AssertionException::AssertionException(const std::string& message, Base::StackTrace trace)
    : TracedError(message, std::move(trace)) {}

const std::string& AssertionException::StackTrace() const {
    if (!_stacktrace) {
        _stacktrace = ExceptionExtensions::GetStackTraceWithoutHiddenMethods(*this);
    }
    return *_stacktrace;
}

}  // namespace Assertions

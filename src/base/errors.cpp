/*
 * Builds the default messages of some error types and reads the message out of a caught exception.
 * An aggregate asks `MessageOf` about each error it holds, so a nested aggregate brings its own
 * list along.
 */
#include "base/errors.h"

namespace Base {

namespace {

std::string WithMessagesOf(std::string message, const std::vector<std::exception_ptr>& errors) {
    for (const std::exception_ptr& error : errors) {
        message += " (" + MessageOf(error) + ")";
    }
    return message;
}

}  // namespace

ObjectDisposedError::ObjectDisposedError(const std::string& objectName)
    : InvalidOperationError("'" + objectName + "' has been disposed.") {}

ArgumentNullError::ArgumentNullError(const std::string& parameter, const std::string& message)
    : ArgumentError(message.empty() ? "The argument '" + parameter + "' is null." : message, parameter) {}

ArgumentOutOfRangeError::ArgumentOutOfRangeError(const std::string& parameter, const std::string& message)
    : ArgumentError(message.empty() ? "The argument '" + parameter + "' is out of range." : message,
                    parameter) {}

// The base is built before `_errors`, so the message and the first error are taken before the
// vector is moved. An empty list gives a null inner error, since `front()` needs an element.
AggregateError::AggregateError(std::vector<std::exception_ptr> errors, const std::string& message)
    : Error(WithMessagesOf(message, errors), errors.empty() ? nullptr : errors.front()),
      _errors(std::move(errors)) {}

std::string MessageOf(const std::exception_ptr& error) {
    if (!error) {
        return {};
    }
    // An `exception_ptr` cannot be dereferenced; rethrowing it is how `what()` is reached.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& known) {
        return known.what();
    } catch (...) {
        return "An error of an unknown kind.";
    }
}

}  // namespace Base

#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Base {

/// Root of the errors that the game raises on purpose. `what()` is the message exactly as given.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message, std::exception_ptr inner = nullptr)
        : std::runtime_error(message), _inner(std::move(inner)) {}

    /// The error that led to this one, or null.
    const std::exception_ptr& Inner() const { return _inner; }

private:
    std::exception_ptr _inner;
};

/// The call does not fit the object's state.
class InvalidOperationError : public Error {
public:
    using Error::Error;
};

class ObjectDisposedError : public InvalidOperationError {
public:
    explicit ObjectDisposedError(const std::string& objectName);
};

class ArgumentError : public Error {
public:
    explicit ArgumentError(const std::string& message, std::string parameter = {})
        : Error(message), _parameter(std::move(parameter)) {}

    const std::string& ParameterName() const { return _parameter; }

private:
    std::string _parameter;
};

/// Without a message, this and the next make one that names the parameter.
class ArgumentNullError : public ArgumentError {
public:
    explicit ArgumentNullError(const std::string& parameter, const std::string& message = {});
};

class ArgumentOutOfRangeError : public ArgumentError {
public:
    explicit ArgumentOutOfRangeError(const std::string& parameter, const std::string& message = {});
};

/// Text or bytes that do not have the expected form.
class FormatError : public Error {
public:
    using Error::Error;
};

class NotSupportedError : public Error {
public:
    explicit NotSupportedError(const std::string& message = "The operation is not supported.")
        : Error(message) {}
};

class NotImplementedError : public Error {
public:
    explicit NotImplementedError(const std::string& message = "The operation is not implemented.")
        : Error(message) {}
};

class InvalidCastError : public Error {
public:
    using Error::Error;
};

class KeyNotFoundError : public Error {
public:
    using Error::Error;
};

class NullReferenceError : public Error {
public:
    using Error::Error;
};

class IndexOutOfRangeError : public Error {
public:
    using Error::Error;
};

class OverflowError : public Error {
public:
    using Error::Error;
};

class TimeoutError : public Error {
public:
    using Error::Error;
};

class IoError : public Error {
public:
    using Error::Error;
};

/// The file, or a folder on the way to it, does not exist.
class FileNotFoundError : public IoError {
public:
    using IoError::IoError;
};

class EndOfStreamError : public IoError {
public:
    explicit EndOfStreamError(const std::string& message = "The data ends too early.") : IoError(message) {}
};

class OperationCanceledError : public Error {
public:
    explicit OperationCanceledError(const std::string& message = "The operation was canceled.")
        : Error(message) {}
};

/// Several errors as one; its message lists theirs.
class AggregateError : public Error {
public:
    explicit AggregateError(std::vector<std::exception_ptr> errors,
                            const std::string& message = "One or more errors occurred.");

    const std::vector<std::exception_ptr>& Errors() const { return _errors; }

private:
    std::vector<std::exception_ptr> _errors;
};

/// The message of whatever was thrown; empty for null.
std::string MessageOf(const std::exception_ptr& error);

}  // namespace Base

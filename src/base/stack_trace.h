#pragma once

#include <string>
#include <vector>

#include "base/errors.h"

namespace Base {

/// Keeps the function that declares one out of the stack traces taken while it exists. That function must be
/// `[[gnu::noinline]]`, or its caller is hidden in its place.
class HiddenFrame {
public:
    explicit HiddenFrame(const void* returnAddress = __builtin_return_address(0));
    HiddenFrame(const HiddenFrame&) = delete;
    HiddenFrame& operator=(const HiddenFrame&) = delete;
    ~HiddenFrame();

private:
    friend class StackTrace;

    const void* _returnAddress;
    const HiddenFrame* _outer;
};

/// The calls that led to a place, innermost first, without the hidden ones.
class StackTrace {
public:
    /// Begins with the caller of the function that asks.
    static StackTrace OfCaller(const void* returnAddress = __builtin_return_address(0));

    /// One line for each frame, with the program's name and an offset that addr2line resolves.
    std::string ToString() const;

private:
    std::vector<void*> _frames;
};

/// An error that knows where it was made.
class TracedError : public Error {
public:
    TracedError(const std::string& message, StackTrace trace) : Error(message), _trace(std::move(trace)) {}

    const StackTrace& Trace() const { return _trace; }

private:
    StackTrace _trace;
};

/// Empty for an error that is no `TracedError`.
std::string StackTraceOf(const std::exception& error);

}  // namespace Base

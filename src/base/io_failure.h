#pragma once

#include <cerrno>
#include <string>
#include <string_view>
#include <system_error>

#include "base/errors.h"

namespace Base::Detail {

/// Turns a failed system call into "Cannot read <path>: <reason>."
[[noreturn]] inline void ThrowIoFailure(std::string_view verb, const std::string& path, int code = errno) {
    const std::string message =
        "Cannot " + std::string(verb) + " " + path + ": " + std::generic_category().message(code) + ".";
    if (code == ENOENT) {
        throw FileNotFoundError(message);
    }
    throw IoError(message);
}

}  // namespace Base::Detail

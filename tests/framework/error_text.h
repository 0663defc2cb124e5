#pragma once

#include <string>

namespace Testing {

/// The message of the `Error` that `step` throws; an error of another class passes through.
template <class Error, class Step>
std::string ErrorText(Step step) {
    try {
        step();
    } catch (const Error& error) {
        return error.what();
    }
    return "nothing was thrown";
}

}  // namespace Testing

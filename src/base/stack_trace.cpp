/*
 * Takes the return addresses of the current thread's stack, drops those before the asking
 * function's caller and those of hidden functions, and turns the rest into text on request. The
 * hidden ones form a linked list for each thread, running through the `HiddenFrame` objects:
 * construction pushes and destruction pops, so they must go in reverse order, as locals do.
 */
#include "base/stack_trace.h"

#include <execinfo.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace Base {

namespace {

constexpr int MOST_FRAMES = 128;

thread_local const HiddenFrame* innermostHidden = nullptr;

}  // namespace

HiddenFrame::HiddenFrame(const void* returnAddress) : _returnAddress(returnAddress), _outer(innermostHidden) {
    innermostHidden = this;
}

HiddenFrame::~HiddenFrame() {
    innermostHidden = _outer;
}

StackTrace StackTrace::OfCaller(const void* returnAddress) {
    std::vector<void*> all(MOST_FRAMES);
    all.resize(backtrace(all.data(), MOST_FRAMES));

    // A function is recognised by where it returns to, which is the frame after its own.
    const auto isHidden = [&all](std::size_t index) {
        // The outermost frame has none after it to compare with, so it is never hidden.
        const HiddenFrame* hidden = index + 1 < all.size() ? innermostHidden : nullptr;
        while (hidden && hidden->_returnAddress != all[index + 1]) {
            hidden = hidden->_outer;
        }
        return hidden != nullptr;
    };

    StackTrace trace;
    // An address that is not among those taken gives the end, and so an empty trace.
    const std::size_t first = std::find(all.begin(), all.end(), returnAddress) - all.begin();
    for (std::size_t index = first; index < all.size(); ++index) {
        if (!isHidden(index)) {
            trace._frames.push_back(all[index]);
        }
    }
    return trace;
}

std::string StackTrace::ToString() const {
    // The array and its texts are one block, so one `free` releases both.
    const std::unique_ptr<char*, void (*)(void*)> lines(
        backtrace_symbols(_frames.data(), static_cast<int>(_frames.size())), std::free);
    std::string text;
    for (std::size_t index = 0; lines && index < _frames.size(); ++index) {
        text.append(lines.get()[index]).push_back('\n');
    }
    return text;
}

std::string StackTraceOf(const std::exception& error) {
    const auto* traced = dynamic_cast<const TracedError*>(&error);
    return traced ? traced->Trace().ToString() : std::string();
}

}  // namespace Base

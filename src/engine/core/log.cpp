/*
 * Sends a message two ways: to standard error if the chosen verbosity lets it through, and to the
 * listeners of `Received` whatever the verbosity. The other logging functions build their text and
 * end in `Write`, which counts, prints, then raises on the main thread or posts the raise there.
 */
#include "engine/core/log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <set>

#include "base/main_thread.h"
#include "base/type.h"

namespace Engine::Log {

namespace {

Base::Static<std::atomic<int>> errorCount;
// A choice of the process rather than of a run, so that it also holds while a run is torn down.
std::atomic<Verbosity> chosenVerbosity = Verbosity::Everything;
// Stops a listener that logs from being raised again by its own message, without end.
thread_local bool isRaising = false;

struct Said {
    std::mutex lock;
    std::set<std::string> lines;
};

Base::Static<Said> said;

Verbosity VerbosityOf(LogType type) {
    return type == LogType::Log       ? Verbosity::Everything
           : type == LogType::Warning ? Verbosity::Warnings
                                      : Verbosity::Errors;
}

// `Guard` logs a listener's exception while the flag is still set, so it is printed and counted
// but not raised; as nothing leaves `Guard`, the flag is reset.
void Raise(LogType type, const std::string& text) {
    isRaising = true;
    Guard([&] { Received->Raise(text, {}, type); });
    isRaising = false;
}

}  // namespace

void Write(LogType type, const std::string& text) {
    // In the order of `LogType`'s values, which index it.
    static constexpr const char* LABELS[] = {"error", "assertion", "warning", "info", "exception"};
    if (VerbosityOf(type) == Verbosity::Errors) {
        ++*errorCount;
    }
    // With `Warnings` chosen, a warning (2 <= 2) is printed and a `Log` line (3 <= 2) is not.
    if (VerbosityOf(type) <= chosenVerbosity) {
        std::fprintf(stderr, "[%s] %s\n", LABELS[static_cast<int>(type)], text.c_str());
    }
    if (!Base::MainThread::IsCurrent()) {
        // Captures a copy, as the caller's text may be gone when this runs.
        Base::MainThread::Post([type, text] { Raise(type, text); });
    } else if (!isRaising) {
        Raise(type, text);
    }
}

void Info(const std::string& text) {
    Write(LogType::Log, text);
}

void Warning(const std::string& text) {
    Write(LogType::Warning, text);
}

void Error(const std::string& text) {
    Write(LogType::Error, text);
}

void Exception(const std::exception& error) {
    Write(LogType::Exception, Base::Type::Of(typeid(error)).Name() + ": " + error.what());
}

void Exception(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& known) {
        Exception(known);
    } catch (...) {
        Write(LogType::Exception, "An exception of an unknown type.");
    }
}

void WarningOnce(const std::string& text) {
    {
        // Released before `Warning`, whose listeners may come back here and would lock the same
        // mutex twice.
        const std::lock_guard lock(said->lock);
        if (!said->lines.insert(text).second) {
            return;
        }
    }
    Warning(text);
}

// The whole line is the key, so another `why` for the same member is logged too.
void DefaultKept(const std::string& file, const std::string& member, const std::string& why) {
    WarningOnce(file + ": \"" + member + "\" is not read (" + why + "), and keeps its default.");
}

int ErrorCount() {
    return *errorCount;
}

void SetVerbosity(Verbosity verbosity) {
    chosenVerbosity = verbosity;
}

}  // namespace Engine::Log

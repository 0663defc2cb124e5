#pragma once

#include <exception>
#include <string>

#include "base/event.h"

namespace Engine {

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

/// The engine's log, written to standard error. Any thread may write; texts pass unchanged.
namespace Log {

void Write(LogType type, const std::string& text);
void Info(const std::string& text);
void Warning(const std::string& text);
void Error(const std::string& text);
/// Logs the exception's type and message.
void Exception(const std::exception& error);
void Exception(const std::exception_ptr& error);

/// Runs `step`; an exception that leaves it is logged and goes no further.
template <class Step>
void Guard(Step&& step) {
    try {
        step();
    } catch (...) {
        Exception(std::current_exception());
    }
}

/// Written only the first time in a run, for what every read of a file finds again.
void WarningOnce(const std::string& text);
/// For a member of a saved file that is not read, being of another kind or out of range, and keeps its
/// default: "<file>: "<member>" is not read (<why>), and keeps its default.", once in a run.
void DefaultKept(const std::string& file, const std::string& member, const std::string& why);

/// How many errors, failed assertions and exceptions this run has logged.
int ErrorCount();

/// The least grave kind that is printed; listeners hear everything.
enum class Verbosity { Silent, Errors, Warnings, Everything };
void SetVerbosity(Verbosity verbosity);

/// Text, stack trace (the engine keeps none, so empty) and type, on the main thread. What a listener
/// itself logs is printed but not raised.
inline Base::StaticEvent<const std::string&, const std::string&, LogType> Received;

}  // namespace Log

}  // namespace Engine

#pragma once

#include <string>
#include <string_view>

#include "base/text.h"

namespace Engine {
class SceneObject;
}

/// The modules' diagnostics: written to the engine's log in debug builds, and dropped in all others.
namespace CustomDebug {

constexpr std::string_view DEFINE_DEBUG = "DEBUG_TARGET";

bool Enable();

void Log(const std::string& message);
void LogWarning(const std::string& message);
void LogError(const std::string& message);

/// These name the object that the line is about after it.
void Log(const std::string& message, const Engine::SceneObject& context);
void LogWarning(const std::string& message, const Engine::SceneObject& context);
void LogError(const std::string& message, const Engine::SceneObject& context);

/// These take the patterns of `Base::Format`, and format nothing while the log is off.
template <class... Arguments>
void LogFormat(std::string_view format, const Arguments&... arguments) {
    if (Enable()) {
        Log(Base::Format(format, arguments...));
    }
}

template <class... Arguments>
void LogWarningFormat(std::string_view format, const Arguments&... arguments) {
    if (Enable()) {
        LogWarning(Base::Format(format, arguments...));
    }
}

template <class... Arguments>
void LogErrorFormat(std::string_view format, const Arguments&... arguments) {
    if (Enable()) {
        LogError(Base::Format(format, arguments...));
    }
}

}  // namespace CustomDebug

/*
 * Sends the modules' messages to the engine's log. The plain and the context overloads both end in
 * Write, the one place that asks Enable whether this is a debug build, so a new severity should go
 * through it too.
 */
#include "services/custom_debug.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"

namespace CustomDebug {

namespace {

void Write(Engine::LogType type, const std::string& message, const Engine::SceneObject* context = nullptr) {
    if (Enable()) {
        // A message "No icon" about an object at path "Menu/Shop" becomes "No icon (Menu/Shop)".
        Engine::Log::Write(type, context ? message + " (" + context->Path() + ")" : message);
    }
}

}  // namespace

bool Enable() {
    return Engine::Application::IsDebugBuild();
}

void Log(const std::string& message) {
    Write(Engine::LogType::Log, message);
}

void Log(const std::string& message, const Engine::SceneObject& context) {
    Write(Engine::LogType::Log, message, &context);
}

void LogWarning(const std::string& message) {
    Write(Engine::LogType::Warning, message);
}

void LogWarning(const std::string& message, const Engine::SceneObject& context) {
    Write(Engine::LogType::Warning, message, &context);
}

void LogError(const std::string& message) {
    Write(Engine::LogType::Error, message);
}

void LogError(const std::string& message, const Engine::SceneObject& context) {
    Write(Engine::LogType::Error, message, &context);
}

}  // namespace CustomDebug

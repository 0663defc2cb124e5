#pragma once

#include <string>

#include "engine/core/log.h"
#include "engine/math/rect.h"
#include "engine/scene/component.h"

/// Where the native SDK's messages arrive. Each goes, unchanged, to the listener that `VNSDK` holds for it.
/// It also passes the engine's errors on to the SDK, and takes the screenshots that the SDK asks for.
class VNSDKBehaviour : public Engine::Component {
public:
    /// The first one created, until any is destroyed.
    static Engine::Ref<VNSDKBehaviour> Instance();

    bool HandleMessage(const std::string& method, const std::string& text) override;

    /// Starts listening to the engine's log.
    void Initialize();
    /// Forwards one entry of the log, unless it repeats the previous one.
    void HandleMessage(const std::string& logString, const std::string& logStackTrace,
                       Engine::LogType logType);
    /// Cuts a text to the size that the SDK's error log takes.
    static std::string ReturenString(const std::string& tempLog);
    /// Drops warnings and plain messages.
    static void PostInfo(Engine::LogType logType, const std::string& log);

    /// Saves the screen as PNG at the end of the frame, and tells the SDK where. The path is relative to the
    /// device's storage; one that could lead out of it is an `ArgumentError`.
    void getCapture(const std::string& filePath);
    Engine::Routine CaptureScreenshot2(Engine::Rect rect, std::string filePath);

protected:
    void HandleCreate() override;
    void HandleDestroy() override;

private:
    std::string lastLogString;
    std::string lastLogStackTrace;
    Engine::LogType lastLogType = Engine::LogType::Log;
};

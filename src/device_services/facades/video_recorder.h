#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "engine/math/color.h"
#include "engine/scene/component.h"
#include "framework/disposable.h"

namespace Engine {
class Camera;
class RenderTexture;
class Texture;
}  // namespace Engine

namespace Quorin::Media {

/// Encodes frames into a video file. Once it is disposed, starting, stopping and appending throw.
class NativeVideoRecorder : public Modules::Quorin::IDisposable {
public:
    using StopRecordingCallback = Base::Callback<void(const std::string& outputFilePath)>;

    static constexpr int DEFAULT_FRAMES_PER_SECOND = 30;

    /// Installed through `Base::Slot` by a platform that can record.
    class IFactory {
    public:
        virtual ~IFactory() = default;
        virtual std::shared_ptr<NativeVideoRecorder> Create(int frameWidth, int frameHeight) = 0;
    };

    /// The platform's recorder, or else a dummy.
    static std::shared_ptr<NativeVideoRecorder> Create(int frameWidth, int frameHeight);

    NativeVideoRecorder(int frameWidth, int frameHeight)
        : _frameWidth(frameWidth), _frameHeight(frameHeight) {}

    virtual bool Supported() const = 0;
    int FrameWidth() const { return _frameWidth; }
    int FrameHeight() const { return _frameHeight; }
    bool InProgress() const { return _inProgress; }

    /// False while it records. An empty path stands for `GetDefaultPath`.
    bool StartRecording(const std::string& outputFilePath = {});
    /// These two are false unless it records. The callback comes when the file is ready.
    bool StopRecording(StopRecordingCallback callback);
    bool AppendFrame(const Engine::Texture& texture, int framesCount,
                     int framesPerSecond = DEFAULT_FRAMES_PER_SECOND);

    virtual std::string GetDefaultPath() const;
    void Dispose() override { _isDisposed = true; }

protected:
    virtual bool StartRecordingImpl(const std::string& outputFilePath) = 0;
    virtual bool StopRecordingImpl(StopRecordingCallback callback) = 0;
    virtual bool AppendFrameImpl(const std::vector<Engine::Color32>& frameData, int framesCount,
                                 int framesPerSecond) = 0;
    virtual bool AppendPngFrameImpl(const Base::Bytes& data, int framesCount,
                                    int framesPerSecond = DEFAULT_FRAMES_PER_SECOND);

private:
    void ThrowIfDisposed() const;

    int _frameWidth;
    int _frameHeight;
    bool _inProgress = false;
    bool _isDisposed = false;
};

/// Never starts, and never calls back.
class NativeVideoRecorder_Dummy : public NativeVideoRecorder {
public:
    using NativeVideoRecorder::NativeVideoRecorder;

    bool Supported() const override { return false; }

protected:
    bool StartRecordingImpl(const std::string&) override { return false; }
    bool StopRecordingImpl(StopRecordingCallback) override { return false; }
    bool AppendFrameImpl(const std::vector<Engine::Color32>&, int, int) override { return false; }
};

/// Records what the camera on its object sees, one frame for each `AppendFrame`. It leaves that camera
/// disabled, so give it one of its own.
class VideoRecorder : public Engine::Component {
public:
    static void Describe(Base::TypeBuilder<VideoRecorder>& type);

    bool InProgress() const { return _recorder && _recorder->InProgress(); }

    /// False while it records, and where the platform cannot.
    bool StartRecording(const std::string& path = {});
    /// These two are false unless it records.
    bool StopRecording(NativeVideoRecorder::StopRecordingCallback callback);
    bool AppendFrame(int framesCount = 1,
                     int framesPerSecond = NativeVideoRecorder::DEFAULT_FRAMES_PER_SECOND);

protected:
    void HandleDestroy() override { Clear(); }

private:
    Engine::Ref<Engine::Camera> FrameCamera();
    bool CaptureFrame(int framesCount, int framesPerSecond);
    void Clear();

    int _frameWidth = 512;
    int _frameHeight = 512;
    Engine::Ref<Engine::Camera> _camera;
    std::shared_ptr<NativeVideoRecorder> _recorder;
    std::shared_ptr<Engine::RenderTexture> _renderTexture;
    std::shared_ptr<Engine::Texture> _captureTexture;
};

}  // namespace Quorin::Media

#include "device_services/facades/video_recorder.h"

#include "base/errors.h"
#include "base/files.h"
#include "base/type_builder.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "framework/foundation/quorin_foundation.h"

namespace Quorin::Media {

std::shared_ptr<NativeVideoRecorder> NativeVideoRecorder::Create(int frameWidth, int frameHeight) {
    if (IFactory* factory = Base::Slot<IFactory>::Find()) {
        return factory->Create(frameWidth, frameHeight);
    }
    return std::make_shared<NativeVideoRecorder_Dummy>(frameWidth, frameHeight);
}

bool NativeVideoRecorder::StartRecording(const std::string& outputFilePath) {
    ThrowIfDisposed();
    if (_inProgress) {
        return false;
    }
    _inProgress = StartRecordingImpl(outputFilePath.empty() ? GetDefaultPath() : outputFilePath);
    return _inProgress;
}

bool NativeVideoRecorder::StopRecording(StopRecordingCallback callback) {
    ThrowIfDisposed();
    return std::exchange(_inProgress, false) && StopRecordingImpl(std::move(callback));
}

bool NativeVideoRecorder::AppendFrame(const Engine::Texture& texture, int framesCount, int framesPerSecond) {
    ThrowIfDisposed();
    return _inProgress && AppendFrameImpl(texture.GetPicture().pixels, framesCount, framesPerSecond);
}

std::string NativeVideoRecorder::GetDefaultPath() const {
    return Base::Path::Combine(QuorinFoundation::Instance().InternalStoragePath(), "vcr_temp.mp4");
}

bool NativeVideoRecorder::AppendPngFrameImpl(const Base::Bytes&, int, int) {
    return false;
}

void NativeVideoRecorder::ThrowIfDisposed() const {
    if (_isDisposed) {
        throw Base::ObjectDisposedError("NativeVideoRecorder");
    }
}

void VideoRecorder::Describe(Base::TypeBuilder<VideoRecorder>& type) {
    type.Field("frameWidth", &VideoRecorder::_frameWidth).Field("frameHeight", &VideoRecorder::_frameHeight);
}

bool VideoRecorder::StartRecording(const std::string& path) {
    if (InProgress()) {
        return false;
    }
    _recorder = NativeVideoRecorder::Create(_frameWidth, _frameHeight);
    if (!_recorder->StartRecording(path)) {
        Clear();
        return false;
    }
    _renderTexture = std::make_shared<Engine::RenderTexture>(_frameWidth, _frameHeight);
    _captureTexture = std::make_shared<Engine::Texture>(_frameWidth, _frameHeight);
    FrameCamera()->SetTargetTexture(_renderTexture);
    return true;
}

bool VideoRecorder::StopRecording(NativeVideoRecorder::StopRecordingCallback callback) {
    if (!InProgress()) {
        return false;
    }
    // Held here, because a recorder that answers at once is dropped inside its own call.
    const auto recorder = _recorder;
    return recorder->StopRecording(
        [self = Engine::Ref(this), stopped = std::weak_ptr(recorder), callback](const std::string& path) {
            // The next recording may have begun while this file was being finished.
            if (self && self->_recorder == stopped.lock()) {
                self->Clear();
            }
            callback(path);
        });
}

bool VideoRecorder::AppendFrame(int framesCount, int framesPerSecond) {
    if (!InProgress()) {
        return false;
    }
    const auto previous = Engine::RenderTexture::Active();
    bool isAppended = false;
    Engine::Log::Guard([&] { isAppended = CaptureFrame(framesCount, framesPerSecond); });
    Engine::RenderTexture::SetActive(previous);
    if (const auto camera = FrameCamera()) {
        camera->SetEnabled(false);
    }
    return isAppended;
}

Engine::Ref<Engine::Camera> VideoRecorder::FrameCamera() {
    if (!_camera) {
        _camera = GetComponent<Engine::Camera>();
    }
    return _camera;
}

bool VideoRecorder::CaptureFrame(int framesCount, int framesPerSecond) {
    Engine::RenderTexture::SetActive(_renderTexture);
    FrameCamera()->Render();
    _captureTexture->ReadPixels({0, 0, static_cast<float>(_frameWidth), static_cast<float>(_frameHeight)});

    // A video has no transparency.
    Engine::Picture frame = _captureTexture->GetPicture();
    for (Engine::Color32& pixel : frame.pixels) {
        pixel.a = 255;
    }
    _captureTexture->SetPicture(std::move(frame));
    return _recorder->AppendFrame(*_captureTexture, framesCount, framesPerSecond);
}

void VideoRecorder::Clear() {
    if (const auto camera = FrameCamera()) {
        camera->SetTargetTexture(nullptr);
        camera->SetEnabled(false);
    }
    if (const auto recorder = std::move(_recorder)) {
        recorder->Dispose();
    }
    _renderTexture.reset();
    _captureTexture.reset();
}

}  // namespace Quorin::Media

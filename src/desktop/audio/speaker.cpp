/*
 * Opens the default audio device through SDL, which then calls Fill on its own thread for stereo
 * float samples mixed by the engine. Without a device, `_device` stays 0 and pausing does nothing.
 */
#include "desktop/audio/speaker.h"

#include <SDL.h>

#include <algorithm>
#include <span>

#include "engine/audio/audio_output.h"
#include "engine/core/log.h"

namespace Desktop {

namespace {

/// About 23 ms.
constexpr int BLOCK_FRAMES = 1024;

/// Called on the audio device's thread, below the library's own frames: a failure plays silence.
void Fill(void* output, Uint8* bytes, int byteCount) noexcept {
    // SDL counts bytes: 1024 stereo frames are 8192 bytes, or 2048 samples.
    const std::span<float> samples{reinterpret_cast<float*>(bytes), byteCount / sizeof(float)};
    try {
        static_cast<Engine::AudioOutput*>(output)->Mix(samples);
    } catch (...) {
        std::ranges::fill(samples, 0.0f);
        Engine::Log::Exception(std::current_exception());
    }
}

}  // namespace

Speaker::Speaker() {
    SDL_AudioSpec format{};
    format.freq = Engine::SAMPLE_RATE;
    format.format = AUDIO_F32SYS;
    format.channels = 2;
    format.samples = BLOCK_FRAMES;
    format.callback = Fill;
    format.userdata = &Engine::AudioOutput::Instance();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        // No changes to the format are allowed, so SDL converts where the device differs.
        _device = SDL_OpenAudioDevice(nullptr, SDL_FALSE, &format, nullptr, 0);
    }
    if (!_device) {
        Engine::Log::Warning(std::string("Playing without sound: ") + SDL_GetError());
    }
    Engine::AudioOutput::Instance().SetHasDevice(_device != 0);
    // SDL opens a device paused; this starts the callbacks.
    SetPaused(false);
}

Speaker::~Speaker() {
    if (_device) {
        // Once this returns, Fill is no longer called.
        SDL_CloseAudioDevice(_device);
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    Engine::AudioOutput::Instance().SetHasDevice(false);
}

void Speaker::SetPaused(bool isPaused) {
    if (_device) {
        SDL_PauseAudioDevice(_device, isPaused);
    }
}

}  // namespace Desktop

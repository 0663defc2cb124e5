/*
 * Registers types under fixed names, ties the ".wav" ending to a function that reads a sound, and
 * leaves render and UI types to their own registration functions.
 */
#include "engine/register_types.h"

#include "base/files.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_source.h"
#include "engine/localization/language_manager.h"
#include "engine/render/render_types.h"
#include "engine/scene/describe.h"
#include "engine/ui/ui_types.h"

namespace {

using namespace Engine;

// Reads the whole file into memory first, as `FromWav` takes its bytes.
std::shared_ptr<Asset> ReadSound(const std::string& file) {
    return AudioClip::FromWav(Base::Files::ReadBytes(file));
}

}  // namespace

void Libraries::Engine::RegisterTypes() {
    Base::RegisterType<TextAsset>("Engine.TextAsset");
    Base::RegisterType<LanguageList>("Engine.LanguageList");
    Base::RegisterType<LanguageTable>("Engine.LanguageTable");
    Base::RegisterType<AudioMixer>("Engine.AudioMixer");
    Base::RegisterType<AudioSource>("Engine.AudioSource");
    Resources::RegisterLoader(".wav", ReadSound);
    RegisterRenderTypes();
    RegisterUiTypes();
}

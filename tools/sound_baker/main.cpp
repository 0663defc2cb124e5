/*
 * Synthesizes a sound from a recipe file and writes it as WAV, reporting failures on stderr with
 * exit code 1, or 2 for a wrong argument count.
 */
#include <filesystem>
#include <fstream>
#include <iostream>

#include "sound_baker/synthesizer.h"
#include "sound_baker/wav.h"

namespace {

void Bake(const std::filesystem::path& recipePath, const std::filesystem::path& soundPath) {
    std::ifstream recipe(recipePath);
    if (!recipe) {
        throw std::runtime_error("cannot read the recipe");
    }
    // Finished before the output is opened, which would truncate an earlier sound.
    const std::string wav = SoundBaker::EncodeWav(SoundBaker::Synthesize(SoundBaker::ReadRecipe(recipe)));
    // A bare file name has no parent path until it is made absolute.
    std::filesystem::create_directories(std::filesystem::absolute(soundPath).parent_path());
    std::ofstream sound(soundPath, std::ios::binary);
    if (!(sound << wav).flush()) {
        throw std::runtime_error("cannot write " + soundPath.string());
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "Usage: sound-baker RECIPE.sound RESULT.wav\n";
        return 2;
    }
    try {
        Bake(argv[1], argv[2]);
    } catch (const std::exception& error) {
        std::cerr << argv[1] << ": " << error.what() << '\n';
        return 1;
    }
    return 0;
}

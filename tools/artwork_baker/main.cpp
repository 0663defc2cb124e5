/*
 * Bakes one drawing into a mesh file, or several drawings into a single contact sheet image.
 * `main` chooses by the arguments and turns any standard exception into a message and exit code 1;
 * a command line that fits neither form gives 2.
 */
#include <cstdio>
#include <fstream>
#include <span>
#include <stdexcept>

#include "artwork_baker/contact_sheet.h"

namespace {

constexpr char USAGE[] =
    "usage: artwork-baker DRAWING.svg ARTWORK.mesh\n"
    "       artwork-baker --sheet SHEET.png DRAWING.svg...\n";

void BakeMesh(const std::filesystem::path& drawing, const std::filesystem::path& mesh) {
    // Bakes before touching the disk, so a drawing that throws leaves an earlier mesh as it was.
    const std::string bytes = ArtworkBaker::EncodeMesh(ArtworkBaker::BakeFile(drawing));
    std::filesystem::create_directories(std::filesystem::absolute(mesh).parent_path());
    // Without the flush, a late write error would surface only in the stream's destructor, which
    // cannot report it.
    if (!(std::ofstream(mesh, std::ios::binary) << bytes << std::flush)) {
        throw std::runtime_error(mesh.string() + ": cannot be written");
    }
}

void DrawSheet(const std::filesystem::path& sheet, std::span<const std::string> drawings) {
    std::vector<ArtworkBaker::Artwork> artworks;
    for (const std::filesystem::path drawing : drawings) {
        artworks.push_back(ArtworkBaker::BakeFile(drawing));
        std::printf("%s: %zu pieces\n", drawing.stem().c_str(), artworks.back().size());
    }
    ArtworkBaker::WriteContactSheet(artworks, sheet);
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    try {
        if (arguments.size() >= 3 && arguments[0] == "--sheet") {
            DrawSheet(arguments[1], std::span(arguments).subspan(2));
        } else if (arguments.size() == 2 && !arguments[0].starts_with("--")) {
            // `--sheet SHEET.png` without drawings also has two arguments; the prefix test sends
            // it to the usage text.
            BakeMesh(arguments[0], arguments[1]);
        } else {
            std::fputs(USAGE, stderr);
            return 2;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}

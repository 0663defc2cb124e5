#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <random>
#include <string_view>
#include <thread>

#include <zlib.h>

#include "base/files.h"
#include "desktop/graphics/sdl_picture_codec.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scenes.h"
#include "game/puzzle/photo/photo_import_page.h"
#include "game/puzzle/photo/puzzle_generator.h"
#include "game/puzzle/photo/slider.h"
#include "game_support/gallery_test.h"
#include "measuring.h"
#include "presentation/scenes/scene_manager.h"
#include "support/test_pictures.h"

namespace Benchmarks {

namespace {

constexpr int TUTORIAL_ARTWORKS = 3;
constexpr int QUALITY = 90;
constexpr int BEST_QUALITY = 100;
constexpr auto FRAME_TIME = std::chrono::microseconds(16'667);
constexpr int WARM_UP_FRAMES = 10;

/// The longest frames on the main thread: the game's step alone, and with the drawing.
struct LongestFrames {
    double step = 0;
    double whole = 0;
};

double Milliseconds(std::chrono::steady_clock::duration time) {
    return std::chrono::duration<double, std::milli>(time).count();
}

/// A camera's sizes, in the shape of 4 : 3.
struct PhotoSize {
    int width, height;
};

PhotoSize SizeOf(int megapixels) {
    const int height = static_cast<int>(std::lround(std::sqrt(megapixels * 1e6 * 3 / 4)));
    return {height * 4 / 3, height};
}

/// Cells of random colour with grain, so that the file is about as large as a phone's photo of that size, and
/// the puzzle has edges to find everywhere.
Base::Bytes PhotoJpeg(PhotoSize size) {
    return Testing::WriteJpeg(
        {.width = size.width, .height = size.height, .quality = QUALITY, .isSmallest = false});
}

/// The photo import page of a returning player, which draws each frame and keeps to 60 of them a second.
class ImportPage : public Bench<Testing::GalleryTest> {
public:
    ImportPage() {
        StoreProgress(TUTORIAL_ARTWORKS);
        OpenGallery();
        Quorin::SceneManager::Instance()->SwitchScene(
            Quorin::SelfAnimatibleOutTransition(
                Engine::FindComponent<Quorin::SceneScreen>()->Owner().GetScene()),
            Quorin::SelfAnimatibleInTransition("PhotoImport"),
            Quorin::SceneManager::TransitionType::Sequentially);
        WaitForScene("PhotoImport");
        _page = Engine::FindComponent<Kelvary::PhotoImportPage>();
        _page->LevelSlider->SetValue(1);
        // The first frames that draw also compile and upload what the page shows before it has a puzzle.
        LongestFrames warmUp;
        for (int frame = 0; frame < WARM_UP_FRAMES; ++frame) {
            Frame(warmUp);
        }
    }

    using GalleryTest::DataFolder;

    /// From the file's name to the first puzzle on the screen. Also notes the longest frames until the page
    /// has finished with the photo.
    double Import(const std::string& path, LongestFrames& frames) {
        // What the page shows before its first puzzle, put back so that the puzzle's arrival can be seen.
        // With nothing in its place the screen would stop being multisampled, which the page never does, and
        // the renderer would prepare for that anew in the middle of the first import.
        const auto placeholder = std::make_shared<Engine::Mesh>();
        placeholder->SetVertices({{}, {}, {}});
        placeholder->SetTriangles({0, 1, 2});
        _page->PuzzleViewFilter->SetSharedMesh(placeholder);
        const auto start = std::chrono::steady_clock::now();
        _page->StartRoutine(_page->GetTexture(path, {}));
        while (_page->PuzzleViewFilter->SharedMesh() == placeholder) {
            Frame(frames);
        }
        const double milliseconds = Milliseconds(std::chrono::steady_clock::now() - start);
        // The first cycle makes a second puzzle of the same photo; its frames count too.
        while (_page->IsGenerating()) {
            Frame(frames);
        }
        return milliseconds;
    }

    int Pieces() const { return _page->PuzzleViewFilter->SharedMesh()->VertexCount() / 3; }

private:
    void Frame(LongestFrames& frames) {
        const auto start = std::chrono::steady_clock::now();
        Step();
        const auto stepped = std::chrono::steady_clock::now();
        ShowFrame();
        frames.step = std::max(frames.step, Milliseconds(stepped - start));
        frames.whole = std::max(frames.whole, Milliseconds(std::chrono::steady_clock::now() - start));
        std::this_thread::sleep_until(start + FRAME_TIME);
    }

    Engine::Ref<Kelvary::PhotoImportPage> _page;
};

/// From the bytes of a photo of that many megapixels in a file to the puzzle at the highest detail, while the
/// page goes on drawing frames.
void ImportPhoto(benchmark::State& state) {
    const PhotoSize size = SizeOf(static_cast<int>(state.range(0)));
    ImportPage page;
    const std::string path = page.DataFolder() + "/photo.jpg";
    Base::Files::WriteAtomically(path, PhotoJpeg(size));
    Timings imports;
    LongestFrames frames;
    for (auto _ : state) {
        imports.Add(page.Import(path, frames));
    }
    imports.Report(state);
    state.counters["longest_frame_ms"] = frames.whole;
    state.counters["longest_step_ms"] = frames.step;
    state.counters["pieces"] = page.Pieces();
    state.counters["megabytes"] = static_cast<double>(Base::Files::ReadBytes(path).size()) / 1e6;
}

BENCHMARK(ImportPhoto)->Arg(12)->Arg(18)->Iterations(Rounds(10));

/// How much more memory the game holds at most while it turns a large photo's file into a puzzle, over what
/// it held before, against the size of the file. A small photo goes first, so that what the page keeps from
/// its first puzzle is not counted.
void ImportPhotoPeak(benchmark::State& state) {
    ImportPage page;
    const std::string small = page.DataFolder() + "/small.jpg", large = page.DataFolder() + "/large.jpg";
    Base::Files::WriteAtomically(small, PhotoJpeg(SizeOf(1)));
    // At the best quality, so that the file is as large as a camera's largest.
    const PhotoSize size = SizeOf(static_cast<int>(state.range(0)));
    Base::Files::WriteAtomically(
        large,
        Testing::WriteJpeg(
            {.width = size.width, .height = size.height, .quality = BEST_QUALITY, .isSmallest = false}));
    LongestFrames frames;
    page.Import(small, frames);
    for (auto _ : state) {
        const double before = LowerPeak();
        page.Import(large, frames);
        state.counters["peak_growth_mb"] = PeakMegabytes() - before;
    }
    state.counters["file_mb"] = static_cast<double>(Base::Files::Size(large)) / 1e6;
}

BENCHMARK(ImportPhotoPeak)->Arg(48)->Iterations(1);

/// A PNG of one colour and alpha, deflated a row at a time, as the common tools write a flat picture.
Base::Bytes FlatPng(int width, int height) {
    const auto bigEndian = [](Base::Bytes& to, std::uint32_t value) {
        for (const int shift : {24, 16, 8, 0}) {
            to.push_back(static_cast<std::uint8_t>(value >> shift));
        }
    };
    const auto chunk = [&bigEndian](Base::Bytes& png, std::string_view name, const Base::Bytes& data) {
        bigEndian(png, static_cast<std::uint32_t>(data.size()));
        const std::size_t start = png.size();
        png.insert(png.end(), name.begin(), name.end());
        png.insert(png.end(), data.begin(), data.end());
        bigEndian(png,
                  static_cast<std::uint32_t>(crc32(0, &png[start], static_cast<uInt>(png.size() - start))));
    };
    // Each row with its filter byte of 0.
    constexpr std::uint8_t COLOUR[] = {40, 150, 220, 255};
    Base::Bytes row(1 + static_cast<std::size_t>(width) * std::size(COLOUR));
    for (std::size_t i = 1; i < row.size(); ++i) {
        row[i] = COLOUR[(i - 1) % std::size(COLOUR)];
    }
    Base::Bytes data, out(1 << 16);
    z_stream stream{};
    deflateInit(&stream, Z_DEFAULT_COMPRESSION);
    for (int y = 0; y <= height; ++y) {
        stream.next_in = row.data();
        stream.avail_in = y < height ? static_cast<uInt>(row.size()) : 0;
        do {
            stream.next_out = out.data();
            stream.avail_out = static_cast<uInt>(out.size());
            deflate(&stream, y < height ? Z_NO_FLUSH : Z_FINISH);
            data.insert(data.end(), out.data(), out.data() + (out.size() - stream.avail_out));
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    Base::Bytes header;
    bigEndian(header, static_cast<std::uint32_t>(width));
    bigEndian(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});
    Base::Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", data);
    chunk(png, "IEND", {});
    return png;
}

/// Decoding, as the photo page does, the costliest pictures that the budget lets in whatever their bytes: of
/// the largest size that phones take, a flat progressive JPEG, which holds its coefficients whole, a flat PNG
/// in colour and alpha, which inflates four samples a pixel, and a flat JPEG of a hundred scans, each a pass
/// over the blocks of a colour or all three. Each in a process of its own.
void DecodeLargestFlatPicture(benchmark::State& state) {
    constexpr int WIDTH = 12000, HEIGHT = 9000;
    const Base::Bytes file =
        state.range(0) == 1 ? FlatPng(WIDTH, HEIGHT)
        : state.range(0) == 2
            ? Testing::WriteJpeg({.width = WIDTH,
                                  .height = HEIGHT,
                                  .isFlat = true,
                                  .isArithmetic = true,
                                  .scans = Testing::ColourHundredScans()})
            : Testing::WriteJpeg({.width = WIDTH, .height = HEIGHT, .isProgressive = true, .isFlat = true});
    Desktop::SdlPictureCodec codec;
    Timings decodings;
    double peakGrowth = 0;
    for (auto _ : state) {
        const double before = LowerPeak();
        decodings.Measure([&] {
            if (!codec.DecodeForSide(file, Kelvary::PhotoImport::PuzzleGenerator::INPUT_SIDE)) {
                state.SkipWithError("refused");
            }
        });
        peakGrowth = std::max(peakGrowth, PeakMegabytes() - before);
    }
    decodings.Report(state);
    state.counters["peak_growth_mb"] = peakGrowth;
    state.counters["file_kb"] = static_cast<double>(file.size()) / 1e3;
}

BENCHMARK(DecodeLargestFlatPicture)->Arg(0)->Arg(1)->Arg(2)->Iterations(Rounds(5));

}  // namespace

}  // namespace Benchmarks

/*
 * Answers what the game asks about its program, folders, device and screen. Most answers come
 * straight from `Runtime::Options()`; what can change during the run, such as the frame rate,
 * reachability and the colours around the screen, lives in one `Surroundings` object. Links and
 * the clipboard go to an `IShell`, and do nothing where none is installed. The surround colours
 * are computed at each request by laying the covers over the base colours.
 */
#include "engine/core/application.h"

#include <algorithm>
#include <atomic>

#include "base/errors.h"
#include "base/files.h"
#include "base/guid.h"
#include "engine/core/kept_file.h"
#include "engine/core/log.h"
#include "engine/core/run_state.h"

namespace Engine {

namespace {

/// The screen is taken to be as wide as a phone's, in inches, however many pixels it has.
constexpr float SCREEN_WIDTH_INCHES = 2.7f;

struct Surroundings {
    // The one atomic member, so reachability may be set and read on different threads; the others
    // have no such protection.
    std::atomic<NetworkReachability> reachability = NetworkReachability::LocalNetwork;
    int targetFrameRate = 60;
    std::string deviceId;
    Color surroundTop = Color::Black();
    Color surroundBottom = Color::Black();
    struct Cover {
        const void* owner;
        int order;
        std::function<Screen::SurroundCover()> colors;
    };
    /// From the lowest order up.
    std::vector<Cover> surroundCovers;
};

Base::Static<Surroundings> surroundings;

std::string ReadOrMakeDeviceId() {
    const std::string file = Application::DataFolder() + "/device_id";
    // Made up front, so that a failed read or write still has an id to return.
    const std::string fresh = Base::Guid::New().ToString("N");
    try {
        if (Base::Files::Exists(file)) {
            // Text that does not parse as an id is replaced below. A read that throws `IoError`
            // skips the write, so the stored id stays for a later run.
            if (const auto stored = Base::Guid::TryParse(Base::Files::ReadText(file))) {
                return stored->ToString("N");
            }
        }
        MakeWayForFile(file);
        Base::Files::WriteAtomically(file, fresh);
    } catch (const Base::IoError& error) {
        Log::Warning(std::string("The device id lasts for this run only: ") + error.what());
    }
    return fresh;
}

}  // namespace

namespace Application {

std::string ProductName() {
    return Runtime::Options().productName;
}

std::string Identifier() {
    return Runtime::Options().identifier;
}

std::string Version() {
    return Runtime::Options().version;
}

bool IsDebugBuild() {
    return Runtime::Options().isDebugBuild;
}

std::string DataFolder() {
    return Runtime::Options().dataFolder;
}

std::string CacheFolder() {
    const std::string folder = DataFolder() + "/cache";
    Base::Files::CreateFolder(folder);
    return folder;
}

std::string AssetFolder() {
    const auto& folders = Runtime::Options().assetFolders;
    return folders.empty() ? "." : folders.front();
}

std::string StreamingFolder() {
    for (const std::string& folder : Runtime::Options().assetFolders) {
        if (Base::Files::FolderExists(folder + "/streaming")) {
            return folder + "/streaming";
        }
    }
    // No asset folder has one, so this path may not exist.
    return AssetFolder() + "/streaming";
}

std::string DeviceId() {
    // Empty means not asked for yet. Keeping the result gives one id for the whole run, even when
    // it could not be written.
    if (surroundings->deviceId.empty()) {
        surroundings->deviceId = ReadOrMakeDeviceId();
    }
    return surroundings->deviceId;
}

NetworkReachability Reachability() {
    return surroundings->reachability;
}

void SetReachability(NetworkReachability reachability) {
    surroundings->reachability = reachability;
}

int TargetFrameRate() {
    return surroundings->targetFrameRate;
}

void SetTargetFrameRate(int rate) {
    surroundings->targetFrameRate = rate;
}

void OpenUrl(const std::string& url) {
    IShell* const shell = Base::Slot<IShell>::Find();
    // An empty address can only fail to open, so the shell is not asked.
    if (shell && !url.empty()) {
        shell->OpenUrl(url);
    }
}

void SetClipboard(const std::string& text) {
    if (IShell* shell = Base::Slot<IShell>::Find()) {
        shell->SetClipboard(text);
    }
}

void Quit() {
    // Only sets a flag; the caller carries on as usual.
    Detail::CurrentRun().isQuitRequested = true;
}

}  // namespace Application

namespace Screen {

int Width() {
    return Runtime::Options().screenWidth;
}

int Height() {
    return Runtime::Options().screenHeight;
}

Vector2 Size() {
    return {static_cast<float>(Width()), static_cast<float>(Height())};
}

Rect SafeArea() {
    const Rect& area = Runtime::Options().safeArea;
    // A width of 0 or less means that no safe area was given, and the whole screen counts.
    return area.width > 0 ? area : Rect::FromCorners({0, 0}, Size());
}

float Dpi() {
    // For example, a width of 1080 pixels gives 1080 / 2.7 = 400.
    return Size().x / SCREEN_WIDTH_INCHES;
}

ScreenOrientation Orientation() {
    // Only two of the four orientations are ever reported, and a square screen counts as portrait.
    return Width() > Height() ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}

namespace {

/// The colour of one end of the bars, from what lies beneath up.
Color SurroundEnd(Color SurroundCover::*end, const Color& bare) {
    Color colour = bare;
    for (const auto& cover : surroundings->surroundCovers) {
        // Runs the owner's callback in the middle of the loop, so it must not add or remove
        // covers: that would invalidate the iteration.
        const Color above = cover.colors().*end;
        // The target borrows the alpha of the colour so far, so a cover's alpha serves only as its
        // weight. White at alpha 0.25 over opaque black gives 0.25 in each channel, still opaque.
        colour = Color::Lerp(colour, {above.r, above.g, above.b, colour.a}, above.a);
    }
    return colour;
}

}  // namespace

Color SurroundTop() {
    return SurroundEnd(&SurroundCover::top, surroundings->surroundTop);
}

Color SurroundBottom() {
    return SurroundEnd(&SurroundCover::bottom, surroundings->surroundBottom);
}

void SetSurroundColors(const Color& top, const Color& bottom) {
    surroundings->surroundTop = top;
    surroundings->surroundBottom = bottom;
}

void AddSurroundCover(const void* owner, int order, std::function<SurroundCover()> colors) {
    // Keeps one cover per owner. Adding again also moves it above others of the same order.
    RemoveSurroundCover(owner);
    auto& covers = surroundings->surroundCovers;
    // Finds the place after all equal orders, so the newest lies on top: with orders 0, 5, 5, a
    // new 5 goes last and a 3 goes second. `SurroundEnd` relies on this sorting.
    const auto above = std::ranges::upper_bound(covers, order, {}, &Surroundings::Cover::order);
    covers.insert(above, {owner, order, std::move(colors)});
}

void RemoveSurroundCover(const void* owner) {
    // An owner without a cover is no error, which `AddSurroundCover` needs for a first cover.
    std::erase_if(surroundings->surroundCovers, [owner](const auto& cover) { return cover.owner == owner; });
}

}  // namespace Screen

}  // namespace Engine

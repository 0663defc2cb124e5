#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"

namespace Engine {

enum class NetworkReachability { NotReachable = 0, Carrier = 1, LocalNetwork = 2 };

/// What the platform does outside the game's window. Installed through `Base::Slot`; optional.
class IShell {
public:
    virtual ~IShell() = default;
    virtual void OpenUrl(const std::string& url) = 0;
    virtual void SetClipboard(const std::string& text) = 0;
};

/// The running program and its surroundings. Folder paths have no trailing slash.
namespace Application {

std::string ProductName();
/// Part of stored keys: never change it.
std::string Identifier();
std::string Version();
bool IsDebugBuild();

/// Where progress is kept. It exists.
std::string DataFolder();
/// For files that may be lost; inside the data folder, and made when asked for.
std::string CacheFolder();
/// The first of the folders that hold the assets.
std::string AssetFolder();
/// Assets that are read as plain files.
std::string StreamingFolder();

/// Random, and kept in the data folder.
std::string DeviceId();

NetworkReachability Reachability();
void SetReachability(NetworkReachability reachability);

/// Frames a second; the host keeps to it.
int TargetFrameRate();
void SetTargetFrameRate(int rate);

/// An empty address does nothing.
void OpenUrl(const std::string& url);
void SetClipboard(const std::string& text);

/// Asks for the normal shutdown, which follows this frame.
void Quit();

}  // namespace Application

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

/// The logical screen, fixed for the run, in pixels from the bottom left.
namespace Screen {

int Width();
int Height();
Vector2 Size();
/// The part that no notch or system bar covers.
Rect SafeArea();
float Dpi();
ScreenOrientation Orientation();

/// What a window of another shape shows around the screen, which keeps its own shape there: above it the top
/// colour, below it the bottom one, and beside it a blend of the two for each row, as a gradient from the
/// screen's bottom edge to its top would have. They are the colours set here, opaque black until the game
/// gives them, with the covers laid over them.
Color SurroundTop();
Color SurroundBottom();
void SetSurroundColors(const Color& top, const Color& bottom);

/// Something drawn over the whole screen, which the bars continue: its straight colours at the screen's top
/// and bottom rows, whose alpha is how much of what lies under it they hide.
struct SurroundCover {
    Color top;
    Color bottom;
};

/// `colors` is asked whenever the bars are painted, so that they follow the cover within the frame. Covers
/// of a higher order lie over those of a lower one. An owner has one cover, which it removes before it goes.
void AddSurroundCover(const void* owner, int order, std::function<SurroundCover()> colors);
void RemoveSurroundCover(const void* owner);

}  // namespace Screen

}  // namespace Engine

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/bytes.h"
#include "base/event.h"

// The game's side of our native library set. None of it is linked on this platform: the calls do nothing, and
// nobody calls the entry points.

namespace Engine {
class Texture;
}

namespace Modules::General::ZmApplicationStateRegister {

/// True on going to the background, false on coming back. Only the entry point raises it: wired to the
/// window's focus, it would wake advertising and notifications.
inline Base::StaticEvent<bool> OnApplicationEnteredBackground;

/// The native entry point; true when the application has become active.
inline void ApplicationChangedState(bool result) {
    OnApplicationEnteredBackground->Raise(!result);
}

}  // namespace Modules::General::ZmApplicationStateRegister

/// Shows nothing, and never calls a button's callback. Showing or hiding before `Initialize` throws.
namespace ZmSystemPopupManager {

constexpr const char* NoSystemPopupManagerText = "ZmSystemPopupManager: You need to Initialize() it first!";

void Initialize();

/// Warns of an absent text.
void ShowPopupWithoutButtons(std::optional<std::string_view> title, std::optional<std::string_view> message);
void HidePopupWithoutButtons();
void ShowPopUp(std::string_view title, std::string_view message, std::string_view buttonTitle,
               const Base::Action& callback);
void ShowPopUpWithTwoButtons(std::string_view title, std::string_view message,
                             std::string_view firstButtonTitle, std::string_view secondButtonTitle,
                             const Base::Action& firstButtonCallback,
                             const Base::Action& secondButtonCallback, bool isVerticalLayout,
                             bool isSecondButtonBold);

/// Keeps a button's callback, and gives the id by which the native side names it; empty for none.
std::string CheckCallback(Base::Action callback);
/// The native entry point. Each id answers once.
void PopUpManagerCallback(const std::string& callbackName);

}  // namespace ZmSystemPopupManager

namespace ZmMemoryWarningManager {

using ZmMemoryManagerDelegate = void (*)();

void RegisterMemoryWarning(Base::Action callback);
void UnregisterMemoryWarning(const Base::Action& callback);
/// The native entry point.
void MemoryWarningCallback();

}  // namespace ZmMemoryWarningManager

namespace ZmRatePopupManager {

inline bool IsAvalaiblePopUp() {
    return false;
}

inline void ShowPopUp() {}

}  // namespace ZmRatePopupManager

namespace ZmSwipeHandlerManager {

inline void Update() {}

inline std::string PopHistory() {
    return {};
}

}  // namespace ZmSwipeHandlerManager

namespace ZmSystemSharingManager {

inline void Share(std::string_view /*text*/, std::string_view /*imagePath*/, std::string_view /*url*/) {}
inline void Share(std::string_view /*text*/, const Engine::Texture* /*imageTexture*/,
                  std::string_view /*url*/) {}
inline void Share(std::string_view /*text*/, Base::ByteView /*imageBytes*/, int /*widthImage*/,
                  int /*heightImage*/, std::string_view /*url*/) {}

}  // namespace ZmSystemSharingManager

#include "partner_sdk/bridge/vnsdk_behaviour.h"

#include <algorithm>

#include "base/errors.h"
#include "base/files.h"
#include "base/text.h"
#include "engine/core/application.h"
#include "engine/render/draw.h"
#include "partner_sdk/bridge/vnsdk.h"

namespace {

constexpr std::size_t MAX_LOG_BYTES = 10'240;

struct Route {
    std::string_view message;
    /// Null for a message that is known, and ignored.
    VNSDK::Listener VNSDK::*listener;
};

constexpr Route ROUTES[] = {
    {"onLoginSuccess", &VNSDK::onloginSuccessAction},
    {"loginSuccess", &VNSDK::onloginSuccessAction},
    {"logoutSuccess", &VNSDK::onlogoutSuccessAction},
    {"loginError", &VNSDK::onloginErrorAction},
    {"onLogoutSuccess", nullptr},
    {"onLogoutFailed", nullptr},
    {"adStatus", &VNSDK::onadFeedBackAction},
    {"load_ad_config_success", &VNSDK::onLoad_ad_config_success},
    {"load_ad_config_fail", &VNSDK::onLoad_ad_config_fail},
    {"isExitWindow", &VNSDK::onExitAction},
    {"cancelAccountDataCallback", &VNSDK::onCancelAccountDataCallback},
    {"shareSuccess", &VNSDK::onshareSuccess},
    {"shareCancel", &VNSDK::onshareCancel},
    {"shareError", &VNSDK::onshareError},
    {"ENGINE_SHARE_CALLBACK", &VNSDK::onShareCallBack},
    {"loaderSuccess", &VNSDK::onloaderSuccess},
    {"loaderFail", &VNSDK::onloaderFail},
    {"getFriendsList", &VNSDK::ongetFriendsListAction},
    {"gravityMsg", &VNSDK::onGravityMsgListion},
    {"gyroscopeMsg", &VNSDK::onGyroscopeMsgListion},
    {"locationMsg", &VNSDK::onLocationData},
    {"photoAlbumSuccess", &VNSDK::onPHOTO_Msg_Action},
    {"photoAlbumError", &VNSDK::onPHOTO_Msg_Action},
    {"pushMsg", &VNSDK::PUSH_MSG},
    {"pushToken", &VNSDK::PUSH_MSG},
    {"pushErrorMsg", &VNSDK::PUSH_MSG},
    {"is_first_run", &VNSDK::onIs_first_run},
    {"getHotUpdateConfigCallback", &VNSDK::OnGetHotUpdateConfig},
    {"verifyResultCallback", &VNSDK::onVerifyResultAction},
    {"startVerifyActivityCallback", &VNSDK::onStartVerify_Success},
    {"startVerifyActivityFailed", &VNSDK::onStartVerify_Failed},
    {"verifyIDCardCallback", &VNSDK::onVerifyIDCardCallback},
    {"verifyIDCardFailed", &VNSDK::onVerifyIDCardFailed},
    {"remainingTimeCallback", &VNSDK::onRemainingTimeCallback},
    {"realNameResultCallback", &VNSDK::onRealNameResultCallback},
    {"getABTestVersionCallBack", &VNSDK::onGetABTestVersionCallBack},
    {"permissionRequestResult", &VNSDK::onrequestPermissionCallBack},
};

Base::Static<Engine::Ref<VNSDKBehaviour>> firstBehaviour;

const char* LabelOf(Engine::LogType type) {
    switch (type) {
        case Engine::LogType::Error:
            return "Error";
        case Engine::LogType::Assert:
            return "Assert";
        case Engine::LogType::Exception:
            return "nException";
        default:
            return "default";
    }
}

/// On Android the data folder lies inside the storage's "Android" folder; elsewhere it is all there is.
std::string CapturePath(const std::string& filePath) {
    const std::vector<std::string> names = Base::Split(filePath, '/');
    const auto staysInside = [](const std::string& name) {
        return name == "." || Base::Path::IsPlainName(name);
    };
    // The path comes from the partner: ".." or an absolute path would write outside the storage.
    if (!std::all_of(names.begin(), names.end(), staysInside)) {
        throw Base::ArgumentError("A screenshot needs a plain relative path, not \"" + filePath + "\".",
                                  "filePath");
    }
    const std::string dataFolder = Engine::Application::DataFolder();
    const std::size_t android = dataFolder.find("Android");
    return android == std::string::npos ? dataFolder + "/" + filePath
                                        : dataFolder.substr(0, android) + filePath;
}

Base::Bytes ScreenAsPng(const Engine::Rect& rect) {
    Engine::DrawFrame();
    const Engine::Picture screen = Engine::ReadBack(nullptr);
    Engine::PictureCodec* codec = Base::Slot<Engine::PictureCodec>::Find();
    if (!codec || screen.pixels.empty()) {
        throw Base::NotSupportedError("There is no screen to capture.");
    }
    Engine::Picture picture(static_cast<int>(rect.width), static_cast<int>(rect.height));
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            picture.pixels[y * picture.width + x] =
                screen.At(static_cast<int>(rect.x) + x, static_cast<int>(rect.y) + y);
        }
    }
    return codec->EncodePng(picture);
}

}  // namespace

Engine::Ref<VNSDKBehaviour> VNSDKBehaviour::Instance() {
    return *firstBehaviour;
}

void VNSDKBehaviour::HandleCreate() {
    if (!*firstBehaviour) {
        *firstBehaviour = this;
    }
    Initialize();
}

void VNSDKBehaviour::HandleDestroy() {
    *firstBehaviour = nullptr;
}

bool VNSDKBehaviour::HandleMessage(const std::string& method, const std::string& text) {
    if (method == "getCapture") {
        getCapture(text);
        return true;
    }
    const auto route = std::find_if(std::begin(ROUTES), std::end(ROUTES),
                                    [&](const Route& row) { return row.message == method; });
    if (route == std::end(ROUTES)) {
        return false;
    }
    if (route->listener) {
        (VNSDK::Instance().*route->listener)(text);
    }
    return true;
}

void VNSDKBehaviour::Initialize() {
    Engine::Log::Received->Add(this, [this](const std::string& text, const std::string& trace,
                                            Engine::LogType type) { HandleMessage(text, trace, type); });
}

void VNSDKBehaviour::HandleMessage(const std::string& logString, const std::string& logStackTrace,
                                   Engine::LogType logType) {
    const bool isRepeat =
        logString == lastLogString && logStackTrace == lastLogStackTrace && logType == lastLogType;
    if (!VNSDK::Instance().bIsCollcetLog || (logString.empty() && logStackTrace.empty()) || isRepeat) {
        return;
    }
    lastLogString = logString;
    lastLogStackTrace = logStackTrace;
    lastLogType = logType;
    PostInfo(logType, ReturenString(Base::Format("{0}: {1}\nstack trace: {2}", LabelOf(logType), logString,
                                                 logStackTrace)));
}

std::string VNSDKBehaviour::ReturenString(const std::string& tempLog) {
    if (tempLog.size() <= MAX_LOG_BYTES) {
        return tempLog;
    }
    std::size_t end = 0;
    for (std::size_t next = 0; next <= MAX_LOG_BYTES; Base::NextCodePoint(tempLog, next)) {
        end = next;
    }
    std::string cut = tempLog.substr(0, end);
    if (end < MAX_LOG_BYTES) {
        Base::AppendUtf8(cut, Base::REPLACEMENT_CHARACTER);
    }
    return cut;
}

void VNSDKBehaviour::PostInfo(Engine::LogType logType, const std::string& log) {
    using enum Engine::LogType;
    if (logType == Error || logType == Assert || logType == Exception) {
        VNSDK::Instance().postErrorLog(log);
    }
}

void VNSDKBehaviour::getCapture(const std::string& filePath) {
    const Engine::Vector2 size = Engine::Screen::Size();
    StartRoutine(CaptureScreenshot2({0, 0, size.x, size.y}, filePath));
}

Engine::Routine VNSDKBehaviour::CaptureScreenshot2(Engine::Rect rect, std::string filePath) {
    const std::string fullPath = CapturePath(filePath);
    co_await Engine::EndOfFrame();
    Base::Files::WriteAtomically(fullPath, ScreenAsPng(rect));
    VNSDK::Instance().screenshot(fullPath);
}

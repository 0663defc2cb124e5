#include "desktop/partner/partner_stand_in.h"

#include <map>

#include "base/errors.h"
#include "base/files.h"
#include "base/guid.h"
#include "base/streams.h"
#include "base/value.h"
#include "desktop/partner/partner_pages.h"
#include "engine/core/application.h"
#include "engine/core/kept_file.h"
#include "engine/core/log.h"
#include "engine/native/native_bridge.h"
#include "engine/scene/scene_object.h"

namespace Desktop {

namespace {

using Base::Value;
using Engine::NativeArguments;
using Engine::NativeValue;

constexpr char PARTNER_CLASS[] = "com.vantorgames.engineCall.EngineCallImpl";
constexpr char CALL_OBJECT_FIELD[] = "engineCall";
constexpr char RECEIVER_NAME[] = "VNSdk";

constexpr char GUEST_FILE[] = "guest.json";
constexpr char CLOUD_LOG_FILE[] = "cloud_log.jsonl";
constexpr char OLDER_CLOUD_LOG_FILE[] = "cloud_log.older.jsonl";
constexpr std::int64_t MAX_CLOUD_LOG_BYTES = 256 * 1024;

/// The ids must be numbers, or the plug-in sends no analytics.
constexpr char CONFIGURATION[] =
    R"({"app_id":"1001","app_key":"local","platform_id":"0","store_name":"local",)"
    R"("channel_id":"0","distributor_id":"0"})";
/// A success without positions. An empty "data" would count as a failure, and be asked for again.
constexpr char NO_ADS[] =
    R"({"code":0,"message":"success","data":[{"start_time":0,"end_time":0,"ad_position":"{}"}],)"
    R"("priority_configs":[],"interval_configs":[]})";

const std::map<std::string_view, std::string_view> AD_TYPE_BY_FETCH = {
    {"fetchBannerAd", "banner"}, {"fetchInterAd", "interstitial"}, {"fetchRewardAd", "reward"}};

std::string TextAt(const NativeArguments& arguments, std::size_t index) {
    const auto* text = index < arguments.size() ? std::get_if<std::string>(&arguments[index]) : nullptr;
    return text ? *text : std::string();
}

/// In a later frame: the plug-in is not ready for an answer inside its own call.
void Answer(std::string message, std::string text) {
    Engine::PostMessage(RECEIVER_NAME, std::move(message), std::move(text));
}

std::string PartnerFolder() {
    return Base::Path::Combine(Engine::Application::DataFolder(), "partner");
}

std::string PartnerFile(std::string_view name) {
    return Base::Path::Combine(PartnerFolder(), name);
}

/// Throws for text that names no guest.
Value ParseGuest(const std::string& text) {
    Value guest = Base::ParseJson(text);
    if (!guest.IsObject() || !guest["open_id"].IsString() || !guest["user_id"].IsString()) {
        throw Base::FormatError("it names no guest");
    }
    return guest;
}

/// The guest file with its twin: the guest's name is in every analytics record, so a damaged file must not
/// make a new guest.
Engine::KeptFile GuestFile() {
    return Engine::KeptFile(PartnerFile(GUEST_FILE), [](const std::string& text) { ParseGuest(text); });
}

/// Null when there is none, or no copy is whole.
Value StoredGuest() {
    const std::optional<std::string> text = GuestFile().Read();
    return text ? ParseGuest(*text) : Value();
}

class CallObject : public Engine::NativeObject {
public:
    /// Whatever it does not know has no effect and no result.
    NativeValue Call(const std::string& method, const NativeArguments& arguments) override {
        if (method == "getConfigKeys") {
            return CONFIGURATION;
        }
        try {
            Perform(method, arguments);
        } catch (const std::exception& error) {
            // Not an error: those come back here through "postErrorLog".
            Engine::Log::Warning("The partner's stand-in failed in " + method + ": " + error.what());
        }
        return {};
    }

private:
    void Perform(const std::string& method, const NativeArguments& arguments) {
        constexpr std::size_t TOPIC = 2;
        constexpr std::size_t RECORD = 4;
        if (method == "showLogin" || (method == "setLoginListener" && !StoredGuest().IsNull())) {
            LogIn();
        } else if (method == "initAd") {
            Answer("load_ad_config_success", NO_ADS);
        } else if (method == "sendAliyun") {
            AppendToCloudLog(TextAt(arguments, TOPIC), TextAt(arguments, RECORD));
        } else if (method == "cancelAccountData") {
            EraseAccount();
        } else if (method == "showPrivacyAgreement") {
            ShowPartnerPage(TextAt(arguments, 0));
        } else if (method == "setPermissionsManagement") {
            ShowPartnerPage("permissions");
        } else if (const auto fetch = AD_TYPE_BY_FETCH.find(method); fetch != AD_TYPE_BY_FETCH.end()) {
            Answer("adStatus", Base::ToJson(Value::Object({{"ad_status", "adFetchFail"},
                                                           {"ad_type", fetch->second},
                                                           {"ad_position_id", TextAt(arguments, 0)}})));
        }
    }

    void LogIn() {
        if (_guest.IsNull()) {
            _guest = StoredGuest();
            _isGuestHeldBack = GuestFile().IsHeldBack();
        } else if (_isGuestHeldBack) {
            // A guest made while the file could not be read gives way to the stored one once it can.
            const Engine::KeptFile file = GuestFile();
            std::string takenUp;
            Engine::Log::Guard([&] { file.Write(Base::ToJson(_guest), &takenUp); });
            if (!takenUp.empty()) {
                _guest = ParseGuest(takenUp);
            }
            _isGuestHeldBack = file.IsHeldBack();
        }
        const bool isNew = _guest.IsNull();
        if (isNew) {
            const std::string id = Base::Guid::New().ToString("N");
            _guest = Value::Object({{"open_id", "guest-" + id}, {"user_id", id}});
        }
        // Before saving: a full disk must not keep the player out.
        Answer("onLoginSuccess", Base::ToJson(_guest));
        if (isNew) {
            // A file in the folder's place would keep every guest from being saved.
            Engine::MakeWayForFolder(PartnerFolder());
            Base::Files::CreateFolder(PartnerFolder());
            const Engine::KeptFile file = GuestFile();
            file.Write(Base::ToJson(_guest));
            _isGuestHeldBack = file.IsHeldBack();
        }
    }

    void EraseAccount() {
        Value answer = Value::Object({{"code", 0}, {"message", "ok"}});
        try {
            for (const char* name : {OLDER_CLOUD_LOG_FILE, CLOUD_LOG_FILE}) {
                Engine::MakeWayForFile(PartnerFile(name));
                Base::Files::Delete(PartnerFile(name));
            }
            GuestFile().Delete();
            _guest = nullptr;
            _isGuestHeldBack = false;
        } catch (const Base::IoError& error) {
            answer = Value::Object({{"code", 1}, {"message", error.what()}});
        }
        Answer("cancelAccountDataCallback", Base::ToJson(answer));
    }

    void AppendToCloudLog(const std::string& topic, const std::string& record) {
        // The records name the guest, so those that follow an erasure must not bring the name back.
        if (_guest.IsNull()) {
            return;
        }
        const std::string line =
            Base::ToJson(Value::Object({{"topic", topic}, {"record", Base::ParseJson(record)}})) + "\n";
        const std::string path = PartnerFile(CLOUD_LOG_FILE);
        try {
            Engine::MakeWayForFile(path);
            if (Base::Files::Exists(path) &&
                Base::Files::Size(path) + std::ssize(line) > MAX_CLOUD_LOG_BYTES) {
                Engine::MakeWayForFile(PartnerFile(OLDER_CLOUD_LOG_FILE));
                Base::Files::MoveOver(path, PartnerFile(OLDER_CLOUD_LOG_FILE));
            }
            // Flushed but not synced: waiting for the disk would cost the game a frame.
            Base::FileStream log(path, Base::FileMode::Append);
            log.Write(line);
            log.Flush();
            _isCloudLogFailing = false;
        } catch (const Base::IoError&) {
            // Said once, not at every record, until a record is written again.
            if (!std::exchange(_isCloudLogFailing, true)) {
                throw;
            }
        }
    }

    Value _guest;
    bool _isGuestHeldBack = false;
    bool _isCloudLogFailing = false;
};

class PartnerClass : public Engine::NativeObject {
public:
    NativeValue GetField(const std::string& field) override {
        return field == CALL_OBJECT_FIELD ? _callObject : NativeObject::GetField(field);
    }

private:
    std::shared_ptr<Engine::NativeObject> _callObject = std::make_shared<CallObject>();
};

}  // namespace

void InstallPartnerStandIn() {
    Engine::NativeBridge::RegisterClass(PARTNER_CLASS, std::make_shared<PartnerClass>());
}

}  // namespace Desktop

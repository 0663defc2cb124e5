/*
 * Plays the native half of the plug-in's bridge, so that a test can state which SDK calls a step
 * caused and in what order. The recorder is registered first and the plug-in started after it;
 * what the plug-in asks comes in through Call, and what the SDK would report goes out through
 * Send. Taking the calls empties the list, so a check sees just what came since the one before.
 */
#pragma once

#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <utility>

#include "base/text.h"
#include "engine/native/native_bridge.h"
#include "partner_sdk/register_types.h"
#include "partner_sdk/vantor_plugin.h"
#include "support/engine_test.h"

/// The native side of the bridge: notes each call as `name(1,"text",true,2L,null)`, and answers from a table.
class ScriptedSdk : public Engine::NativeObject, public std::enable_shared_from_this<ScriptedSdk> {
public:
    static std::shared_ptr<ScriptedSdk> Install() {
        const auto sdk = std::make_shared<ScriptedSdk>();
        Engine::NativeBridge::RegisterClass("com.vantorgames.engineCall.EngineCallImpl", sdk);
        return sdk;
    }

    // Whatever field is asked for, the answer is this same recorder. shared_from_this needs an
    // owner, so the object has to be made with make_shared, as in Install.
    Engine::NativeValue GetField(const std::string&) override { return shared_from_this(); }

    Engine::NativeValue Call(const std::string& method, const Engine::NativeArguments& arguments) override {
        std::vector<std::string> texts;
        std::transform(arguments.begin(), arguments.end(), std::back_inserter(texts), TextOf);
        _calls.push_back(method + "(" + Base::Join(texts, ",") + ")");
        lastArguments = arguments;
        // A method that is not in the table gets an empty entry, which TextOf would write as null.
        return results[method];
    }

    std::vector<std::string> TakeCalls() { return std::exchange(_calls, {}); }

    std::map<std::string, Engine::NativeValue> results = {
        {"getConfigKeys", R"({"app_id":"1001","platform_id":6,"channel_id":"2","distributor_id":"3"})"}};
    Engine::NativeArguments lastArguments;

private:
    static std::string TextOf(const Engine::NativeValue& value) {
        if (const auto* text = std::get_if<std::string>(&value)) {
            return '"' + *text + '"';
        }
        if (const auto* flag = std::get_if<bool>(&value)) {
            return *flag ? "true" : "false";
        }
        if (const auto* wide = std::get_if<std::int64_t>(&value)) {
            return std::to_string(*wide) + "L";
        }
        return value.index() == 0 ? "null" : std::to_string(std::get<int>(value));
    }

    std::vector<std::string> _calls;
};

/// The plug-in, started against a scripted SDK and not yet logged in.
class PluginTest : public Testing::EngineTest {
protected:
    PluginTest() {
        Libraries::PartnerSdk::RegisterTypes();
        VantorPlugin::Instance().Init();
    }

    /// Sends a message as the SDK does, and lets it arrive.
    void Send(const std::string& message, const std::string& text = {}) {
        Engine::PostMessage("VNSdk", message, text);
        Step();
    }

    void LogIn() {
        Send("onLoginSuccess", R"({"open_id":"o1","user_id":"u1"})");
        // Drops what the log-in itself called, so that a test starts with an empty list.
        sdk->TakeCalls();
    }

    // Set before the constructor's body runs, so the recorder is registered by the time Init is
    // called.
    std::shared_ptr<ScriptedSdk> sdk = ScriptedSdk::Install();
};

/// Checks all that reached the SDK since the last check.
#define EXPECT_SDK_CALLS(...) EXPECT_THAT(sdk->TakeCalls(), testing::ElementsAre(__VA_ARGS__))

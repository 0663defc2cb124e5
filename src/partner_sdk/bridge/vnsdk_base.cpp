#include "partner_sdk/bridge/vnsdk_base.h"

VNSDKBase::~VNSDKBase() = default;

Engine::NativeValue VNSDKBase::Forward(const char*, const Engine::NativeArguments&) {
    return {};
}

Engine::NativeValue VNSDKBase::ToNative(Text text) {
    return text ? Engine::NativeValue(*text) : Engine::NativeValue();
}

Engine::NativeValue VNSDKBase::ToNative(bool flag) {
    return flag;
}

Engine::NativeValue VNSDKBase::ToNative(int number) {
    return number;
}

Engine::NativeValue VNSDKBase::ToNative(std::int64_t number) {
    return number;
}

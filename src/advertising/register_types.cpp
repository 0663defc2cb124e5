/*
 * Registers the advertising module's types and enums under text names, and its manager as a queued
 * service. RegisterTypes is the single way in: it has the device services register theirs first,
 * then adds the manager, the three simulated-ad and settings types, and the enums through the
 * helpers above it. The tables are written by hand, and the compiler checks the enumerators but
 * not the texts beside them.
 */
#include "advertising/register_types.h"

#include "advertising/advertising_manager.h"
#include "advertising/simulated/editor_canvas.h"
#include "device_services/register_types.h"
#include "engine/scene/describe.h"
#include "services/startup/queued_service.h"

namespace {

using namespace Modules::Advertising;

// Passed on with the manager's registration and used nowhere else in this source.
constexpr int QUEUE_ORDER = 4;

// C++ cannot list an enum's members by itself, so a new enumerator needs its own pair here or it
// has no text name. Each text repeats its enumerator exactly, capitals included; a misspelled one
// still compiles.
void RegisterAdEnums() {
    // None has a text too, although BaseAdvertisingManager logs an error when asked to show it and
    // throws when asked to lock it.
    Base::RegisterEnum<AdModule>("Modules.General.Abstraction.AdModule",
                                 {{"None", AdModule::None},
                                  {"RewardedVideo", AdModule::RewardedVideo},
                                  {"Interstitial", AdModule::Interstitial},
                                  {"Banner", AdModule::Banner}});
    // NoInternet and NotAvailable are the results that BaseAdvertisingManager itself hands to a
    // show callback; Success is the one its banner handling waits for.
    Base::RegisterEnum<AdActionResultType>("Modules.General.Abstraction.AdActionResultType",
                                           {{"Error", AdActionResultType::Error},
                                            {"Success", AdActionResultType::Success},
                                            {"Skip", AdActionResultType::Skip},
                                            {"NoInternet", AdActionResultType::NoInternet},
                                            {"NotAvailable", AdActionResultType::NotAvailable}});
}

// The type name in front of each table is separate from the C++ name, so renaming an enum in code
// leaves its registered name as it was.
void RegisterBannerEnums() {
    Base::RegisterEnum<BannerSizeType>("Modules.Advertising.BannerSizeType",
                                       {{"BannerType_320x50", BannerSizeType::BannerType_320x50},
                                        {"BannerType_300x250", BannerSizeType::BannerType_300x250},
                                        {"BannerType_728x90", BannerSizeType::BannerType_728x90},
                                        {"BannerType_160x600", BannerSizeType::BannerType_160x600},
                                        {"BannerType_Custom", BannerSizeType::BannerType_Custom}});
    Base::RegisterEnum<BannerPosition>("Modules.Advertising.BannerPosition",
                                       {{"Top", BannerPosition::Top},
                                        {"Bottom", BannerPosition::Bottom},
                                        {"TopLeft", BannerPosition::TopLeft},
                                        {"TopRight", BannerPosition::TopRight},
                                        {"BottomLeft", BannerPosition::BottomLeft},
                                        {"BottomRight", BannerPosition::BottomRight}});
    Base::RegisterEnum<DeviceDPI>("Modules.Advertising.DeviceDPI", {{"None", DeviceDPI::None},
                                                                    {"Iphone5", DeviceDPI::Iphone5},
                                                                    {"Iphone7Plus", DeviceDPI::Iphone7Plus},
                                                                    {"IphoneX", DeviceDPI::IphoneX},
                                                                    {"IphoneXr", DeviceDPI::IphoneXr},
                                                                    {"IphoneXsMax", DeviceDPI::IphoneXsMax},
                                                                    {"SamsungS8", DeviceDPI::SamsungS8},
                                                                    {"XiaomiRN5", DeviceDPI::XiaomiRN5},
                                                                    {"Custom", DeviceDPI::Custom}});
}

// The table covers Escape, Space, Return and the letters A to Z, 29 keys in all. Another key, such
// as a digit, needs a pair here before it can be named in text.
void RegisterHotKeys() {
    using enum Engine::Key;
    Base::RegisterEnum<Engine::Key>(
        "Engine.Key", {{"Escape", Escape}, {"Space", Space}, {"Return", Return}, {"A", A}, {"B", B}, {"C", C},
                       {"D", D},           {"E", E},         {"F", F},           {"G", G}, {"H", H}, {"I", I},
                       {"J", J},           {"K", K},         {"L", L},           {"M", M}, {"N", N}, {"O", O},
                       {"P", P},           {"Q", Q},         {"R", R},           {"S", S}, {"T", T}, {"U", U},
                       {"V", V},           {"W", W},         {"X", X},           {"Y", Y}, {"Z", Z}});
}

}  // namespace

void Libraries::Advertising::RegisterTypes() {
    // Done here so that whoever registers advertising gets the device services along with it.
    DeviceServices::RegisterTypes();
    // Names both the concrete manager and the interface it is registered for, so replacing the
    // manager means changing the first argument only.
    Modules::General::InitializationQueue::RegisterQueuedService<AdvertisingManager,
                                                                 Abstraction::IAdvertisingManager>(
        QUEUE_ORDER);
    Base::RegisterType<AdvertisingEditorSettings>("Modules.Advertising.AdvertisingEditorSettings");
    Base::RegisterType<AdvertisingEditorCanvas>("Modules.Advertising.AdvertisingEditorCanvas");
    Base::RegisterType<BannerView>("Modules.Advertising.BannerView");
    // These helpers are local to this source, so an enum whose call is dropped here is not
    // registered by this module, and the code still builds.
    RegisterAdEnums();
    RegisterBannerEnums();
    RegisterHotKeys();
}

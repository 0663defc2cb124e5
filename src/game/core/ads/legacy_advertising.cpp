/*
 * Passes requests for videos and interstitials to ad networks and brings their results back to the
 * caller through callbacks. Advertising creates the networks, picks one for a video and lets only
 * one video run at a time. The chosen AdvertisingPlatform checks its own state, keeps the callback
 * and calls the network's internal method; the network later reports through methods such as
 * VideoFinish, which release that callback. Both Create functions here return null, so the maps
 * stay empty and Advertising::ShowVideo answers NoVideoAvailable.
 */
#include "game/core/ads/legacy_advertising.h"

#include <utility>

#include "engine/scene/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "game/core/ads/advertising_manager.h"
#include "services/custom_debug.h"

namespace {

// Serves both ad networks and cross promotion, since each base class offers a static Create and an
// Initialize.
template <class Type, class Network>
void StartNetworks(const std::vector<Type>& types, std::map<Type, std::shared_ptr<Network>>& networks) {
    networks.clear();
    for (const Type type : types) {
        // A type listed twice is created once, and a type whose Create gives null gets no entry,
        // so code that walks the maps needs no null check.
        if (const auto network = networks.contains(type) ? nullptr : Network::Create(type)) {
            networks[type] = network;
            network->Initialize();
        }
    }
}

}  // namespace

std::shared_ptr<AdvertisingPlatform> AdvertisingPlatform::Create(AdType) {
    return nullptr;
}

void AdvertisingPlatform::Initialize() {
    // The flag changes before the internal call, so a nested Initialize does nothing. Shutdown
    // mirrors this and skips a platform that was never started.
    if (!std::exchange(isInitialized, true)) {
        InitializeInternal();
    }
}

void AdvertisingPlatform::Shutdown() {
    if (std::exchange(isInitialized, false)) {
        ShutdownInternal();
    }
}

void AdvertisingPlatform::ShowVideo(ShowVideoCallback callback, const std::string& placementType) {
    // The checks run from general to specific, and the first that fails names the status. A
    // refusal is answered inside this call and never stored, so the callback of a video already
    // showing is not replaced by it.
    if (!isInitialized) {
        callback(ShowVideoStatus::InitializeFailed);
    } else if (!AdvertisingManager::IsInternetAvailable()) {
        callback(ShowVideoStatus::NoInternetAvailable);
    } else if (!IsVideoAvailable(placementType)) {
        callback(ShowVideoStatus::NoVideoAvailable);
    } else {
        // Kept first: a network may report inside the call.
        showVideoResultCallback = std::move(callback);
        ShowVideoInternal(placementType);
    }
}

void AdvertisingPlatform::ShowInterstitial(Base::Callback<void(bool)> callback,
                                           const std::string& placementType) {
    // Unlike a video, an interstitial gives no reason for a refusal: all three causes end in
    // false.
    if (isInitialized && AdvertisingManager::IsInternetAvailable() &&
        IsInterstitialAvailable(placementType)) {
        showInterstitialResultCallback = std::move(callback);
        ShowInterstitialInternal(placementType);
    } else {
        callback(false);
    }
}

void AdvertisingPlatform::VideoShow(bool isShown) {
    if (isShown) {
        CustomDebug::Log("VIDEO_SHOW");
    } else {
        // A video that failed to appear ends like one that was broken off, so the caller receives
        // VideoCancelled.
        VideoFinish(false);
    }
}

void AdvertisingPlatform::VideoFinish(bool isWatched) {
    // The field is emptied before the callback runs, so a callback that requests the next video
    // can store a new one without it being wiped afterwards.
    std::exchange(showVideoResultCallback,
                  nullptr)(isWatched ? ShowVideoStatus::Success : ShowVideoStatus::VideoCancelled);
}

void AdvertisingPlatform::VideoClick() {
    CustomDebug::Log("VIDEO_CLICK");
}

void AdvertisingPlatform::InterstitialShow(bool isShown) {
    if (isShown) {
        CustomDebug::Log("INTERSTITIAL_SHOW");
    } else {
        // False means that nothing was shown; true comes only from InterstitialFinish, not at the
        // moment of showing.
        std::exchange(showInterstitialResultCallback, nullptr)(false);
    }
}

void AdvertisingPlatform::InterstitialFinish() {
    std::exchange(showInterstitialResultCallback, nullptr)(true);
}

void AdvertisingPlatform::InterstitialClick() {
    CustomDebug::Log("INTERSTITIAL_CLICK");
}

std::shared_ptr<CrossPromoRemoteHandlerBase> CrossPromoRemoteHandlerBase::Create(CrossPromoType) {
    return nullptr;
}

void Advertising::Initialize(const std::vector<AdType>& adsTypes,
                             const std::vector<CrossPromoType>& crossPromoTypes) {
    if (!std::exchange(isInitialized, true)) {
        StartNetworks(adsTypes, advertisingPlatforms);
        StartNetworks(crossPromoTypes, crossPromos);
    }
}

void Advertising::Shutdown() {
    // The maps keep their entries after a shutdown, which is why ShowVideo tests isInitialized as
    // well as the platform. The next Initialize clears them.
    if (!std::exchange(isInitialized, false)) {
        return;
    }
    for (const auto& [type, platform] : advertisingPlatforms) {
        platform->Shutdown();
    }
    for (const auto& [type, handler] : crossPromos) {
        handler->Shutdown();
    }
}

void Advertising::ShowVideo(const std::vector<AdType>& adPriorityList, ShowVideoCallback callback,
                            const std::string& placementType) {
    AdvertisingPlatform* platform = ChoosePlatform(adPriorityList, placementType);
    if (!isInitialized || !platform || isVideoActive) {
        callback(ShowVideoStatus::NoVideoAvailable);
        return;
    }
    CustomDebug::Log("-----Video showStart" + Base::EnumName(platform->PlatformType()));
    // Set before the request, because the platform may answer inside it. Set afterwards, the flag
    // would stay true once finish had run, and later videos would be refused.
    isVideoActive = true;
    const auto finish = [this, callback](ShowVideoStatus status) {
        // Lowered before the callback, so the caller may start another video from within it.
        isVideoActive = false;
        callback(status);
    };
    platform->ShowVideo({this, finish}, placementType);
}

AdvertisingPlatform* Advertising::ChoosePlatform(const std::vector<AdType>& adPriorityList,
                                                 const std::string& placement) const {
    AdvertisingPlatform* platform = nullptr;
    for (const AdType type : adPriorityList) {
        const auto found = advertisingPlatforms.find(type);
        // Overwritten on each pass: if no network has a video, the entry of the last type remains,
        // and its ShowVideo can then report a more exact reason, such as NoInternetAvailable. An
        // empty list, or a last type without an entry, leaves null.
        platform = found == advertisingPlatforms.end() ? nullptr : found->second.get();
        if (platform && platform->IsVideoAvailable(placement)) {
            break;
        }
    }
    return platform;
}

void CrossPromoScreen::Describe(Base::TypeBuilder<CrossPromoScreen>& type) {
    type.Field("canvas", &CrossPromoScreen::canvas);
}

void CrossPromoScreen::HandleStart() {
    Owner().SetActive(false);
}

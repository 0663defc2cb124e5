#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/callback.h"
#include "engine/scene/component.h"

// The game's own plug-in points for ad networks, older than the advertising module. This edition has no
// network for them.

namespace Engine {
class Canvas;
}

enum class AdType { MoPub = 0 };
enum class CrossPromoType { Tapdaq = 0 };
enum class ShowVideoStatus {
    None = 0,
    Success = 1,
    NoInternetAvailable = 2,
    NoVideoAvailable = 3,
    VideoCancelled = 4,
    InitializeFailed = 5
};

using ShowVideoCallback = Base::Callback<void(ShowVideoStatus)>;

/// One ad network.
class AdvertisingPlatform {
public:
    /// Null for a network that is not built in.
    static std::shared_ptr<AdvertisingPlatform> Create(AdType type);

    explicit AdvertisingPlatform(AdType type) : platformType(type) {}
    virtual ~AdvertisingPlatform() = default;

    AdType PlatformType() const { return platformType; }
    virtual std::string SDKVersion() const = 0;
    virtual bool IsVideoAvailable(const std::string& placement) const = 0;
    virtual bool IsInterstitialAvailable(const std::string& placement) const = 0;

    void Initialize();
    void Shutdown();
    void ShowVideo(ShowVideoCallback callback, const std::string& placementType);
    void ShowInterstitial(Base::Callback<void(bool wasShown)> callback, const std::string& placementType);

    // What the network reports.

    void VideoShow(bool isShown);
    void VideoFinish(bool isWatched);
    void VideoClick();
    void InterstitialShow(bool isShown);
    void InterstitialFinish();
    void InterstitialClick();

protected:
    virtual void InitializeInternal() = 0;
    virtual void ShowVideoInternal(const std::string& placementType) = 0;
    virtual void ShowInterstitialInternal(const std::string& placementType) = 0;
    virtual void ShutdownInternal() = 0;

private:
    AdType platformType;
    bool isInitialized = false;
    ShowVideoCallback showVideoResultCallback;
    Base::Callback<void(bool)> showInterstitialResultCallback;
};

/// One provider of ads for our other games.
class CrossPromoRemoteHandlerBase {
public:
    /// Null for a provider that is not built in.
    static std::shared_ptr<CrossPromoRemoteHandlerBase> Create(CrossPromoType type);

    explicit CrossPromoRemoteHandlerBase(CrossPromoType type) : crossPromoType(type) {}
    virtual ~CrossPromoRemoteHandlerBase() = default;

    virtual bool IsAvailable() const = 0;
    virtual void Initialize() = 0;
    virtual void Shutdown() = 0;
    virtual void ShowCrossPromo(Base::Action onFinishCallback) = 0;

protected:
    CrossPromoType crossPromoType;
    bool isInitialized = false;
    Base::Action onFinishCallback;
};

/// The networks and providers in use.
class Advertising : public Base::Tracked {
public:
    void Initialize(const std::vector<AdType>& adsTypes, const std::vector<CrossPromoType>& crossPromoTypes);
    void Shutdown();
    /// Asks the first network of the list that has a video, or else the last.
    void ShowVideo(const std::vector<AdType>& adPriorityList, ShowVideoCallback callback,
                   const std::string& placementType);

protected:
    std::map<AdType, std::shared_ptr<AdvertisingPlatform>> advertisingPlatforms;
    std::map<CrossPromoType, std::shared_ptr<CrossPromoRemoteHandlerBase>> crossPromos;

private:
    AdvertisingPlatform* ChoosePlatform(const std::vector<AdType>& adPriorityList,
                                        const std::string& placement) const;

    bool isInitialized = false;
    bool isVideoActive = false;
};

/// The page that a provider draws on; it stays hidden until one does.
class CrossPromoScreen : public Engine::Component {
public:
    static constexpr const char* SortingLayerName = "Popup";
    static constexpr float PlaneDistance = 0;
    static constexpr int SortingOrder = -10;

    static void Describe(Base::TypeBuilder<CrossPromoScreen>& type);

    Engine::Ref<Engine::Canvas> canvas;

protected:
    void HandleStart() override;
};

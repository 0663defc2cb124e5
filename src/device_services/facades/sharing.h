#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/callback.h"

namespace Engine {
class Texture;
}

namespace Quorin {

enum class SharingResult {
    None = 0,
    Ok = 1,
    Cancelled = 2,
    Failed = 3,
    NotSupported = 100,
    EmptyRequest = 101,
    Unauthorized = 102,
    PermissionDenied = 103,
};

enum class ShareDialogOptions { None = 0, ExcludeLocalServices = 1, ExcludeNetworkServices = 2, Default = 0 };

constexpr ShareDialogOptions operator|(ShareDialogOptions first, ShareDialogOptions second) {
    return static_cast<ShareDialogOptions>(static_cast<int>(first) | static_cast<int>(second));
}

enum class GalleryPermissionStatus { Unauthorized = 0, Granted = 1, Denied = 2 };

using SharingResultDelegate = Base::Callback<void(SharingResult)>;
using GalleryPermissionDelegate = Base::Callback<void(GalleryPermissionStatus)>;

/// A picture or a video, ready to be shared. Every callback may be empty.
class ISharingAsset {
public:
    virtual ~ISharingAsset() = default;

    virtual std::string Caption() const = 0;
    virtual void SetCaption(std::string caption) = 0;
    virtual std::string Text() const = 0;
    virtual void SetText(std::string text) = 0;

    virtual void Share(ShareDialogOptions options, SharingResultDelegate callback) = 0;
    virtual void Share(SharingResultDelegate callback) = 0;
    virtual void SaveToGallery(SharingResultDelegate callback) = 0;
    virtual void ShareToInstagram(bool openAppStore, SharingResultDelegate callback) = 0;
    virtual void ShareToInstagram(SharingResultDelegate callback) = 0;
};

/// The share sheet and the device's gallery. A failure is never thrown: it reaches the callback. A platform
/// installs its implementation through `Base::Slot`; without one, `Sharing_Dummy` serves.
class Sharing {
public:
    /// Throws until the framework has started, and so does everything that needs it.
    static Sharing& Instance();

    static bool Supported();
    /// With neither text nor picture these two do nothing, and do not call back.
    static void ShowDialog(const std::string& text, const Engine::Texture* texture = nullptr,
                           ShareDialogOptions options = ShareDialogOptions::None,
                           SharingResultDelegate callback = {});
    static void ShowDialog(const std::string& text, const std::string& filePath,
                           ShareDialogOptions options = ShareDialogOptions::None,
                           SharingResultDelegate callback = {});

    static bool HasPermissionToGallery();
    static void RequestPermissionToGallery(GalleryPermissionDelegate callback = {});

    static std::shared_ptr<ISharingAsset> CreateSharingImage(const Engine::Texture* texture,
                                                             const std::string& album);
    static std::shared_ptr<ISharingAsset> CreateSharingVideo(const std::string& path,
                                                             const std::string& album);

    /// Empty for no texture, and after an encoding error, which is logged.
    static Base::Bytes TextureToPng(const Engine::Texture* texture);

    virtual ~Sharing() = default;

protected:
    virtual bool SupportedImpl() const = 0;
    virtual void ShowDialogImpl(const std::string& text, const Base::Bytes& imageData,
                                ShareDialogOptions options, SharingResultDelegate callback) = 0;
    virtual void ShowDialogImpl(const std::string& text, const std::string& filePath,
                                ShareDialogOptions options, SharingResultDelegate callback) = 0;
    virtual bool HasPermissionToGalleryImpl() const = 0;
    virtual void RequestPermissionToGalleryImpl(GalleryPermissionDelegate callback) = 0;
    virtual std::shared_ptr<ISharingAsset> CreateSharingImageImpl(const Base::Bytes& imageData,
                                                                  const std::string& album) = 0;
    virtual std::shared_ptr<ISharingAsset> CreateSharingVideoImpl(const std::string& path,
                                                                  const std::string& album) = 0;
};

/// Grants the permission, and answers every share and save with `NotSupported`, inside the call.
class Sharing_Dummy : public Sharing {
public:
    class SharingAsset : public ISharingAsset {
    public:
        std::string Caption() const override { return _caption; }
        void SetCaption(std::string caption) override { _caption = std::move(caption); }
        std::string Text() const override { return _text; }
        void SetText(std::string text) override { _text = std::move(text); }

        void Share(ShareDialogOptions, SharingResultDelegate callback) override { Refuse(callback); }
        void Share(SharingResultDelegate callback) override { Refuse(callback); }
        void SaveToGallery(SharingResultDelegate callback) override { Refuse(callback); }
        void ShareToInstagram(bool, SharingResultDelegate callback) override { Refuse(callback); }
        void ShareToInstagram(SharingResultDelegate callback) override { Refuse(callback); }

    private:
        std::string _caption;
        std::string _text;
    };

protected:
    bool SupportedImpl() const override { return false; }
    void ShowDialogImpl(const std::string&, const Base::Bytes&, ShareDialogOptions,
                        SharingResultDelegate callback) override;
    void ShowDialogImpl(const std::string&, const std::string&, ShareDialogOptions,
                        SharingResultDelegate callback) override;
    bool HasPermissionToGalleryImpl() const override { return true; }
    void RequestPermissionToGalleryImpl(GalleryPermissionDelegate callback) override;
    std::shared_ptr<ISharingAsset> CreateSharingImageImpl(const Base::Bytes&, const std::string&) override;
    std::shared_ptr<ISharingAsset> CreateSharingVideoImpl(const std::string&, const std::string&) override;

private:
    static void Refuse(const SharingResultDelegate& callback) { callback(SharingResult::NotSupported); }
};

/// Saves several assets to the gallery, one after another. Copies share one run, which goes on to its end
/// even when they are all gone.
class SharingAssetsBatch {
public:
    /// Null entries are skipped.
    explicit SharingAssetsBatch(std::vector<std::shared_ptr<ISharingAsset>> assets);

    /// Answers `Ok`, or the first result that is not; `EmptyRequest` with nothing to save, and `Failed` while
    /// another run goes on. The callback may start the next run.
    void SaveToGallery(SharingResultDelegate callback = {}) const;

private:
    class Run;

    std::shared_ptr<Run> _run;
};

}  // namespace Quorin

/*
 * Forwards the static sharing calls to the installed implementation, turning textures into PNG
 * bytes on the way, and defines the dummy's refusals. It also holds the batch that saves assets
 * one by one: `Run` starts an asset's save, waits for its result, and then either goes on to the
 * next or reports to the caller. The run's state lives in `_index` and `_callback`, which are set
 * for the length of a run and reset before its result is given.
 */
#include "device_services/facades/sharing.h"

#include "device_services/facades/facade_instance.h"
#include "engine/core/log.h"
#include "engine/render/texture.h"

namespace Quorin {

Sharing& Sharing::Instance() {
    return FacadeInstance<Sharing, Sharing_Dummy>();
}

bool Sharing::Supported() {
    return Instance().SupportedImpl();
}

void Sharing::ShowDialog(const std::string& text, const Engine::Texture* texture, ShareDialogOptions options,
                         SharingResultDelegate callback) {
    // A texture that fails to encode counts as no picture: a text is then still shared alone.
    const Base::Bytes imageData = TextureToPng(texture);
    if (!text.empty() || !imageData.empty()) {
        Instance().ShowDialogImpl(text, imageData, options, std::move(callback));
    }
}

void Sharing::ShowDialog(const std::string& text, const std::string& filePath, ShareDialogOptions options,
                         SharingResultDelegate callback) {
    if (!text.empty() || !filePath.empty()) {
        Instance().ShowDialogImpl(text, filePath, options, std::move(callback));
    }
}

bool Sharing::HasPermissionToGallery() {
    Engine::Log::Info("HasPermissionToGallery()");
    return Instance().HasPermissionToGalleryImpl();
}

void Sharing::RequestPermissionToGallery(GalleryPermissionDelegate callback) {
    Instance().RequestPermissionToGalleryImpl(std::move(callback));
}

std::shared_ptr<ISharingAsset> Sharing::CreateSharingImage(const Engine::Texture* texture,
                                                           const std::string& album) {
    // Unlike `ShowDialog`, this passes empty image data on to the implementation.
    return Instance().CreateSharingImageImpl(TextureToPng(texture), album);
}

std::shared_ptr<ISharingAsset> Sharing::CreateSharingVideo(const std::string& path,
                                                           const std::string& album) {
    return Instance().CreateSharingVideoImpl(path, album);
}

Base::Bytes Sharing::TextureToPng(const Engine::Texture* texture) {
    Base::Bytes png;
    if (texture) {
        // If encoding throws, the assignment never happens and `png` stays empty.
        Engine::Log::Guard([&] { png = texture->EncodePng(); });
    }
    return png;
}

void Sharing_Dummy::ShowDialogImpl(const std::string&, const Base::Bytes&, ShareDialogOptions,
                                   SharingResultDelegate callback) {
    Refuse(callback);
}

void Sharing_Dummy::ShowDialogImpl(const std::string&, const std::string&, ShareDialogOptions,
                                   SharingResultDelegate callback) {
    Refuse(callback);
}

void Sharing_Dummy::RequestPermissionToGalleryImpl(GalleryPermissionDelegate callback) {
    callback(GalleryPermissionStatus::Granted);
}

std::shared_ptr<ISharingAsset> Sharing_Dummy::CreateSharingImageImpl(const Base::Bytes&, const std::string&) {
    return std::make_shared<SharingAsset>();
}

std::shared_ptr<ISharingAsset> Sharing_Dummy::CreateSharingVideoImpl(const std::string&, const std::string&) {
    return std::make_shared<SharingAsset>();
}

// Must be owned by a `shared_ptr`, as `shared_from_this` needs one.
class SharingAssetsBatch::Run : public std::enable_shared_from_this<Run> {
public:
    explicit Run(std::vector<std::shared_ptr<ISharingAsset>> assets) : _assets(std::move(assets)) {
        // Lets `SaveNext` use its entry unchecked, and makes a list of nulls count as empty.
        std::erase(_assets, nullptr);
    }

    void Start(SharingResultDelegate callback) {
        // Only the new caller is refused; the run under way keeps its own callback.
        if (_index != IDLE) {
            callback(SharingResult::Failed);
        } else if (_assets.empty()) {
            callback(SharingResult::EmptyRequest);
        } else {
            _callback = std::move(callback);
            SaveNext();
        }
    }

private:
    static constexpr int IDLE = -1;

    void SaveNext() {
        // From `IDLE`, -1, the first step leads to asset 0.
        ++_index;
        // The captured `self` keeps the run alive until the asset answers. An asset may answer
        // inside this call, in which case `OnSaved` runs before it returns.
        _assets[_index]->SaveToGallery(
            [self = shared_from_this()](SharingResult result) { self->OnSaved(result); });
    }

    void OnSaved(SharingResult result) {
        // With three assets, `Ok` and then `Cancelled` end the run at the second: the third is not
        // tried, and the caller gets `Cancelled`. An `Ok` from the last asset falls through and is
        // reported.
        if (result == SharingResult::Ok && _index + 1 < std::ssize(_assets)) {
            SaveNext();
            return;
        }
        // Both members are reset before the callback is called. Otherwise a callback that starts
        // the next run would be answered with `Failed`, or have its new callback overwritten.
        _index = IDLE;
        std::exchange(_callback, {})(result);
    }

    std::vector<std::shared_ptr<ISharingAsset>> _assets;
    int _index = IDLE;
    SharingResultDelegate _callback;
};

SharingAssetsBatch::SharingAssetsBatch(std::vector<std::shared_ptr<ISharingAsset>> assets)
    : _run(std::make_shared<Run>(std::move(assets))) {}

void SharingAssetsBatch::SaveToGallery(SharingResultDelegate callback) const {
    _run->Start(std::move(callback));
}

}  // namespace Quorin

#pragma once

#include "advertising/simulated/editor_settings.h"

namespace Modules::Advertising {

/// An implementor that begins to load when its service starts.
class IAdsInitializer {
public:
    virtual void Initialize() = 0;

protected:
    ~IAdsInitializer() = default;
};

/// A simulated ad network: its ads load after a fixed time, and are placeholders on the
/// `AdvertisingEditorCanvas`. It calls itself unsupported, so that players never see them.
class EditorAdvertisingServiceImplementor : public IAdvertisingService {
public:
    /// The settings must outlive it.
    explicit EditorAdvertisingServiceImplementor(const AdvertisingEditorSettings& settings);

    bool IsSupportedByCurrentPlatform() const override { return false; }
    std::string ServiceName() const override { return "editor"; }
    std::vector<std::shared_ptr<Base::Object>> SupportedAdsModules() const override { return _modules; }

    bool IsAsyncInitializationEnabled() const override { return true; }
    void PreInitialize() override {}
    void SetUserConsent(bool) override {}
    void Initialize() override;

private:
    std::vector<std::shared_ptr<Base::Object>> _modules;
};

}  // namespace Modules::Advertising

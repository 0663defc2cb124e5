#pragma once

#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/scene/component.h"

/// An asset that can be found by name through `vqSystem`.
class vqResource : public Engine::Asset {
public:
    static void Describe(Base::TypeBuilder<vqResource>& type);

    std::shared_ptr<Engine::Asset> objectReference;
};

/// The toolkit's resolution: "2x", or "4x" on a large, dense screen. The asset is optional.
class vqSystem : public Engine::Asset {
public:
    static constexpr const char* ASSET_PATH = "vq/vqSystem";
    static constexpr const char* GUID_PREFIX = "vq/vq_";

    static void Describe(Base::TypeBuilder<vqSystem>& type);

    /// Decided once for the run.
    static const std::string& CurrentPlatform();
    static bool IsRetina();
    static std::string DetectPlatform(float dpi, int width, int height);

    std::string usePlatform;
    bool autoDetectPlatform = true;
};

/// The toolkit's settings for the camera beside it.
class vqCamera : public Engine::Component {
public:
    static void Describe(Base::TypeBuilder<vqCamera>& type);

    /// The first that sees the layer.
    static Engine::Ref<vqCamera> CameraForLayer(int layer);

    /// Half the height of the view.
    float GetSizeAtDistance(float distance) const;

    bool isPerspective = false;
    float orthographicSize = 1;
    float fieldOfView = 60;
    float zoomFactor = 1;
};

namespace vqPixelPerfectHelper {

float CalculateScaleForPerspectiveCamera(float fieldOfView, float distance);

/// The scale at which a texel covers a pixel, for a collection or a font made with these two measures.
float ScaleFor(const Engine::Transform& transform, float invOrthoSize, float halfTargetHeight);

}  // namespace vqPixelPerfectHelper

/// A text mesh, as its commit queue sees it.
class vqICommittable : public virtual Base::Object {
public:
    /// False when it cannot be rebuilt yet, for want of a font.
    virtual bool DoNotUse__CommitInternal() = 0;
};

/// Rebuilds changed text meshes late in the frame, and once more at its end.
class vqUpdateManager : public Engine::Component {
public:
    /// Makes a manager for the rest of the run when no scene has one.
    static void QueueCommit(const Engine::Ref<vqICommittable>& textMesh);
    /// Meshes that cannot be rebuilt yet stay queued.
    static void FlushQueues();

protected:
    void HandleEnable() override;
    void HandleDisable() override { StopAllRoutines(); }

private:
    void HandleLateFrame() override { Flush(); }
    Engine::Routine FlushAtFrameEnds();
    void Flush();

    std::vector<Engine::Ref<vqICommittable>> _textMeshes;
};

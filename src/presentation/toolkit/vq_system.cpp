/*
 * Settles the toolkit's platform, works out how large a camera's view is at an object, and
 * rebuilds queued text meshes. The platform comes from the optional asset or from the screen, and
 * is then kept. Text meshes enter through `QueueCommit`, which finds or makes the one manager held
 * in a static; `Flush` empties its queue late in the frame, at the frame's end, or when
 * `FlushQueues` asks for it.
 */
#include "presentation/toolkit/vq_system.h"

#include "base/statics.h"
#include "engine/assets/resources.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/scene/describe.h"

namespace {

constexpr const char* NORMAL_PLATFORM = "2x";
constexpr const char* RETINA_PLATFORM = "4x";
constexpr float HIGHEST_NORMAL_DPI = 239.999f;
constexpr int LARGEST_NORMAL_SIDE = 1000;

// The asset's own choice counts only when its detection is switched off; with no asset the screen
// decides.
std::string ChoosePlatform() {
    const auto system = Engine::Resources::Load<vqSystem>(vqSystem::ASSET_PATH);
    if (system && !system->autoDetectPlatform) {
        return system->usePlatform;
    }
    return vqSystem::DetectPlatform(Engine::Screen::Dpi(), Engine::Screen::Width(), Engine::Screen::Height());
}

// The choice is made while this is constructed, so a later change of window size does not alter
// the name.
struct ChosenPlatform {
    std::string name = ChoosePlatform();
};

Base::Static<ChosenPlatform> currentPlatform;
Base::Static<Engine::Ref<vqUpdateManager>> updateManager;

vqUpdateManager& FindOrMakeUpdateManager() {
    // A reference, so that what is found or made below is kept for the next call.
    Engine::Ref<vqUpdateManager>& manager = *updateManager;
    if (!manager) {
        manager = Engine::FindComponent<vqUpdateManager>();
    }
    if (!manager) {
        const auto object = Engine::SceneObject::Create("@vqUpdateManager");
        object->SetHidden(true);
        object->MakePersistent();
        manager = object->AddComponent<vqUpdateManager>();
    }
    return *manager;
}

}  // namespace

void vqResource::Describe(Base::TypeBuilder<vqResource>& type) {
    type.Field("objectReference", &vqResource::objectReference);
}

void vqSystem::Describe(Base::TypeBuilder<vqSystem>& type) {
    type.Field("usePlatform", &vqSystem::usePlatform)
        .Field("autoDetectPlatform", &vqSystem::autoDetectPlatform);
}

const std::string& vqSystem::CurrentPlatform() {
    return currentPlatform->name;
}

bool vqSystem::IsRetina() {
    return CurrentPlatform() == RETINA_PLATFORM;
}

// Both sides and the density must exceed their limits: 2048 by 1536 at 264 dpi gives "4x", while
// 1920 by 1000 at 300 dpi stays "2x", since 1000 is not above the limit.
std::string vqSystem::DetectPlatform(float dpi, int width, int height) {
    const bool isLarge = width > LARGEST_NORMAL_SIDE && height > LARGEST_NORMAL_SIDE;
    return isLarge && dpi > HIGHEST_NORMAL_DPI ? RETINA_PLATFORM : NORMAL_PLATFORM;
}

void vqCamera::Describe(Base::TypeBuilder<vqCamera>& type) {
    type.Field("isPerspective", &vqCamera::isPerspective)
        .Field("orthographicSize", &vqCamera::orthographicSize)
        .Field("fieldOfView", &vqCamera::fieldOfView)
        .Field("zoomFactor", &vqCamera::zoomFactor);
}

// Cameras without a `vqCamera` are passed over even if they see the layer. The result is empty
// when none fits.
Engine::Ref<vqCamera> vqCamera::CameraForLayer(int layer) {
    for (const auto& camera : Engine::Camera::AllEnabled()) {
        const auto settings = camera->GetComponent<vqCamera>();
        if (settings && camera->SeesLayer(layer)) {
            return settings;
        }
    }
    return {};
}

// At 60 degrees and a distance of 10 half the height is about 5.77, and a `zoomFactor` of 2 halves
// that to 2.89. An orthographic view ignores the distance. `zoomFactor` must not be zero.
float vqCamera::GetSizeAtDistance(float distance) const {
    const float size =
        isPerspective ? std::tan(fieldOfView * Engine::Math::DEG_TO_RAD / 2) * distance : orthographicSize;
    return size / zoomFactor;
}

namespace vqPixelPerfectHelper {

float CalculateScaleForPerspectiveCamera(float fieldOfView, float distance) {
    return std::abs(std::tan(fieldOfView * Engine::Math::DEG_TO_RAD / 2) * distance);
}

float ScaleFor(const Engine::Transform& transform, float invOrthoSize, float halfTargetHeight) {
    if (const auto camera = vqCamera::CameraForLayer(transform.Owner().Layer())) {
        // Measured along z alone, and positive when the object has the larger z.
        const float distance = transform.Position().z - camera->GetTransform().Position().z;
        return camera->GetSizeAtDistance(distance) * invOrthoSize * halfTargetHeight;
    }
    const auto mainCamera = Engine::Camera::Main();
    return (mainCamera ? mainCamera->OrthographicSize() : 1) * invOrthoSize;
}

}  // namespace vqPixelPerfectHelper

void vqUpdateManager::QueueCommit(const Engine::Ref<vqICommittable>& textMesh) {
    FindOrMakeUpdateManager()._textMeshes.push_back(textMesh);
}

void vqUpdateManager::FlushQueues() {
    FindOrMakeUpdateManager().Flush();
}

// `HandleDisable` stops the routine, so enabling again does not leave two of them running.
void vqUpdateManager::HandleEnable() {
    StartRoutine(FlushAtFrameEnds());
}

Engine::Routine vqUpdateManager::FlushAtFrameEnds() {
    while (true) {
        // Waiting comes first, so this catches meshes that were queued after the late flush of the
        // same frame.
        co_await Engine::EndOfFrame();
        Flush();
    }
}

void vqUpdateManager::Flush() {
    // The queue is emptied before the loop. Meshes pushed during a commit, or put back below, land
    // in the new queue and wait for the next flush; pushing onto the vector being walked could
    // invalidate the iteration.
    for (const auto& textMesh : std::exchange(_textMeshes, {})) {
        Engine::Log::Guard([&] {
            // A mesh that no longer exists is dropped, and one that cannot be rebuilt yet goes
            // back in the queue.
            if (textMesh && !textMesh->DoNotUse__CommitInternal()) {
                _textMeshes.push_back(textMesh);
            }
        });
    }
}

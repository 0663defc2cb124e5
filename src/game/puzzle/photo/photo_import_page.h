#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/color.h"

#include "presentation/scenes/root_object.h"

class Button;

namespace Engine {
class Mesh;
class MeshFilter;
class MeshRenderer;
class Texture;
}  // namespace Engine

namespace Quorin {
enum class NativePermissionStatus;
}

namespace Kelvary {

class Slider;

namespace PhotoImport {
class TriangulationJob;
}

namespace TexHelper {

/// Makes a smooth, clamped square texture, or resizes the one that is there and so loses its content.
void PrepareTmpTexture(std::shared_ptr<Engine::Texture>& texture, int size);

}  // namespace TexHelper

/// A photo's centred square, row by row from the bottom, or why there is none.
struct SquarePicture {
    std::vector<Engine::Color32> pixels;
    int side = 0;
    std::string why;
};

/// Shows the puzzle that a photo would make, and starts a game with it. No screen leads here yet: whoever
/// opens it ("Templates/PhotoImport/Page" is a scene's root) starts `GetTexture`, and later calls
/// `StartGameplay`.
///
/// Puzzles are made on a thread, in cycles. A cycle goes on until a run ends with the stop flag set, and each
/// run sets that flag for the next.
class PhotoImportPage : public Quorin::SceneScreen, public Quorin::ISelfAnimatible {
public:
    enum class StateType { NotInited = 0, Camera = 1, Gallery = 2, Captured = 3 };

    static void Describe(Base::TypeBuilder<PhotoImportPage>& type);

    PhotoImportPage();
    ~PhotoImportPage() override;

    /// Loads a PNG or JPEG file and makes a puzzle of its centred square. The file is decoded on a pool
    /// thread, a large photo at a fraction of its size. A failure is logged, and the page keeps the picture
    /// that it had.
    Engine::Routine GetTexture(std::string path, Base::Callback<void(bool)> callback);
    /// Whether there is a picture.
    bool Shot() const { return _texture != nullptr; }

    /// Starts a cycle, or lengthens the one under way, so that a run with the slider's present level follows.
    void InvokeMeshGeneration();
    bool IsGenerating() const { return _generationActive; }
    /// Saves the puzzle and opens the gameplay. Without a puzzle, or when saving fails, it logs and stays.
    void StartGameplay();

    void CameraCallback(Quorin::NativePermissionStatus permission);
    void StopCamera() { _termimnateGenerationCycle = true; }

    /// There is no live camera yet, so the page never leaves its first state.
    StateType State() const { return _state; }
    void SetState(StateType, bool /*force*/ = false) {}
    void OnCameraTextureReady(const std::shared_ptr<Engine::Texture>&) {}
    void OnSwitchButtonPressed(Button&) {}
    void OnCaptureButtonPressed(Button&) {}
    void OnGalleryButtonPressed(Button&);
    void OnSliderValueChanged(float value);

    void AnimateIn(Base::Action onCompleted) override { onCompleted(); }
    void AnimateOut(Base::Action onCompleted) override { onCompleted(); }

    Engine::Ref<Engine::MeshRenderer> PuzzleViewRender;
    Engine::Ref<Engine::MeshFilter> PuzzleViewFilter;
    Engine::Ref<Engine::Transform> ButtonsRoot;
    Engine::Ref<Button> FromGalleryButton;
    Engine::Ref<Button> SwitchCameraButton;
    Engine::Ref<Button> CaptureButton;
    Engine::Ref<Engine::SceneObject> OkLabel;
    Engine::Ref<Engine::Transform> SliderRoot;
    Engine::Ref<Slider> LevelSlider;

protected:
    void HandleCreate() override;
    void HandleStart() override;
    void HandleDestroy() override;

private:
    void HandleFrame() override;

    bool TakePicture(const std::string& path, const std::shared_ptr<SquarePicture>& square);
    void BeginRun();
    void CollectRun();
    /// One triangle without area, until the first puzzle. Drawing it makes what the preview's material needs
    /// ready while the page opens, which would otherwise hold up the frame that shows the first puzzle.
    void ShowEmptyPreview();
    void ShowOutput();

    std::shared_ptr<Engine::Texture> _texture;
    std::shared_ptr<Engine::Mesh> _mesh;
    StateType _state = StateType::NotInited;
    std::unique_ptr<PhotoImport::TriangulationJob> _meshGenJob;
    bool _generationActive = false;
    bool _waitingForJob = false;
    /// The stop flag.
    bool _termimnateGenerationCycle = false;
    /// The mesh belongs to the gameplay now, and no run may change it.
    bool _terminateJob = false;
};

}  // namespace Kelvary

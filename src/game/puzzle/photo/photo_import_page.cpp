/*
 * Loads a photo, has puzzles made of it on a job's thread, previews them and hands the last one to
 * the gameplay. A routine reads the file and waits frame by frame for the pool to decode it, and
 * the resulting texture feeds the job. From then on the frame handler drives everything: it starts
 * a run, polls until the run is done, shows the output and decides whether another follows. The
 * job's input and output are touched only between runs, and a cycle ends only when a run is
 * collected, so none is left uncollected while frames go on.
 */
#include "game/puzzle/photo/photo_import_page.h"

#include "base/task.h"
#include "device_services/facades/vibration.h"
#include "engine/core/log.h"
#include "engine/net/web_request.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/describe.h"
#include "framework/foundation/quorin_foundation.h"
#include "game/core/content/artwork_data.h"
#include "game/core/content/photo_artwork.h"
#include "game/core/player.h"
#include "game/core/util/geometry_helper.h"
#include "game/core/util/texture_extensions.h"
#include "game/puzzle/data.h"
#include "game/puzzle/gameplay.h"
#include "game/puzzle/photo/puzzle_generator.h"
#include "game/puzzle/photo/slider.h"
#include "presentation/controls/button.h"

namespace Kelvary {

namespace {

/// A little wider than the screen, so that no gap shows at its sides.
constexpr float PREVIEW_SIZE = 1082;
constexpr float BUTTONS_NOTCH_DROP = 100;
constexpr float SLIDER_NOTCH_DROP = 50;
constexpr int SMALLEST_SIDE = 2;

void MoveDown(Engine::Transform& transform, float distance) {
    // The position is local, so the distance is in the parent's units.
    transform.SetLocalPosition(transform.LocalPosition() - Engine::Vector3::Up() * distance);
}

/// On a pool thread. The puzzle is made from a few hundred pixels a side, so a large photo need not be
/// decoded whole: the codec may halve it up to three times while its shorter side keeps that many.
/// Without pixels, but with the reason, when the file is no picture. Shared, so that the main thread need
/// not copy the pixels. The file's bytes move to the pool, so that a large photo is held once.
Base::Task<std::shared_ptr<SquarePicture>> DecodeSquare(Base::Bytes file) {
    // Looked up before the work goes to the pool. The task holds only a bare pointer, so the codec
    // has to outlive it.
    Engine::PictureCodec* const codec = Base::Slot<Engine::PictureCodec>::Find();
    if (!codec) {
        return Base::Task<std::shared_ptr<SquarePicture>>::FromResult(
            std::make_shared<SquarePicture>(SquarePicture{{}, 0, "this device reads no pictures"}));
    }
    return Base::RunInPool([codec, file = std::move(file)]() -> std::shared_ptr<SquarePicture> {
        std::string why;
        std::optional<Engine::Picture> picture =
            codec->DecodeForSide(file, PhotoImport::PuzzleGenerator::INPUT_SIDE, &why);
        if (!picture) {
            // The reason must not be empty, because `TakePicture` reads an empty one as success.
            return std::make_shared<SquarePicture>(
                SquarePicture{{}, 0, why.empty() ? "it cannot be decoded" : why});
        }
        // The crop has to come before the pixels are moved out in the next statement.
        const int side = Texture2DExtensions::CropToSquare(picture->pixels, picture->width, picture->height);
        return std::make_shared<SquarePicture>(SquarePicture{std::move(picture->pixels), side, {}});
    });
}

/// A decoding that threw, such as one that ran out of memory.
std::shared_ptr<SquarePicture> FailedSquare(const Base::Task<std::shared_ptr<SquarePicture>>& decoding) {
    std::string why = "decoding it failed";
    if (const std::exception_ptr error = decoding.Error()) {
        // An `exception_ptr` shows its message only when it is thrown again. Something that is not
        // a `std::exception` keeps the general reason.
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& thrown) {
            why += std::string(" (") + thrown.what() + ")";
        } catch (...) {
        }
    }
    return std::make_shared<SquarePicture>(SquarePicture{{}, 0, why});
}

}  // namespace

void TexHelper::PrepareTmpTexture(std::shared_ptr<Engine::Texture>& texture, int size) {
    // The same texture object is kept for the next photo; filter and wrap are set only when it is
    // made.
    if (texture) {
        texture->Resize(size, size);
        return;
    }
    texture = std::make_shared<Engine::Texture>(size, size);
    texture->SetFilter(Engine::TextureFilter::Bilinear);
    texture->SetWrap(Engine::TextureWrap::Clamp);
}

void PhotoImportPage::Describe(Base::TypeBuilder<PhotoImportPage>& type) {
    type.Extends<SceneScreen>()
        .Field("PuzzleViewRender", &PhotoImportPage::PuzzleViewRender)
        .Field("PuzzleViewFilter", &PhotoImportPage::PuzzleViewFilter)
        .Field("ButtonsRoot", &PhotoImportPage::ButtonsRoot)
        .Field("FromGalleryButton", &PhotoImportPage::FromGalleryButton)
        .Field("SwitchCameraButton", &PhotoImportPage::SwitchCameraButton)
        .Field("CaptureButton", &PhotoImportPage::CaptureButton)
        .Field("OkLabel", &PhotoImportPage::OkLabel)
        .Field("SliderRoot", &PhotoImportPage::SliderRoot)
        .Field("LevelSlider", &PhotoImportPage::LevelSlider);
}

// Defined here because the header only declares `TriangulationJob`, and destroying a `unique_ptr`
// to it needs the whole type.
PhotoImportPage::PhotoImportPage() = default;
PhotoImportPage::~PhotoImportPage() = default;

// The path and the callback are taken by value, so that they live in the routine while it is
// suspended. The callback, if there is one, runs once at the end, also for an empty path. `true`
// means that the picture was accepted, not that its puzzle is ready.
Engine::Routine PhotoImportPage::GetTexture(std::string path, Base::Callback<void(bool)> callback) {
    bool isLoaded = false;
    if (!path.empty()) {
        const auto request = Engine::WebRequest::Get("file://" + path);
        while (!request->IsDone()) {
            co_await Engine::NextFrame();
        }
        if (request->Error().empty()) {
            // A photo takes many frames to decode, so the pool does it.
            const Base::Task<std::shared_ptr<SquarePicture>> decoding = DecodeSquare(request->TakeData());
            while (!decoding.IsCompleted()) {
                co_await Engine::NextFrame();
            }
            isLoaded = TakePicture(path, decoding.IsSucceeded() ? decoding.Result() : FailedSquare(decoding));
        } else {
            Engine::Log::Error(request->Error());
        }
    }
    if (callback) {
        callback(isLoaded);
    }
}

void PhotoImportPage::InvokeMeshGeneration() {
    // Clearing the flag makes the run under way, if there is one, set it again instead of ending
    // the cycle, so one more run follows with the new picture or level.
    if (_generationActive) {
        _termimnateGenerationCycle = false;
        return;
    }
    if (!_mesh) {
        _mesh = std::make_shared<Engine::Mesh>();
    }
    if (!_meshGenJob) {
        _meshGenJob = std::make_unique<PhotoImport::TriangulationJob>();
        _meshGenJob->Start();
    }
    // The stop flag is left as it is. On a new page it is clear, so the first cycle takes two
    // runs: the first sets the flag and the second ends the cycle. A later cycle finds it still
    // set and takes one run, unless `CameraCallback` cleared it.
    _generationActive = true;
}

void PhotoImportPage::StartGameplay() {
    if (!_mesh || _mesh->VertexCount() == 0) {
        Engine::Log::Error("Photo Import: Trying to start game without a mesh!");
        return;
    }
    // Saving comes before any flag changes, so that after a failure the page can go on making
    // puzzles.
    const std::optional<std::string> name = Serialization::PhotoArtwork::Save(*_mesh);
    if (!name) {
        Engine::Log::Error("Photo Import: The puzzle cannot be saved, so the game does not start.");
        return;
    }
    _termimnateGenerationCycle = true;
    // The gameplay gets this very mesh, not a copy. A run that ends later would otherwise be
    // written into it by `ShowOutput`.
    _terminateJob = true;
    _mesh->SetName(*name);

    const auto data = std::make_shared<Data>();
    data->ArtworkData = std::make_shared<ArtworkData>();
    data->ArtworkData->SetMesh(_mesh);
    // Made from the artwork data, so the mesh has to be in there first.
    data->ArtworkStateData = Serialization::ArtworkStateData::Create(*data->ArtworkData);
    Gameplay::Switch(Owner().GetScene(), data);
}

void PhotoImportPage::CameraCallback(Quorin::NativePermissionStatus permission) {
    if (permission == Quorin::NativePermissionStatus::Granted) {
        // Clears the flag that `StopCamera` or an earlier cycle left set. Without a texture the
        // cycle waits in `HandleFrame`.
        _termimnateGenerationCycle = false;
        InvokeMeshGeneration();
    }
}

void PhotoImportPage::OnGalleryButtonPressed(Button&) {
    ZmVibrationManager::PlayVibration(VibrationType::ImpactLight);
}

void PhotoImportPage::OnSliderValueChanged(float value) {
    // Kept with the player, from where `HandleCreate` restores it when the page is next opened.
    Player::Instance().ImportLevel = value;
    if (_state == StateType::Captured) {
        InvokeMeshGeneration();
    }
}

void PhotoImportPage::HandleCreate() {
    SceneScreen::HandleCreate();
    PuzzleViewRender->OwnMaterial()->SetFloat("_Filled", 1);
    // Set before the handler is added, so that restoring the level does not count as a change by
    // the player.
    LevelSlider->SetValue(Player::Instance().ImportLevel);
    LevelSlider->ValueChanged.Add(this, &PhotoImportPage::OnSliderValueChanged);
    ShowEmptyPreview();
    if (Quorin::DisplayNotch::IsExist()) {
        MoveDown(*ButtonsRoot, BUTTONS_NOTCH_DROP);
        MoveDown(*SliderRoot, SLIDER_NOTCH_DROP);
    }
}

void PhotoImportPage::HandleStart() {
    SceneScreen::HandleStart();
    FromGalleryButton->OnPressed.Add(this, &PhotoImportPage::OnGalleryButtonPressed);
    CaptureButton->OnPressed.Add(this, &PhotoImportPage::OnCaptureButtonPressed);
}

void PhotoImportPage::HandleDestroy() {
    _meshGenJob.reset();
    SceneScreen::HandleDestroy();
}

void PhotoImportPage::HandleFrame() {
    if (!_generationActive || !_texture) {
        return;
    }
    // Only one run is under way at a time. Starting and collecting take separate frames, so the
    // next run begins a frame after the last one was collected.
    if (!_waitingForJob) {
        BeginRun();
    } else if (_meshGenJob->IsDone()) {
        CollectRun();
    }
}

bool PhotoImportPage::TakePicture(const std::string& path, const std::shared_ptr<SquarePicture>& square) {
    // Both refusals come before the texture is touched, which is how the earlier picture survives
    // a bad file.
    if (!square->why.empty()) {
        Engine::Log::Error("Photo Import: " + path + " is refused: " + square->why + ".");
        return false;
    }
    if (square->side < SMALLEST_SIDE) {
        Engine::Log::Error("Photo Import: " + path + " is too small to make a puzzle of.");
        return false;
    }
    TexHelper::PrepareTmpTexture(_texture, square->side);
    // Moves the pixels out of the shared picture, which is used up afterwards.
    Texture2DExtensions::SetPixels(*_texture, std::move(square->pixels), square->side, square->side);
    InvokeMeshGeneration();
    return true;
}

void PhotoImportPage::BeginRun() {
    const Engine::Picture& picture = _texture->GetPicture();
    // The level is read here, so moving the slider during a run counts only from the next one.
    _meshGenJob->Input = {picture.pixels, picture.width, picture.height, LevelSlider->Value()};
    _meshGenJob->Go();
    _waitingForJob = true;
}

void PhotoImportPage::CollectRun() {
    _waitingForJob = false;
    // A run that failed has logged why, and left no vertices.
    if (!_terminateJob && !_meshGenJob->Output.Vertices.empty()) {
        ShowOutput();
    }
    if (_termimnateGenerationCycle) {
        _generationActive = false;
    } else {
        // Outside the camera state the next run is the last, unless `InvokeMeshGeneration` clears
        // the flag before it ends. In the camera state the flag stays clear, and runs follow each
        // other until `StopCamera`.
        _termimnateGenerationCycle = _state != StateType::Camera;
    }
}

void PhotoImportPage::ShowEmptyPreview() {
    PhotoImport::PuzzleMeshData empty;
    empty.Vertices.resize(3);
    empty.Triangles = {0, 1, 2};
    empty.Colors.resize(3);
    empty.Normals.resize(3, {1, 0, 0});
    empty.UVs.resize(3);
    // A mesh of its own, not `_mesh`, so that `StartGameplay` does not take the placeholder for a
    // puzzle.
    const auto mesh = std::make_shared<Engine::Mesh>();
    PhotoImport::PuzzleGenerator::ApplyMeshData(*mesh, empty);
    PuzzleViewFilter->SetSharedMesh(mesh);
}

void PhotoImportPage::ShowOutput() {
    // Takes the output and leaves an empty one, so that no puzzle is shown twice.
    PhotoImport::PuzzleGenerator::ApplyMeshData(*_mesh, std::exchange(_meshGenJob->Output, {}));
    GeometryHelper::RescaleMesh(*_mesh, PREVIEW_SIZE);
    PuzzleViewFilter->SetSharedMesh(_mesh);
    // Counts three vertices to a polygon, so 900 vertices are 300 polygons. This relies on
    // triangles that share no vertices.
    PuzzleViewRender->OwnMaterial()->SetFloat("_NumberOfPolygons", _mesh->VertexCount() / 3);
}

}  // namespace Kelvary

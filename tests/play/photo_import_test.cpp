/*
 * Takes the photo import page from a picked file to a saved puzzle that can be solved, and checks
 * what it does with bad pictures, failed saves and an early end. The fixture opens the page over
 * the gallery, so each test begins with the page ready. Pick loads a picture, and a successful
 * pick starts a run that builds the mesh in the background. Pieces waits for that run, so it has
 * to come before anything that needs the finished mesh. Starting the gameplay closes the page,
 * after which the reference to it is empty.
 */
#include <gmock/gmock.h>

#include "base/files.h"
#include "engine/assets/resources.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/scenes.h"
#include "framework/foundation/quorin_foundation.h"
#include "game/core/content/io_helper.h"
#include "game/core/content/photo_artwork.h"
#include "game/core/player.h"
#include "game/puzzle/photo/photo_import_page.h"
#include "game/puzzle/photo/slider.h"
#include "game_support/gallery_test.h"
#include "presentation/scenes/scene_manager.h"

namespace {

using namespace Engine;
using Base::Bytes;
using testing::AllOf;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

// With the tutorial's three artworks done, the game opens the gallery and not the next tutorial
// puzzle.
constexpr int TUTORIAL_ARTWORKS = 3;

class PhotoImport : public Testing::GalleryTest {
protected:
    // Switches to the page's scene directly instead of through the gallery's buttons. The page is
    // looked up last, since it exists only once its scene is open.
    PhotoImport() {
        StoreProgress(TUTORIAL_ARTWORKS);
        OpenGallery();
        Quorin::SceneManager::Instance()->SwitchScene(
            Quorin::SelfAnimatibleOutTransition(FindComponent<Quorin::SceneScreen>()->Owner().GetScene()),
            Quorin::SelfAnimatibleInTransition("PhotoImport"),
            Quorin::SceneManager::TransitionType::Sequentially);
        WaitForScene("PhotoImport");
        page = FindComponent<Kelvary::PhotoImportPage>();
    }

    /// A yellow sun in a blue sky.
    static std::string Jpeg() { return Resources::FindFile("photos/sun.jpg"); }

    // Decodes the picture and encodes it again with the engine, so the PNG tests share the JPEG's
    // contents and need no second photo.
    static Bytes AsPng(const std::string& path) {
        Texture texture;
        texture.LoadPicture(Base::Files::ReadBytes(path));
        return texture.EncodePng();
    }

    // Each call replaces the same file, so a path from an earlier call now leads to the new
    // contents. The name has no extension, which leaves only the contents to tell the format.
    std::string FileOf(const Bytes& contents) {
        Base::Files::WriteAtomically(DataFolder() + "/picked", contents);
        return DataFolder() + "/picked";
    }

    bool Pick(const std::string& path) {
        // Empty until the callback has run, which keeps "no answer yet" apart from "refused". The
        // callback writes to this local, so the function has to wait for it. If no answer came in
        // time, value() below throws.
        std::optional<bool> answer;
        page->StartRoutine(page->GetTexture(path, [&](bool isLoaded) { answer = isLoaded; }));
        // The decoding takes real time, on another thread.
        WaitUntil([&] { return answer.has_value(); });
        return answer.value();
    }

    /// The number of pieces in the preview, once the worker has finished.
    int Pieces() {
        EXPECT_TRUE(WaitUntil([&] { return !page->IsGenerating(); }));
        // Pieces share no vertices, so 300 vertices make 100 pieces.
        return page->PuzzleViewFilter->SharedMesh()->VertexCount() / 3;
    }

    // Starts from where the thumb is now, so drags add up.
    void DragThumb(float pixels) {
        const Vector2 thumb = ScreenPositionOf(page->LevelSlider->Owner());
        Drag(thumb, thumb + Vector2{pixels, 0});
    }

    void ExpectSavedAndSolvable() {
        const int pieces = Pieces();
        // One point inside the sun and one in the sky. Comparing red with blue, with a margin of
        // 80, shows that the pieces have the photo's colours in the right places without asking
        // for exact values.
        const Color32 sun = PixelAtWorld(0, 220), sky = PixelAtWorld(-450, 680);
        EXPECT_GT(sun.r, sun.b + 80);
        EXPECT_GT(sky.b, sky.r + 80);

        page->StartGameplay();
        WaitForScene("Gameplay");
        EXPECT_FALSE(page);
        // The puzzle read back must have as many vertices as the preview had, three for each
        // piece.
        EXPECT_EQ(Kelvary::Serialization::PhotoArtwork::LoadAll().at(0)->VertexCount(), 3 * pieces);
        SolvePuzzle();
        WaitForScene("Result");
        EXPECT_THAT(Base::Files::ReadText(IOHelper::GetAbsolutePath("Photo_0.sav")),
                    HasSubstr(R"("isComplete":true)"));
    }

    Ref<Kelvary::PhotoImportPage> page;
};

TEST_F(PhotoImport, AJpegBecomesAPuzzleThatCanBeSolved) {
    ASSERT_TRUE(Pick(Jpeg()));
    ExpectSavedAndSolvable();
}

TEST_F(PhotoImport, APngBecomesAPuzzleOfTheSlidersDetail) {
    EXPECT_EQ(page->LevelSlider->Value(), 0.5f);
    // A pixel is two units on a track of 660, so from the middle the left end is 330 units or 165
    // pixels away. A drag of 200 goes past it and the value stops at 0. The later drag of 165
    // leads back to the middle.
    DragThumb(-200);
    EXPECT_EQ(Player::Instance().ImportLevel, 0);
    ASSERT_TRUE(Pick(FileOf(AsPng(Jpeg()))));
    const int coarse = Pieces();

    DragThumb(165);
    EXPECT_NEAR(Player::Instance().ImportLevel, 0.5f, 0.01f);
    // Moving the slider leaves the mesh as it is. The new detail takes effect with the next run.
    EXPECT_EQ(Pieces(), coarse);
    page->InvokeMeshGeneration();
    EXPECT_GT(Pieces(), coarse);
    ExpectSavedAndSolvable();
}

TEST_F(PhotoImport, ABadPictureIsRefusedAndTheLastOneStays) {
    ASSERT_TRUE(Pick(Jpeg()));
    const int pieces = Pieces();
    Bytes cut = AsPng(Jpeg());
    cut.resize(cut.size() / 2);
    // A baseline frame's marker is followed by its length, its precision, and then its height and width.
    Bytes huge = Base::Files::ReadBytes(Jpeg());
    // Offset 5 skips the marker's two bytes, the length's two and the precision's one. Four bytes
    // of 0xF0 then make the height and the width 0xF0F0 each, which is the 61680 in the expected
    // message.
    std::fill_n(std::ranges::search(huge, Bytes{0xFF, 0xC0}).begin() + 5, 4, 0xF0);

    // The line names the file and ends with the reason.
    const std::pair<Bytes, std::string> cases[] = {
        {{}, "is empty."},
        {{'h', 'i'}, "neither PNG nor JPEG."},
        {cut, "the file ends before its picture does."},
        {huge, "61680 x 61680 pixels would need"},
        {Texture(1, 1).EncodePng(), "too small to make a puzzle of."}};
    for (const auto& [contents, reason] : cases) {
        const std::string path = FileOf(contents);
        EXPECT_FALSE(Pick(path));
        // Each refusal must log exactly one error, and taking it here keeps it out of the next
        // case.
        EXPECT_THAT(TakeErrors(), ElementsAre(AllOf(StartsWith("Photo Import: " + path + " "),
                                                    HasSubstr(reason), EndsWith("."))))
            << reason;
    }
    // An empty path is refused silently: the only error taken below is the one for the missing
    // file.
    EXPECT_FALSE(Pick(""));
    EXPECT_FALSE(Pick(DataFolder() + "/missing.png"));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("missing.png")));

    // A new run after all the refusals still gives the first photo's number of pieces, so none of
    // them replaced it.
    page->InvokeMeshGeneration();
    EXPECT_EQ(Pieces(), pieces);
}

TEST_F(PhotoImport, ThePageStaysUntilThereIsASavedPuzzle) {
    ASSERT_TRUE(Pick(Jpeg()));
    // Too early on purpose: the run has only just begun, so there is no mesh yet.
    page->StartGameplay();
    EXPECT_THAT(TakeErrors(), ElementsAre("Photo Import: Trying to start game without a mesh!"));

    // Called only to wait until the mesh is finished.
    Pieces();
    const std::string folder = IOHelper::GetAbsolutePath("Photos");
    // A plain file under the folder's name keeps the folder from being created, so the puzzle
    // cannot be saved.
    Base::Files::WriteAtomically(folder, "in the way");
    page->StartGameplay();
    EXPECT_THAT(TakeErrors(), testing::Contains(HasSubstr("cannot be saved")));
    StepSeconds(3);
    ASSERT_TRUE(page);

    // A run that ends after the start must not change the mesh that was saved.
    Base::Files::Delete(folder);
    const int pieces = Pieces();
    // Held here so that it can still be counted after the page has gone.
    const auto mesh = page->PuzzleViewFilter->SharedMesh();
    page->LevelSlider->SetValue(1);
    page->InvokeMeshGeneration();
    Step();
    page->StartGameplay();
    // Either order is fine: the page may close first, or the finer run may end first.
    WaitUntil([&] { return !page || !page->IsGenerating(); });
    EXPECT_EQ(mesh->VertexCount(), 3 * pieces);
    WaitForScene("Gameplay");
}

TEST_F(PhotoImport, OnlyAGrantedCameraStartsACycle) {
    ASSERT_TRUE(Pick(Jpeg()));
    const int pieces = Pieces();
    // The lowest detail makes the camera's run visible: had it not run, the count below would
    // equal the one from the default level.
    page->LevelSlider->SetValue(0);
    page->CameraCallback(Quorin::NativePermissionStatus::Denied);
    EXPECT_FALSE(page->IsGenerating());
    page->CameraCallback(Quorin::NativePermissionStatus::Granted);
    page->StopCamera();
    EXPECT_LT(Pieces(), pieces) << "a stopped cycle still finishes its run";
}

TEST_F(PhotoImport, TheSliderReportsNoStepBelowAHundredth) {
    std::vector<float> values;
    page->LevelSlider->ValueChanged.Add([&](float value) { values.push_back(value); });
    // Two units a frame, on a track of 660: every fourth step counts.
    const Vector2 thumb = ScreenPositionOf(page->LevelSlider->Owner());
    Drag(thumb, thumb + Vector2{60, 0}, 60);
    ASSERT_GT(values.size(), 5u);
    for (std::size_t i = 1; i < values.size(); ++i) {
        // A frame moves the thumb by 2 / 660, about 0.003. Three frames make 0.0091, still below a
        // hundredth, and the fourth makes 0.0121, which is reported. The 60 frames allow about 15
        // reports, so the check for more than 5 leaves room.
        EXPECT_NEAR(values[i] - values[i - 1], 8.0f / 660, 1e-4f);
    }
}

TEST_F(PhotoImport, ThePageMayCloseInMidRun) {
    ASSERT_TRUE(Pick(Jpeg()));
    Step();
    ASSERT_TRUE(page->IsGenerating());
    // The page goes while its worker is still busy. The two steps after it give a late result the
    // chance to arrive, and the test passes if nothing breaks.
    DestroyNow(Ref<Component>(page));
    Step(2);
}

}  // namespace

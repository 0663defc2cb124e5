// The gameplay screen, from its load record to a sphere that is ready to be turned.

#include "device_services/analytics/common_events.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphics.h"
#include "game/core/content/artwork_data.h"
#include "game/core/game.h"
#include "game/core/statistics_manager.h"
#include "game/core/timer.h"
#include "game/puzzle/belt.h"
#include "game/puzzle/gameplay.h"
#include "game/puzzle/puzzle.h"
#include "game/puzzle/sphere_aberration_color.h"
#include "game/puzzle/sphere_object.h"
#include "game/puzzle/transform_gesture_target.h"
#include "presentation/controls/scale_button.h"
#include "presentation/text/multiply_localized.h"
#include "services/contracts/advertising.h"
#include "services/services.h"

namespace Kelvary {

namespace {

using TutorialType = TutorialFinger::TutorialType;

// Applies only while no artwork has been completed yet; with one or more, OnLoaded runs SetUp at
// once.
constexpr float FIRST_SET_UP_DELAY = 0.2f;
constexpr float PICTURE_SCALE = 0.87f;
constexpr float SPHERE_IMAGE_DELAY = 0.5f;
constexpr float FINGER_DELAY = 1;
constexpr float TURN_HINT_DELAY = 1.5f;

// One tutorial step: the localization key of the text on the cloud and the swipe that the finger
// acts out.
struct Hint {
    const char* key;
    TutorialType swipe;
};

/// By the number of completed artworks.
constexpr Hint HINTS[] = {{"Tutorial.TwirlTheSphere1", TutorialType::LeftToRight},
                          {"Tutorial.TwirlTheSphere2", TutorialType::UpToDown},
                          {"Tutorial.TwirlTheSphere3", TutorialType::Diagonal2},
                          {"Tutorial.TwirlTheSphere", TutorialType::None}};

}  // namespace

// The `any` must hold exactly a `shared_ptr<Data>`, or the cast throws. On a restart it is the
// same object the previous screen used, passed on by SwitchToNextScene, so flags such as
// `isRestarted` carry over.
void Gameplay::OnLoaded(const std::any& data) {
    SceneScreen::OnLoaded(data);
    _data = std::any_cast<std::shared_ptr<Data>>(data);
    const auto advertising = Modules::General::Services::AdvertisingManager();
    // The manager may be absent, so it is tested first. The ad is requested on every load of a
    // free artwork, whether or not `isRestarted` is set.
    if (advertising && _data->ArtworkData->Type() == ArtworkType::Free) {
        advertising->TryShowAdByModule(Modules::General::Abstraction::AdModule::Interstitial,
                                       "InGameRestart");
    }
    if (StatisticsManager::Instance()->ArtworksCompleteCount() > 0) {
        SetUp();
    } else {
        After(FIRST_SET_UP_DELAY, {this, &Gameplay::SetUp});
    }
}

// The order matters. InitializeArtwork creates the state and collects the pieces, and
// InitializeGameplay goes straight on to queue those pieces for the belt, so the Postprocess
// callback must have run by then.
void Gameplay::SetUp() {
    InitializeArtwork();
    InitializeGameplay();
    ShowSphere();
}

void Gameplay::InitializeArtwork() {
    const ArtworkData& artwork = *_data->ArtworkData;
    _data->ArtworkStateData = Serialization::ArtworkStateData::Create(artwork);
    SavedState().isNew = false;
    SaveState();
    if (!artwork.MeshExist()) {
        return;
    }
    _data->ArtworkStateData->Edited = true;
    Puzzle->SetMesh(artwork.Mesh());
    // Always prepared, also a mesh that has the right size already: the pieces come from it.
    Puzzle->Postprocess(
        PUZZLE_REF_SIZE, [this](const std::vector<PolygonData>& pieces) { _polygonsData = pieces; }, true);
    ApplyAttemptProgress();
    Puzzle->GestureTarget->MaxScale = MAX_SCALE;
    // CreateBeltPolygon reads this scale back as the parent scale. It takes x alone, which is
    // enough because all three axes are set alike.
    Puzzle->GetTransform().SetLocalScale(Engine::Vector3::One() * PICTURE_SCALE);
}

void Gameplay::SaveState() const {
    // A full disk must not stop the game halfway through a step.
    Engine::Log::Guard([this] { SavedState().Save(); });
}

void Gameplay::InitializeGameplay() {
    // Read before anything else here, because the back button below and the finger in
    // InitializeHints both depend on it.
    isTutorialComplete = StatisticsManager::Instance()->IsTutorialComplete();
    const InGameAbTestData& delays = Game::Instance()->InGameAbTestData();
    timerForHelp = std::make_unique<Timer>(delays.helpButtonDelay);
    timerForSkip = std::make_unique<Timer>(delays.skipButtonDelay);
    // Hidden for every visit first; it comes back below only for a playable artwork once the
    // tutorial is complete.
    BackButton->Owner().SetActive(false);
    aberrationColor->ShowOn(rawImage);
    realtimeInMatchStart = static_cast<int>(Engine::Time::RealTimeSinceStart());

    if (IsPlayable()) {
        StartAttempt();
    } else {
        ViewCompleteArtwork();
    }
    if (IsPlayable() && isTutorialComplete) {
        ShowBackButton();
    }
    InitializeHints();
}

// Shows the finished picture with no attempt behind it. Unlike StartAttempt it does not set
// `isGameStarted`, whose negation ShowResult hands to the result screen.
void Gameplay::ViewCompleteArtwork() {
    Puzzle->Owner().SetActive(true);
    Puzzle->Fill(false);
    ShowResult(true);
    isFirstTimeCompleted = false;
}

void Gameplay::StartAttempt() {
    ++SavedState().attemptsCount;
    isGameStarted = true;
    StatisticsManager& statistics = *StatisticsManager::Instance();
    // Raised before the start event is sent, so the event carries the number of this attempt:
    // after 4 matches it reports 5. CheckFinishAnalytics reads the same counter, which is how
    // start and finish are paired.
    statistics.SetMatchCount(statistics.MatchCount() + 1);
    startLevelTime = Engine::Time::Now();
    Modules::Analytics::CommonEvents::SendLevelStart(statistics.MatchCount(), LevelId());

    ClearProgress();
    InitializeSphere();
    After(SPHERE_IMAGE_DELAY, [this] {
        rawImage->Owner().SetActive(true);
        aberrationColor->StartAbberation();
    });
}

void Gameplay::InitializeSphere() {
    DifficultyType difficulty = StatisticsManager::Instance()->GetDifficulty();
    // A completed artwork is played again at the difficulty it was finished with, not at the
    // current one. Only hard or default is stored, so any other level would come back as Hard.
    // SaveProgress later writes `isHardArtwork` back, so a replay keeps the flag as it was.
    if (SavedState().isComplete) {
        difficulty = SavedState().isHardArtwork ? DifficultyType::Hard : DifficultyType::Default;
    }
    isHardArtwork = difficulty != DifficultyType::Default;
    sphereObject->Initialize(targetSphereRotation, _data->tutorialStartRotation, difficulty);
}

void Gameplay::InitializeHints() {
    const int completed = StatisticsManager::Instance()->ArtworksCompleteCount();
    if (completed > 0 && !SavedState().isComplete) {
        After(TURN_HINT_DELAY, [this] {
            // Tested when the delay ends, not when it is scheduled, so a player who has already
            // touched the sphere gets no hint.
            if (!isTouched) {
                Show360Sprite(false);
            }
        });
    }
    // The count is the index: 0 completed artworks picks the first hint and 3 the last one. From 4
    // on, the text and the tutorial type stay as they were.
    if (completed >= 0 && completed < std::ssize(HINTS)) {
        magicCloudMultiplyLocalized->SetLocalizationKey(HINTS[completed].key);
        tutorialType = HINTS[completed].swipe;
    }
    if (!isTutorialComplete) {
        // `tutorialFinger` stays empty until this delay is over, so other methods must test it
        // before use. The sphere's position is also read only then.
        After(FINGER_DELAY, [this] {
            tutorialFinger = TutorialFinger::Create(GetTransform());
            tutorialFinger->SetCenterPosition(sphereObject->GetTransform().Position());
            tutorialFinger->StartTutorial(tutorialType);
        });
    }
}

// Progress must be zero before the queue is rebuilt, since only pieces without progress are
// queued; this way all of them are. The belt is emptied before it is filled, so no piece of an
// earlier filling remains.
void Gameplay::ClearProgress() {
    std::ranges::fill(_data->ArtworkStateData->Progress, 0.0f);
    ApplyAttemptProgress();
    RefreshPolygonsQueue();
    Belt->Clear();
    FillBelt();
}

void Gameplay::ApplyAttemptProgress() {
    const auto& state = _data->ArtworkStateData;
    Puzzle->ApplyProgress({state, &state->Progress});
}

// Entry i of the progress belongs to piece i, so both lists must keep the same order: progress of
// 0, 1, 0 queues pieces 0 and 2. More entries than pieces make `at` throw.
void Gameplay::RefreshPolygonsQueue() {
    _polygonsQueue.clear();
    const std::vector<float>& progress = _data->ArtworkStateData->Progress;
    for (std::size_t i = 0; i < progress.size(); ++i) {
        if (progress[i] <= 0) {
            _polygonsQueue.push_back(_polygonsData.at(i));
        }
    }
}

bool Gameplay::CreateBeltPolygon(int idx) {
    const float parentScale = Puzzle->GetTransform().LocalScale().x;
    return Belt->AddFromQueue(_polygonsQueue, idx, MAX_SCALE, targetTransform, parentScale);
}

// Adds pieces until the belt refuses one. The loop has no other end, so AddFromQueue must return
// false at some point, whether the belt is full or the queue is empty.
void Gameplay::FillBelt() {
    constexpr int ANY_PIECE = -1;
    while (CreateBeltPolygon(ANY_PIECE)) {
    }
}

}  // namespace Kelvary

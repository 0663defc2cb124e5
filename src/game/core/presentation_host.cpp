/*
 * Connects the presentation toolkit to the game through two adapters, which
 * InstallPresentationHost() puts into their slots. GameHost keeps no state: it asks the game, the
 * sound manager, the background and the loader anew on each call, so its answers follow their
 * present state. WavePictures builds a filled puzzle on a given object and hands back the action
 * that sends a wave through it.
 */
#include "game/core/presentation_host.h"

#include "game/core/content/sound_manager.h"
#include "game/core/game.h"
#include "game/core/loader_screen.h"
#include "game/core/util/help.h"
#include "game/puzzle/puzzle.h"
#include "game/puzzle/theme/background.h"
#include "partner_sdk/vantor_sdk_init.h"
#include "presentation/controls/motion_effects.h"
#include "presentation/scenes/transaction_screen.h"

namespace {

using Clip = std::shared_ptr<Engine::AudioClip>;

// An empty list gives a null clip, and no random index is drawn for it.
Clip PickOne(const Game::Clips& clips) {
    return clips.empty() ? nullptr : clips[Help::Random().Next(static_cast<int>(clips.size()))];
}

class GameHost final : public Presentation::IHost {
public:
    Engine::SceneObject& CoreObject() override { return Game::CoreObject(); }
    bool IsShuttingDown() override { return Game::IsShuttingDown(); }
    Base::Event<>& Launch() override { return *Game::Launch; }

    Engine::Ref<Engine::Camera> WorldCamera() override { return Game::Instance()->WorldCamera; }
    Engine::Ref<Engine::Camera> DialogCamera() override { return Game::Instance()->DialogCamera; }
    float DialogsDepthShift() override { return Game::DialogsDepthShift; }
    Engine::Vector2 BackgroundSize() override {
        return {Kelvary::Background::Instance()->Width(), Kelvary::Background::Instance()->Height()};
    }

    // The story slides in beneath the loader, and a screen may be ready beneath the drawn curtain, before
    // the player can see them: the key must not reach them then.
    bool AcceptsBackKey() override {
        const Game& game = *Game::Instance();
        // The screen's pointer is tested before IsDrawn(), so a game without a transaction screen
        // counts as having no drawn curtain.
        return game.ActiveTouch() && IsButtonGateOpen() &&
               !(game.transactionScreen && game.transactionScreen->IsDrawn());
    }
    bool IsButtonGateOpen() override {
        // Login and loader must agree: after a successful login the gate still stays shut until
        // the loader begins to fade.
        return VantorSDKInit::Instance()->Sucess() && !LoaderScreen::VNTipShow();
    }

    Clip GetClip(const std::string& path) override { return SoundManager::GetClip(path); }
    void PlaySfx(const std::string& path, bool needFade, float volume) override {
        SoundManager::Instance()->PlaySfx(path, needFade, volume);
    }
    void PlayDefaultButtonSfx() override {
        SoundManager::Instance()->PlaySfx(PickOne(*Game::DefaultButtonSfxs));
    }
    Clip PickDialogOpenSfx() override { return PickOne(*Game::DefaultDialogOpenSfxs); }
    Clip PickDialogCloseSfx() override { return PickOne(*Game::DefaultDialogCloseSfxs); }
    void Lowpass(bool isOn) override { SoundManager::Instance()->Lowpass(isOn); }
};

class WavePictures : public IWavePictures {
public:
    Base::Action AddFilledPicture(Engine::SceneObject& object) override {
        const auto picture = object.AddComponent<Kelvary::Puzzle>();
        picture->Fill(false);
        // The puzzle is filled before the action is handed out. The action has the puzzle as its
        // target, and the lambda holds its own reference to it, so the caller need not keep the
        // picture to start the wave.
        return {picture.Get(), [picture] { picture->InvokeWave(0); }};
    }
};

}  // namespace

void InstallPresentationHost() {
    // The slots share ownership of the adapters, which therefore outlive this call.
    Base::Slot<Presentation::IHost>::Install(std::make_shared<GameHost>());
    Base::Slot<IWavePictures>::Install(std::make_shared<WavePictures>());
}

/*
 * Covers and uncovers the screen by tweening one sprite between two colours, with a callback after
 * each fade, and gives the canvas the world camera when the host raises its launch event.
 */
#include "presentation/scenes/transaction_screen.h"

#include "engine/scene/describe.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics.h"
#include "presentation/host.h"
#include "presentation/tween/tweens.h"

void TransactionScreen::Describe(Base::TypeBuilder<TransactionScreen>& type) {
    type.Field("fadeSprite", &TransactionScreen::fadeSprite)
        .Field("showColor", &TransactionScreen::showColor)
        .Field("hideColor", &TransactionScreen::hideColor)
        .Field("time", &TransactionScreen::time)
        .Field("mainCanvas", &TransactionScreen::mainCanvas);
}

void TransactionScreen::Show(Base::Action callback) {
    // Set before the fade starts, so `IsDrawn` is already true while the curtain is still closing;
    // `Hide` likewise clears it before its own fade runs.
    _isDrawn = true;
    FadeTo(showColor, std::move(callback));
}

void TransactionScreen::Hide(Base::Action callback) {
    _isDrawn = false;
    FadeTo(hideColor, std::move(callback));
}

void TransactionScreen::HandleEnable() {
    Presentation::Host().Launch().Add(this, &TransactionScreen::OnLaunch);
}

void TransactionScreen::HandleDisable() {
    Presentation::Host().Launch().Remove(this, &TransactionScreen::OnLaunch);
}

void TransactionScreen::FadeTo(const Engine::Color& color, Base::Action callback) {
    using namespace QuorinTween;
    // The sequence changes the colour first, so the callback comes after `time` seconds.
    RunTween(fadeSprite, Sequence{ColorTo(color, time), InvokeAction(std::move(callback))});
}

void TransactionScreen::OnLaunch() {
    mainCanvas->SetCamera(Presentation::Host().WorldCamera());
}

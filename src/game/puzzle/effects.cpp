/*
 * Runs the short visual effects of a puzzle as tween sequences: a screen flash, a praise banner, a
 * rising number and a message during play. The flash and the banner are reused, so they stop their
 * old tweens before starting again. The number and the message destroy their object at the end of
 * their sequence. The banner is shared through one static reference, which Create either replays
 * or fills.
 */
#include "game/puzzle/effects.h"

#include "base/text.h"
#include "engine/localization/language_manager.h"
#include "engine/math/random.h"
#include "engine/scene/describe.h"
#include "game/core/player.h"
#include "game/core/statistics_manager.h"
#include "game/puzzle/theme/theme.h"
#include "presentation/text/text_label.h"
#include "presentation/toolkit/vq_sprite.h"
#include "presentation/tween/tweens.h"
#include "services/extensions/scene_extensions.h"

using namespace QuorinTween;
using Engine::Ref;
using Engine::Vector3;

namespace Kelvary {

namespace {

Base::Static<Ref<Announcer>> livingAnnouncer;

}  // namespace

void Flasher::Describe(Base::TypeBuilder<Flasher>& type) {
    type.Field("FlashSprite", &Flasher::FlashSprite);
}

// Lasts 0.9 seconds, 0.2 to rise and 0.7 to fade. In light mode the peak gets alpha 0.9; otherwise
// the palette colour keeps its own.
void Flasher::Flash() {
    constexpr float RISE_SECONDS = 0.2f;
    constexpr float FADE_SECONDS = 0.7f;
    constexpr float LIGHT_ALPHA = 0.9f;
    const Engine::Color peak =
        Player::Instance().LightMode() ? Palette::WhiteTransparent.WithAlpha(LIGHT_ALPHA) : Palette::DarkBack;
    // The old sequence ends by switching the sprite off, so left running it would cut the new
    // flash short.
    StopAllTweens(FlashSprite);
    FlashSprite->SetColor(peak.WithAlpha(0));
    FlashSprite->GetTransform().SetLocalScale({3, 3, 1});
    FlashSprite->Owner().SetActive(true);
    RunTween(FlashSprite,
             Sequence{EaseExponentialOut(ColorTo(peak, RISE_SECONDS)), EaseSinOut(OpacityTo(0, FADE_SECONDS)),
                      InvokeAction({this, [this] { FlashSprite->Owner().SetActive(false); }})});
}

void Announcer::Describe(Base::TypeBuilder<Announcer>& type) {
    type.Field("_label", &Announcer::_label)
        .Field("announcersKeys", &Announcer::announcersKeys)
        .Field("startScaleFrom", &Announcer::startScaleFrom)
        .Field("startScaleTo", &Announcer::startScaleTo)
        .Field("startScaleDuration", &Announcer::startScaleDuration)
        .Field("startCurve", &Announcer::startCurve)
        .Field("endScaleTo", &Announcer::endScaleTo)
        .Field("endScaleDuration", &Announcer::endScaleDuration)
        .Field("endCurve", &Announcer::endCurve);
}

// A living banner stays under its present parent, as the argument is used for a new one alone. A
// new one isn't played here, because its HandleStart does that.
Ref<Announcer> Announcer::Create(const Ref<Engine::Transform>& parent) {
    if (*livingAnnouncer) {
        (*livingAnnouncer)->Play();
    } else {
        *livingAnnouncer =
            EngineClassesExtension::Instantiate<Announcer>("Templates/Result/Announcer", parent);
    }
    return *livingAnnouncer;
}

void Announcer::Play() {
    StopAllTweens(GetTransform());
    // A replay restarts from this scale even if the last run was cut off. With the default fields
    // it goes from 1 to 1.5 in one second and back to 1 in two.
    GetTransform().SetLocalScale(startScaleFrom);
    RunTween(GetTransform(), Sequence{EaseCurve(startCurve, ScaleTo(startScaleTo, startScaleDuration)),
                                      EaseCurve(endCurve, ScaleTo(endScaleTo, endScaleDuration))});
    _label->SetText(PickText());
}

// Up to 9 completed artworks allow 20 further picks, and the last one stands even if it is long;
// from 10 on the first pick stands. The key list must not be empty, since at() would throw.
std::string Announcer::PickText() const {
    // A new player gets a short word, if one turns up.
    constexpr int NEW_PLAYER_ARTWORKS = 9;
    constexpr std::size_t SHORT_TEXT = 8;
    constexpr int RETRIES = 20;
    const auto pick = [this] {
        const int index = Engine::Random::Range(0, static_cast<int>(announcersKeys.size()));
        return Engine::LanguageManager::Instance().GetTextValue(announcersKeys.at(index));
    };
    const int retries =
        StatisticsManager::Instance()->ArtworksCompleteCount() <= NEW_PLAYER_ARTWORKS ? RETRIES : 0;
    std::string text = pick();
    for (int retry = 0; retry < retries && Base::CountCodePoints(text) > SHORT_TEXT; ++retry) {
        text = pick();
    }
    return text;
}

void FloatingText::Describe(Base::TypeBuilder<FloatingText>& type) {
    type.Field("_label", &FloatingText::_label);
}

void FloatingText::Reset() {
    _label = GetComponent<TextLabel>();
}

void FloatingText::HandleCreate() {
    _label->SetColor(_label->GetColor().WithAlpha(0));
}

// Takes 2.8 seconds: 1.2 to rise and appear together, 1 to stay and 0.6 to fade out. The object is
// gone afterwards, so an instance serves for one call. The plus sign is fixed, so the count
// shouldn't be negative.
void FloatingText::Show(int count, const Ref<Engine::Transform>& parent, const Vector3& localPosition) {
    constexpr float RISE = 100;
    constexpr float RISE_SECONDS = 1.2f;
    constexpr float FADE_SECONDS = 0.6f;
    constexpr float STAY_SECONDS = 1;
    // The position is local to the new parent, so the parent is set first.
    GetTransform().SetParent(parent);
    GetTransform().SetLocalPosition(localPosition);
    _label->SetText("+" + std::to_string(count));
    RunTween(
        _label,
        Sequence{EaseExponentialOut(Union{PositionBy(0, RISE, RISE_SECONDS), OpacityTo(1, FADE_SECONDS)}),
                 Delay(STAY_SECONDS), EaseExponentialOut(OpacityTo(0, FADE_SECONDS)),
                 DestroyObject(Ref(Owner()))});
}

}  // namespace Kelvary

void CreateAnnouncer::Describe(Base::TypeBuilder<CreateAnnouncer>& type) {
    type.Field("_label", &CreateAnnouncer::_label)
        .Field("scaleInCurve", &CreateAnnouncer::scaleInCurve)
        .Field("scaleOutCurve", &CreateAnnouncer::scaleOutCurve);
}

Ref<CreateAnnouncer> CreateAnnouncer::Create(const std::string& message, const Ref<Engine::Transform>& parent,
                                             float duration) {
    const auto announcer =
        EngineClassesExtension::Instantiate<CreateAnnouncer>("Templates/Gameplay/Announcer", parent);
    // HandleStart reads this for both sequences, so it has to be set before the component starts;
    // until then it is 0.
    announcer->_duration = duration;
    announcer->GetTransform().SetLocalPosition(Vector3::Zero());
    announcer->_label->SetText(message);
    return announcer;
}

// A duration of 0.5 gives 1.5 seconds on screen: 0.5 to fade in, 0.5 to stay and 0.5 to fade out.
// The label's sequence ends the object, and the scale runs beside it with the same timing.
void CreateAnnouncer::HandleStart() {
    constexpr float FADE_SECONDS = 0.5f;
    _label->SetColor(_label->GetColor().WithAlpha(0));
    GetTransform().SetLocalScale(Vector3::Zero());
    RunTween(_label, Sequence{OpacityTo(1, FADE_SECONDS), Delay(_duration), OpacityTo(0, FADE_SECONDS),
                              DestroyObject(Ref(Owner()))});
    RunTween(GetTransform(), Sequence{EaseCurve(scaleInCurve, ScaleTo(1, FADE_SECONDS)), Delay(_duration),
                                      EaseCurve(scaleOutCurve, ScaleTo(1, FADE_SECONDS))});
}

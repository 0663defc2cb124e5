/*
 * Registers the types of the story, the dialogs around it and the result screen under string
 * names. `RegisterStoryAndResultTypes` is the way in from outside: it runs the two local helpers,
 * then adds the two result types itself.
 */
#include "game/screens/story_types.h"

#include "engine/scene/describe.h"
#include "game/screens/dialogs/rate_us_dialog.h"
#include "game/screens/dialogs/social_dialog.h"
#include "game/screens/result/result_screen.h"
#include "game/screens/result/screenshoter.h"
#include "game/screens/story/create_finger.h"
#include "game/screens/story/frame_objects.h"
#include "game/screens/story/start_subscribe_dialog.h"
#include "game/screens/story/subscription_manager.h"

namespace Kelvary {
namespace {

using Base::RegisterEnum;
using Base::RegisterType;

void RegisterStoryTypes() {
    using enum SubscribeFrameObjectType;
    // The names are paired with the values by hand, so a new kind of frame needs an entry here as
    // well as a case in `TemplateOf`.
    RegisterEnum<SubscribeFrameObjectType>(
        "SubscribeFrameObjectType",
        {{"None", None}, {"Sprite", Sprite}, {"SphereAppear", SphereAppear}, {"SphereResult", SphereResult}});
    RegisterType<StartSubscribeDialog>("StartSubscribeDialog");
    RegisterType<SubscriptionManager>("SubscriptionManager");
    RegisterType<SubscripeFrameObjectSprite>("SubscripeFrameObjectSprite");
    RegisterType<SubscribeFrameObjectSphere>("SubscribeFrameObjectSphere");
    // The second type argument is the base class.
    RegisterType<SubscribeFrameObjectSphereResult, SubscribeFrameObjectSphere>(
        "SubscribeFrameObjectSphereResult");
    RegisterType<CreateFinger>("CreateFinger");
}

void RegisterDialogTypes() {
    using enum SubscribeType;
    // `SubscribeFrameObjectType` has a `None` too. Two `using enum` lines in one scope would clash
    // over it, so the two enums need separate functions.
    RegisterEnum<SubscribeType>("SubscribeType", {{"None", None}, {"Subscribe", Subscribe}, {"Like", Like}});
    RegisterType<SubscribeManager>("SubscribeManager");
    RegisterType<SubscribeUIItem>("SubscribeUIItem");
    // The prefix is part of a plain string, so renaming or moving the class does not change the
    // registered name.
    RegisterType<SocialDialog>("Kelvary.SocialDialog");
    RegisterType<RateUsDialog>("Kelvary.RateUsDialog");
    RegisterType<CustomRateUsPopup::CustomRateUs, RateUs::RateUsPopup>("CustomRateUsPopup.CustomRateUs");
    RegisterType<CustomRateUsPopup::CustomRateUsPopup>("CustomRateUsPopup.CustomRateUsPopup");
}

}  // namespace

void RegisterStoryAndResultTypes() {
    RegisterStoryTypes();
    RegisterDialogTypes();
    RegisterType<ResultScreen>("Kelvary.ResultScreen");
    RegisterType<Screenshoter>("Kelvary.Screenshoter");
}

}  // namespace Kelvary

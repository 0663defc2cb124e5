/*
 * Binds the puzzle components and the two drift enums to the string names they are registered
 * under. The names are spelled out, not derived from the classes, so renaming a class leaves its
 * registered name unchanged.
 */
#include "game/puzzle/puzzle_types.h"

#include "base/type_builder.h"
#include "game/puzzle/belt.h"
#include "game/puzzle/decorations.h"
#include "game/puzzle/effects.h"
#include "game/puzzle/gameplay.h"
#include "game/puzzle/piece_effects.h"
#include "game/puzzle/progress_bar_linear.h"
#include "game/puzzle/puzzle.h"
#include "game/puzzle/sphere_aberration_color.h"
#include "game/puzzle/sphere_object.h"
#include "game/puzzle/sphere_settings.h"
#include "game/puzzle/transform_gesture_target.h"

void Kelvary::RegisterPuzzleTypes() {
    using Base::RegisterType;
    using Horizontal = Puzzle::Horizontal;
    using Vertical = Puzzle::Vertical;
    // These two enums are the types of Puzzle's HorizontaShift and VerticalShift fields. Each
    // enumerator is listed by hand, so a new direction needs an entry here to have a name.
    Base::RegisterEnum<Horizontal>(
        "Kelvary.Puzzle.Horizontal",
        {{"None", Horizontal::None}, {"Left", Horizontal::Left}, {"Right", Horizontal::Right}});
    Base::RegisterEnum<Vertical>("Kelvary.Puzzle.Vertical",
                                 {{"None", Vertical::None}, {"Up", Vertical::Up}, {"Down", Vertical::Down}});
    RegisterType<Puzzle>("Kelvary.Puzzle");
    RegisterType<TransformGestureTarget>("Kelvary.TransformGestureTarget");
    RegisterType<Polygon>("Kelvary.Polygon");
    RegisterType<Belt>("Kelvary.Belt");
    // SphereObject, SphereSettings, SphereAberrationColor and ProgressBarLinear are declared
    // outside the Kelvary namespace, and their names carry no prefix; Puzzle is inside it and has
    // one.
    RegisterType<SphereObject>("SphereObject");
    RegisterType<SphereSettings>("SphereSettings");
    RegisterType<SphereAberrationColor>("SphereAberrationColor");
    RegisterType<TutorialFinger>("TutorialFinger");
    RegisterType<ProgressBarLinear>("ProgressBarLinear");
    RegisterType<Gameplay>("Kelvary.Gameplay");

    RegisterType<Flasher>("Kelvary.Flasher");
    RegisterType<Announcer>("Kelvary.Announcer");
    RegisterType<FloatingText>("Kelvary.FloatingText");
    RegisterType<CreateAnnouncer>("CreateAnnouncer");
    RegisterType<PolygonGlare>("Kelvary.PolygonGlare");
    RegisterType<PolygonGlow>("Kelvary.PolygonGlow");
    RegisterType<BackMeshes>("BackMeshes");
    RegisterType<BackSprites>("BackSprites");
    RegisterType<Confetti>("Confetti");
    RegisterType<SlowmoCircleWave>("SlowmoCircleWave");
    RegisterType<HexelsController>("HexelsController");
}

/*
 * Registers the components for the user interface and touch input, and the enumerations that go
 * with them, each under a text name that starts with "Engine.". RegisterUiTypes is the one
 * function to call from outside: it takes the touch types first, then the enumerations, then the
 * remaining components. The names are plain strings, separate from the C++ identifiers, so
 * renaming a class or enumerator leaves its registered name as it was.
 */
#include "engine/ui/ui_types.h"

#include "engine/input/collider.h"
#include "engine/input/gestures.h"
#include "engine/scene/describe.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics.h"
#include "engine/ui/layout.h"

namespace Engine {

namespace {

using Base::RegisterEnum;
using Base::RegisterType;

void RegisterTouchTypes() {
    RegisterType<BoxCollider>("Engine.BoxCollider");
    RegisterType<CircleCollider>("Engine.CircleCollider");
    RegisterType<RectCollider, Collider>("Engine.RectCollider");
    RegisterType<GestureInput>("Engine.GestureInput");
    RegisterType<PressGesture>("Engine.PressGesture");
    RegisterType<ReleaseGesture>("Engine.ReleaseGesture");
    RegisterType<TapGesture>("Engine.TapGesture");
    RegisterType<TransformGesture>("Engine.TransformGesture");
}

// Each `using enum` holds until the end of the function, so the enumerators of all three types
// share one scope. Giving one of them a name that another already has, such as a second `Scale`,
// would clash here.
void RegisterEnums() {
    using enum Alignment;
    RegisterEnum<Alignment>("Engine.Alignment", {{"UpperLeft", UpperLeft},
                                                 {"UpperCenter", UpperCenter},
                                                 {"UpperRight", UpperRight},
                                                 {"MiddleLeft", MiddleLeft},
                                                 {"MiddleCenter", MiddleCenter},
                                                 {"MiddleRight", MiddleRight},
                                                 {"LowerLeft", LowerLeft},
                                                 {"LowerCenter", LowerCenter},
                                                 {"LowerRight", LowerRight}});
    using enum CanvasScaler::Mode;
    // The name of a nested type is written with a dot between the outer class and the inner one.
    RegisterEnum<CanvasScaler::Mode>("Engine.CanvasScaler.Mode",
                                     {{"ConstantPixelSize", ConstantPixelSize}, {"Expand", Expand}});
    using enum Animator::Property;
    RegisterEnum<Animator::Property>(
        "Engine.Animator.Property",
        {{"Scale", Scale}, {"X", X}, {"Y", Y}, {"RotationZ", RotationZ}, {"Alpha", Alpha}});
}

}  // namespace

void RegisterUiTypes() {
    RegisterTouchTypes();
    RegisterEnums();
    RegisterType<Canvas>("Engine.Canvas");
    RegisterType<CanvasScaler>("Engine.CanvasScaler");
    RegisterType<SafeArea>("Engine.SafeArea");
    RegisterType<RawImage>("Engine.RawImage");
    RegisterType<Image>("Engine.Image");
    RegisterType<Text>("Engine.Text");
    RegisterType<EventSystem>("Engine.EventSystem");
    RegisterType<Button, Selectable>("Engine.Button");
    RegisterType<Animator>("Engine.Animator");
    RegisterType<LayoutElement>("Engine.LayoutElement");
    RegisterType<ContentSizeFitter>("Engine.ContentSizeFitter");
    // The row and the column declare no Describe of their own: the one they inherit takes a
    // builder for LineLayoutGroup, the class named second. GridLayoutGroup has its own Describe
    // and is registered without a second class.
    RegisterType<HorizontalLayoutGroup, LineLayoutGroup>("Engine.HorizontalLayoutGroup");
    RegisterType<VerticalLayoutGroup, LineLayoutGroup>("Engine.VerticalLayoutGroup");
    RegisterType<GridLayoutGroup>("Engine.GridLayoutGroup");
}

}  // namespace Engine

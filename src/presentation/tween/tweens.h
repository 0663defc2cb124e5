#pragma once

// Everything needed to animate. A script is a tree of tweens, written as nested constructor calls:
//
//     using namespace QuorinTween;
//     _appearing = RunTween(*_panel, Sequence{
//         Delay(0.2f),
//         Union{EaseBackOut(ScaleTo(1.0f, 0.3f)), ChangePosition::ToY(0, 0.3f)},
//         InvokeAction({this, &Popup::OnShown}),
//     });
//     StopTween(*_panel, _appearing);
//
// A part that is built apart is kept in a `FiniteTween`, or in an `IntervalTween` if it is to be eased.

#include "presentation/tween/calls.h"
#include "presentation/tween/color_actions.h"
#include "presentation/tween/composites.h"
#include "presentation/tween/eases.h"
#include "presentation/tween/run.h"
#include "presentation/tween/transform_actions.h"

#pragma once

#include "base/object.h"
#include "engine/math/rect.h"

enum class GUILayouterType { Horizontal = 0, Vertical = 1 };
enum class AnchorType { Top = 0, Bottom = 1, Left = 2, Right = 3, Center = 4 };

struct LayoutCellInfo {
    GUILayouterType type = GUILayouterType::Horizontal;
    AnchorType anchor = AnchorType::Top;
    Engine::Rect cellRect;
};

/// Something inside a layout cell that wants to be fitted to it.
class ILayoutCellHandler : public virtual Base::Object {
public:
    virtual void RepositionForCell(const LayoutCellInfo& info) = 0;
};

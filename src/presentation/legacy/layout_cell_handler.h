#pragma once

#include "base/object.h"
#include "engine/math/rect.h"

enum class GUILayouterType { Horizontal = 0, Vertical = 1 };
enum class AnchorType { Top = 0, Bottom = 1, Left = 2, Right = 3, Center = 4 };

struct LayoutCellInfo {
    /// A position inside the cell, moved straight to the side that the anchor names, or to the middle.
    Engine::Vector3 MovedToAnchor(const Engine::Vector3& position) const {
        switch (anchor) {
            case AnchorType::Top:
                return {position.x, cellRect.height / 2, position.z};
            case AnchorType::Bottom:
                return {position.x, -cellRect.height / 2, position.z};
            case AnchorType::Left:
                return {-cellRect.width / 2, position.y, position.z};
            case AnchorType::Right:
                return {cellRect.width / 2, position.y, position.z};
            default:
                return {0, 0, position.z};
        }
    }

    GUILayouterType type = GUILayouterType::Horizontal;
    AnchorType anchor = AnchorType::Top;
    Engine::Rect cellRect;
};

/// Something inside a layout cell that wants to be fitted to it.
class ILayoutCellHandler : public virtual Base::Object {
public:
    virtual void RepositionForCell(const LayoutCellInfo& info) = 0;
};

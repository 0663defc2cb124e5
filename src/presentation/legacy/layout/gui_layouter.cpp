/*
 * Divides a rectangle among the child cells along one direction; each cell then moves to the
 * middle of its share and passes it on to its handlers. A layouter accepts a rectangle in the same
 * way, so layouts can nest. The occupied area doubles as the mark that a layout has been done: a
 * change of orientation clears it, and the layout is redone at the end of the frame, or once the
 * object is enabled again.
 */
#include "presentation/legacy/layout/gui_layouter.h"

#include <algorithm>

#include "engine/scene/describe.h"
#include "presentation/toolkit/size_helper.h"
#include "presentation/toolkit/vq_system.h"
#include "services/custom_debug.h"

using Engine::Rect;
using Engine::Vector3;

namespace {

float LengthOf(const GUILayoutCell& cell, float wholeLength, float lengthPerWeight) {
    switch (cell.Type()) {
        case GUILayoutCellType::Flexible:
            // A weight of 2 at 150 per weight gives 300; a relative size of 0.25 in a length of
            // 800 gives 200.
            return cell.SizeValue() * lengthPerWeight;
        case GUILayoutCellType::RelativeFixedSize:
            return cell.SizeValue() * wholeLength;
        default:
            return cell.SizeValue();
    }
}

}  // namespace

void GUILayoutCell::Describe(Base::TypeBuilder<GUILayoutCell>& type) {
    // In an asset, "type" names the component itself.
    type.Field("cellType", &GUILayoutCell::_type)
        .Field("layoutHandlerObjects", &GUILayoutCell::_layoutHandlerObjects)
        .Field("sizeValue", &GUILayoutCell::_sizeValue)
        .Field("cellContentAnchor", &GUILayoutCell::_cellContentAnchor);
}

void GUILayoutCell::SetSizeValue(float size) {
    _sizeValue = size;
    // The new size is taken as one for a plain screen, just like the size doubled on creation.
    MultiplyRetinaSize();
}

void GUILayoutCell::MultiplyRetinaSize() {
    if (_type == GUILayoutCellType::FixedSize && vqSystem::IsRetina()) {
        // Doubles the stored value in place, so it must run once for each value assigned; a second
        // run would turn 50 into 200 instead of 100.
        _sizeValue *= 2;
    }
}

const std::string& GUILayoutCell::CachedName() {
    if (!_cachedName) {
        // Taken before InitHandlerObjects changes the object's name, so its suffix is not added
        // again at each failed search.
        _cachedName = Owner().Name();
    }
    return *_cachedName;
}

void GUILayoutCell::InitHandlerObjects() {
    for (const auto& object : _layoutHandlerObjects) {
        const auto handler = object ? object->GetComponent<ILayoutCellHandler>() : nullptr;
        // An empty reference is reported like an object without a handler.
        if (!handler) {
            Owner().SetName(CachedName() + "(NOT_FOUND_HANDLERS)");
            CustomDebug::LogWarning("No handlers found in the references of the cell " + CachedName(),
                                    Owner());
        } else if (std::ranges::count(_layoutHandlers, handler) == 0) {
            _layoutHandlers.push_back(handler);
        }
    }
}

void GUILayoutCell::Reposition(GUILayouterType direction, const Rect& rect) {
    _receivedRect = rect;
    _receivedType = direction;
    Vector3 position = GetTransform().LocalPosition();
    // Only the coordinate along the layout's direction changes; the other one stays as it was set.
    if (direction == GUILayouterType::Horizontal) {
        position.x = rect.Center().x;
    } else if (direction == GUILayouterType::Vertical) {
        position.y = rect.Center().y;
    }
    GetTransform().SetLocalPosition(position);

    // Serves a cell that is laid out before its own creation step. While no handler is found, the
    // search and its warnings repeat at each layout.
    if (_layoutHandlers.empty()) {
        InitHandlerObjects();
    }
    // Works on a copy, since a handler that leads this cell to add handlers would otherwise
    // invalidate the loop.
    for (const auto& handler : std::vector(_layoutHandlers)) {
        if (handler) {
            handler->RepositionForCell({direction, _cellContentAnchor, rect});
        }
    }
}

void GUILayoutCell::HandleCreate() {
    InitHandlerObjects();
    MultiplyRetinaSize();
}

void GUILayouter::Describe(Base::TypeBuilder<GUILayouter>& builder) {
    builder.Field("direction", &GUILayouter::type)
        .Field("rotationType", &GUILayouter::rotationType)
        .Field("isRootLayouter", &GUILayouter::isRootLayouter)
        .Field("isInversed", &GUILayouter::isInversed);
}

void GUILayouter::SetOccupiedPixels(const Rect& area) {
    _occupiedPixels = area;
    const Cells cells = FindCells();
    const bool isRow = type == GUILayouterType::Horizontal;
    const float wholeLength = std::trunc(isRow ? area.width : area.height);
    // In a length of 800, a fixed 200, a relative 0.25 and flexible weights of 1 and 3 leave 400
    // free, so a weight is worth 100 and the flexible cells get 100 and 300.
    const float lengthPerWeight = LengthPerWeight(cells, wholeLength);

    // Inverted, the cells are laid from the far end: in 800, a first cell of 200 covers 600 to
    // 800.
    float position = isInversed ? wholeLength : 0;
    for (const auto& cell : cells) {
        const float length = LengthOf(*cell, wholeLength, lengthPerWeight);
        const float start = isInversed ? position - length : position;
        // Shares start from 0 along the direction but are centred on 0 across it.
        cell->Reposition(type, isRow ? Rect{start, -area.height / 2, length, area.height}
                                     : Rect{-area.width / 2, start, area.width, length});
        // Steps are cut to whole units, so a cell of 33.3 moves the next one by 33 and fractions
        // do not pile up.
        position += std::trunc(isInversed ? -length : length);
    }
}

GUILayouter::Cells GUILayouter::FindCells() const {
    Cells cells = Owner().GetComponentsInChildren<GUILayoutCell>();
    // Cells deeper down belong to the layouters nested there.
    std::erase_if(cells, [this](const auto& cell) { return cell->Owner().Parent() != &Owner(); });
    return cells;
}

float GUILayouter::LengthPerWeight(const Cells& cells, float length) const {
    float free = length;
    float weights = 0;
    bool hasFlexibleCell = false;
    for (const auto& cell : cells) {
        if (cell->Type() == GUILayoutCellType::Flexible) {
            hasFlexibleCell = true;
            weights += cell->SizeValue();
        } else {
            // Cut in the same way as the steps in SetOccupiedPixels, so that the free space
            // matches the room really left.
            free -= std::trunc(LengthOf(*cell, length, 0));
        }
    }
    if (hasFlexibleCell && weights <= 0 && free > 0) {
        CustomDebug::LogError(Owner().Name() + ": Weights for flexible cells is 0!");
    }
    // Without any weight the flexible cells get a length of 0.
    return weights > 0 ? free / weights : 0;
}

void GUILayouter::Initialize() {
    // An area already received from a parent cell takes precedence over the whole screen.
    if (_occupiedPixels) {
        return;
    }
    // Sorting the sides makes the result depend on the rotation alone: 1080 and 1920 give 1920 by
    // 1080 for landscape, whichever of them is reported as the width.
    const auto shorter = static_cast<float>(std::min(ScreenDimensions::Width(), ScreenDimensions::Height()));
    const auto longer = static_cast<float>(std::max(ScreenDimensions::Width(), ScreenDimensions::Height()));
    const GUILayouterRotationType rotation = rotationType == GUILayouterRotationType::Both
                                                 ? GUIOrientationManager::CurrentRotationType()
                                                 : rotationType;
    SetOccupiedPixels(rotation == GUILayouterRotationType::Landscape ? Rect{0, 0, longer, shorter}
                                                                     : Rect{0, 0, shorter, longer});
}

void GUILayouter::RepositionForCell(const LayoutCellInfo& info) {
    SetOccupiedPixels(info.cellRect);
    // The anchor decides x and y afresh each time, while the depth is kept.
    GetTransform().SetLocalPosition(info.MovedToAnchor({0, 0, GetTransform().LocalPosition().z}));
}

void GUILayouter::HandleCreate() {
    if (isRootLayouter) {
        // Nested layouters do not listen; they are laid out again through their parent's cells.
        GUIOrientationManager::OnDeviceOrientationChanged->Add(this, &GUILayouter::HandleOrientationChange);
    }
    _occupiedPixels.reset();
}

void GUILayouter::HandleEnable() {
    // Catches up on an orientation change that came while the object was inactive; clearing the
    // flag makes it happen once.
    if (std::exchange(_isDirty, false)) {
        StartRoutine(InitializeAtEndOfFrame());
    }
}

void GUILayouter::HandleStart() {
    if (isRootLayouter) {
        ShowFor(GUIOrientationManager::CurrentRotationType());
    }
    Initialize();
}

void GUILayouter::HandleDestroy() {
    GUIOrientationManager::OnDeviceOrientationChanged->Remove(this, &GUILayouter::HandleOrientationChange);
}

void GUILayouter::ShowFor(GUILayouterRotationType rotation) {
    // A layouter meant for both rotations never has its active state changed here.
    if (rotationType != GUILayouterRotationType::Both) {
        Owner().SetActive(rotationType == rotation);
    }
}

void GUILayouter::HandleOrientationChange(GUILayouterRotationType rotation) {
    ShowFor(rotation);
    // Without this, Initialize would take the old layout as still valid and return early.
    _occupiedPixels.reset();
    // Tested after ShowFor, which may just have switched the object on or off. If enabling it has
    // already started a routine, the later of the two finds the area set and does nothing.
    if (IsActiveAndEnabled()) {
        StartRoutine(InitializeAtEndOfFrame());
    } else {
        _isDirty = true;
    }
}

Engine::Routine GUILayouter::InitializeAtEndOfFrame() {
    co_await Engine::EndOfFrame();
    Initialize();
}

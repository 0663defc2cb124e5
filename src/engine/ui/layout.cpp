/*
 * Sizes and places rectangles in groups. Setters and changed rectangles only mark the topmost
 * group concerned, and the frame's layout phase rebuilds what is marked. A rebuild goes down the
 * tree once for each axis: an object's fitter sets its size, its group places the members, and
 * then the children have their turn. Preferred sizes come the other way, since a group asks its
 * members, which may be groups themselves. `LayoutGroup` supplies members, padding and placing,
 * while the line and grid groups decide on content size and arrangement.
 */
#include "engine/ui/layout.h"

#include <algorithm>

#include "engine/core/frame.h"
#include "engine/scene/describe.h"

namespace Engine {

namespace {

/// A callback may answer a new size with further changes; those that go on for longer wait a frame.
constexpr int ROUNDS_PER_FRAME = 3;

// Gives a reference, so the same code can read or write either axis.
template <class Vector>
auto& Along(Vector& vector, LayoutAxis axis) {
    return axis == LayoutAxis::Horizontal ? vector.x : vector.y;
}

// Treats a disabled component as absent. Whether the object is active is left to the caller.
template <class T>
Ref<T> Enabled(const SceneObject& object) {
    const Ref<T> component = object.GetComponent<T>();
    return component && component->IsEnabled() ? component : nullptr;
}

struct Rebuilder {
    Rebuilder() { OnFramePhase(FramePhase::Layout).Add(this, &Rebuilder::RebuildMarked); }

    void RebuildMarked() {
        for (int round = 0; round < ROUNDS_PER_FRAME && !marked.empty(); ++round) {
            // The list is taken out first, so marks made by a rebuild go into a new list for the
            // next round and don't disturb this loop.
            for (const Ref<RectTransform>& rect : std::exchange(marked, {})) {
                // The object may have been destroyed or deactivated since it was marked.
                if (rect && rect->Owner().IsActive()) {
                    Layout::RebuildNow(*rect);
                }
            }
        }
    }

    std::vector<Ref<RectTransform>> marked;
    // While set, changed rectangles don't mark anything; otherwise a rebuild would mark its own
    // results again.
    bool isRebuilding = false;
};

Base::Static<Rebuilder> rebuilder;

void Rebuild(RectTransform& rect, LayoutAxis axis) {
    const Ref<ContentSizeFitter> fitter = Enabled<ContentSizeFitter>(rect.Owner());
    // The fitter comes before the group, which shares out the room that results.
    if (fitter && (axis == LayoutAxis::Horizontal ? fitter->fitsWidth : fitter->fitsHeight)) {
        Vector2 size = rect.Size();
        Along(size, axis) = Layout::PreferredSize(rect, axis);
        rect.SetSize(size);
    }
    if (const Ref<LayoutGroup> group = Enabled<LayoutGroup>(rect.Owner())) {
        group->Arrange(axis);
    }
    const Transform& transform = rect.GetTransform();
    // Children follow after `Arrange`, since it may have set the size that they divide among their
    // own. The walk includes children that aren't members, so groups below plain objects are
    // reached too.
    for (int i = 0; i < transform.ChildCount(); ++i) {
        const Ref<RectTransform> child = transform.Child(i).GetRect();
        if (child && child->Owner().IsActiveSelf()) {
            Rebuild(*child, axis);
        }
    }
}

}  // namespace

void Layout::MarkForRebuild(const RectTransform& rect) {
    const SceneObject* top = &rect.Owner();
    // A changed size can move its siblings and change the size its group prefers, so the mark
    // climbs as long as the parent has an enabled group. The first parent without one ends the
    // climb.
    while (top->Parent() && Enabled<LayoutGroup>(*top->Parent())) {
        top = top->Parent();
    }
    const Ref<RectTransform> root = top->GetTransform().GetRect();
    // Several setters in one frame cost one rebuild.
    if (std::ranges::find(rebuilder->marked, root) == rebuilder->marked.end()) {
        rebuilder->marked.push_back(root);
    }
}

void Layout::RebuildNow(RectTransform& rect) {
    // The former value is put back at the end, so a rebuild called from within another doesn't
    // lift the outer one's guard.
    const bool wasRebuilding = std::exchange(rebuilder->isRebuilding, true);
    // The whole tree has its widths before any height is set, so a height may depend on a width.
    Rebuild(rect, LayoutAxis::Horizontal);
    Rebuild(rect, LayoutAxis::Vertical);
    rebuilder->isRebuilding = wasRebuilding;
}

// An element's own wish comes first, then the group's content, then the present size. A negative
// wish means none, while 0 is a real size.
float Layout::PreferredSize(const RectTransform& rect, LayoutAxis axis) {
    if (const Ref<LayoutElement> element = Enabled<LayoutElement>(rect.Owner())) {
        const float size =
            axis == LayoutAxis::Horizontal ? element->PreferredWidth() : element->PreferredHeight();
        if (size >= 0) {
            return size;
        }
    }
    const Ref<LayoutGroup> group = Enabled<LayoutGroup>(rect.Owner());
    return group ? group->PreferredSize(axis) : Along(rect.Size(), axis);
}

void LayoutComponent::Invalidate() {
    if (const Ref<RectTransform> rect = GetTransform().GetRect()) {
        Layout::MarkForRebuild(*rect);
    }
}

void LayoutComponent::HandleCreate() {
    Owner().GetOrAddComponent<RectTransform>();
}

void LayoutComponent::HandleRectChange() {
    // Only changes from outside a rebuild count.
    if (!rebuilder->isRebuilding) {
        Invalidate();
    }
}

void LayoutElement::Describe(Base::TypeBuilder<LayoutElement>& type) {
    type.Field("preferredWidth", &LayoutElement::_preferredWidth)
        .Field("preferredHeight", &LayoutElement::_preferredHeight)
        .Field("ignoresLayout", &LayoutElement::_ignoresLayout);
}

void LayoutElement::SetPreferredWidth(float width) {
    _preferredWidth = width;
    Invalidate();
}

void LayoutElement::SetPreferredHeight(float height) {
    _preferredHeight = height;
    Invalidate();
}

void ContentSizeFitter::Describe(Base::TypeBuilder<ContentSizeFitter>& type) {
    type.Field("fitsWidth", &ContentSizeFitter::fitsWidth)
        .Field("fitsHeight", &ContentSizeFitter::fitsHeight);
}

void Padding::Describe(Base::TypeBuilder<Padding>& type) {
    type.Field("left", &Padding::left)
        .Field("right", &Padding::right)
        .Field("top", &Padding::top)
        .Field("bottom", &Padding::bottom);
}

void LayoutGroup::Describe(Base::TypeBuilder<LayoutGroup>& type) {
    type.Field("padding", &LayoutGroup::_padding)
        .Field("childAlignment", &LayoutGroup::_childAlignment)
        .Field("spacing", &LayoutGroup::_spacing);
}

void LayoutGroup::SetPadding(const Padding& padding) {
    _padding = padding;
    Invalidate();
}

void LayoutGroup::SetChildAlignment(Alignment alignment) {
    _childAlignment = alignment;
    Invalidate();
}

void LayoutGroup::SetSpacing(float spacing) {
    _spacing = spacing;
    Invalidate();
}

float LayoutGroup::PreferredSize(LayoutAxis axis) const {
    return ContentSize(axis) + PaddingAlong(axis);
}

float LayoutGroup::PaddingAlong(LayoutAxis axis) const {
    return axis == LayoutAxis::Horizontal ? _padding.left + _padding.right : _padding.top + _padding.bottom;
}

std::vector<Ref<RectTransform>> LayoutGroup::Members() const {
    std::vector<Ref<RectTransform>> members;
    for (const auto& child : Owner().Children()) {
        const Ref<LayoutElement> element = Enabled<LayoutElement>(*child);
        // A disabled `LayoutElement` can't take its object out of the layout, since `Enabled`
        // gives none for it.
        if (child->IsActiveSelf() && child->GetTransform().GetRect() &&
            !(element && element->IgnoresLayout())) {
            members.push_back(child->GetTransform().GetRect());
        }
    }
    return members;
}

// Negative when the padding is larger than the rectangle.
float LayoutGroup::Room(LayoutAxis axis) const {
    return Along(GetTransform().GetRect()->Size(), axis) - PaddingAlong(axis);
}

float LayoutGroup::AlignmentShare(LayoutAxis axis) const {
    const Vector2 share = LeadingShare(_childAlignment);
    return Along(share, axis);
}

void LayoutGroup::Place(RectTransform& child, LayoutAxis axis, float offset, float size) const {
    // Both are read before the anchors change, as that can alter the size of a stretched child.
    // The other axis keeps its size; its position is set in its own pass.
    Vector2 newSize = child.Size(), position = child.AnchoredPosition();
    Along(newSize, axis) = size;
    if (axis == LayoutAxis::Horizontal) {
        // The position is that of the pivot: a left padding of 10, an offset of 20 and a size of
        // 100 with the pivot at 0.5 give 80.
        position.x = _padding.left + offset + size * child.Pivot().x;
    } else {
        // Offsets count downwards from the top while y points up, hence the sign and the reversed
        // pivot. The same numbers give -80.
        position.y = -(_padding.top + offset + size * (1 - child.Pivot().y));
    }
    child.SetAnchors({0, 1}, {0, 1});
    child.SetAnchoredPosition(position);
    // With both anchors in one point, the size delta is the size itself.
    child.SetSizeDelta(newSize);
}

void LineLayoutGroup::Describe(Base::TypeBuilder<LineLayoutGroup>& type) {
    type.Extends<LayoutGroup>()
        .Field("controlsWidth", &LineLayoutGroup::_controlsWidth)
        .Field("controlsHeight", &LineLayoutGroup::_controlsHeight)
        .Field("expandsWidth", &LineLayoutGroup::_expandsWidth)
        .Field("expandsHeight", &LineLayoutGroup::_expandsHeight);
}

void LineLayoutGroup::SetExpandsChildren(bool width, bool height) {
    _expandsWidth = width;
    _expandsHeight = height;
    Invalidate();
}

// A size that the group doesn't control is taken as it is.
float LineLayoutGroup::SizeOf(const RectTransform& child, LayoutAxis axis) const {
    return Controls(axis) ? Layout::PreferredSize(child, axis) : Along(child.Size(), axis);
}

// Along the line the sizes add up, and across it the largest counts. Three children of 50 with a
// spacing of 10 make 180, less the spacing after the last: 170. Without members there is no
// spacing to take off.
float LineLayoutGroup::ContentSize(LayoutAxis axis) const {
    const std::vector<Ref<RectTransform>> members = Members();
    float total = 0;
    for (const Ref<RectTransform>& child : members) {
        total = axis == _direction ? total + SizeOf(*child, axis) + Spacing()
                                   : std::max(total, SizeOf(*child, axis));
    }
    return axis == _direction && !members.empty() ? total - Spacing() : total;
}

void LineLayoutGroup::Arrange(LayoutAxis axis) {
    const std::vector<Ref<RectTransform>> members = Members();
    const bool isAlong = axis == _direction;
    const float share = AlignmentShare(axis), spare = Room(axis) - ContentSize(axis);
    // Spare room is shared out only when there is some; children that overflow aren't squeezed.
    const float extra = Expands(axis) && spare > 0 && !members.empty() ? spare / members.size() : 0;

    // When nothing expands, the line moves as a whole. A negative spare moves it out over the
    // edge: centred content that is 40 too long starts at -20.
    float offset = isAlong && extra == 0 ? spare * share : 0;
    for (const Ref<RectTransform>& child : members) {
        const float wanted = SizeOf(*child, axis);
        // A place is the room a child is given, and its size may be smaller. Two uncontrolled
        // children of 50 in a room of 200, without spacing, get places of 100 when expanding;
        // centred, they start at 25 and 125. Across the line, the place is the whole room.
        const float place = isAlong ? wanted + extra : Room(axis);
        const float size = Controls(axis) && Expands(axis) ? place : wanted;
        Place(*child, axis, offset + (place - size) * share, size);
        offset += isAlong ? place + Spacing() : 0;
    }
}

void GridLayoutGroup::Describe(Base::TypeBuilder<GridLayoutGroup>& type) {
    type.Extends<LayoutGroup>()
        .Field("cellSize", &GridLayoutGroup::_cellSize)
        .Field("columnCount", &GridLayoutGroup::_columnCount);
}

void GridLayoutGroup::SetCellSize(const Vector2& size) {
    _cellSize = size;
    Invalidate();
}

void GridLayoutGroup::SetColumnCount(int count) {
    // At least 1, since `ContentSize` and `Arrange` divide by it.
    _columnCount = std::max(count, 1);
    Invalidate();
}

float GridLayoutGroup::ContentSize(LayoutAxis axis) const {
    const int count = static_cast<int>(Members().size());
    // Fewer children than columns count as a narrower grid, so a short single row is aligned by
    // its own width. Rows are rounded up: 7 children in 3 columns give (7 + 2) / 3 = 3.
    const int cells = axis == LayoutAxis::Horizontal ? std::min(count, _columnCount)
                                                     : (count + _columnCount - 1) / _columnCount;
    // Three cells of 100 with a spacing of 10 take 3 * 110 - 10 = 320.
    return cells > 0 ? cells * (Along(_cellSize, axis) + Spacing()) - Spacing() : 0;
}

void GridLayoutGroup::Arrange(LayoutAxis axis) {
    // The grid is aligned as one block, so an unfinished last row begins at the same left edge as
    // the others.
    const float start = (Room(axis) - ContentSize(axis)) * AlignmentShare(axis);
    const float size = Along(_cellSize, axis);
    int index = 0;
    for (const Ref<RectTransform>& child : Members()) {
        // Fills row by row: in 3 columns, the child with index 5 is in column 2 and row 1. The
        // members come in the same order in both passes, which keeps the two axes together.
        const int cell = axis == LayoutAxis::Horizontal ? index % _columnCount : index / _columnCount;
        Place(*child, axis, start + cell * (size + Spacing()), size);
        ++index;
    }
}

}  // namespace Engine

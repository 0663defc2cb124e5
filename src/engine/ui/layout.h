#pragma once

#include <vector>

#include "engine/scene/rect_transform.h"
#include "engine/ui/alignment.h"

namespace Engine {

enum class LayoutAxis { Horizontal, Vertical };

/// Layouts are worked out near the end of a frame in which something changed: all widths, then all heights.
namespace Layout {

/// For a change that a group cannot see, such as a child's own size.
void MarkForRebuild(const RectTransform& rect);
void RebuildNow(RectTransform& rect);

/// What its layout element asks for, or else what its group needs, or else the size that it has.
float PreferredSize(const RectTransform& rect, LayoutAxis axis);

}  // namespace Layout

/// Base of the layout components: any change to one, or to its object, has the layout worked out again.
class LayoutComponent : public Component {
protected:
    void Invalidate();

    void HandleCreate() override;
    void HandleEnable() override { Invalidate(); }
    void HandleDisable() override { Invalidate(); }
    void HandleRectChange() override;
};

/// What an object asks of the group that it is in. A negative size asks for nothing.
class LayoutElement : public LayoutComponent {
public:
    static void Describe(Base::TypeBuilder<LayoutElement>& type);

    float PreferredWidth() const { return _preferredWidth; }
    float PreferredHeight() const { return _preferredHeight; }
    void SetPreferredWidth(float width);
    void SetPreferredHeight(float height);

    /// The group leaves such an object alone.
    bool IgnoresLayout() const { return _ignoresLayout; }

private:
    float _preferredWidth = -1;
    float _preferredHeight = -1;
    bool _ignoresLayout = false;
};

/// Gives its own rectangle its preferred size.
class ContentSizeFitter : public LayoutComponent {
public:
    static void Describe(Base::TypeBuilder<ContentSizeFitter>& type);

    bool fitsWidth = false;
    bool fitsHeight = true;
};

struct Padding {
    static void Describe(Base::TypeBuilder<Padding>& type);

    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
};

/// Places its active children that have rectangles. They end up anchored to its top left corner, so their
/// anchored y is negative.
class LayoutGroup : public LayoutComponent {
public:
    static void Describe(Base::TypeBuilder<LayoutGroup>& type);

    const Padding& GetPadding() const { return _padding; }
    void SetPadding(const Padding& padding);
    void SetChildAlignment(Alignment alignment);
    /// Between two children; it may be negative.
    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing);

    /// With the padding.
    float PreferredSize(LayoutAxis axis) const;
    virtual void Arrange(LayoutAxis axis) = 0;

protected:
    virtual float ContentSize(LayoutAxis axis) const = 0;

    std::vector<Ref<RectTransform>> Members() const;
    /// Inside the padding.
    float Room(LayoutAxis axis) const;
    /// `offset` is from the padding's left or top edge.
    void Place(RectTransform& child, LayoutAxis axis, float offset, float size) const;
    float AlignmentShare(LayoutAxis axis) const;

    void HandleChildrenChange() override { Invalidate(); }

private:
    float PaddingAlong(LayoutAxis axis) const;

    Padding _padding;
    Alignment _childAlignment = Alignment::UpperLeft;
    float _spacing = 0;
};

/// A row or a column.
class LineLayoutGroup : public LayoutGroup {
public:
    static void Describe(Base::TypeBuilder<LineLayoutGroup>& type);

    /// Shares the spare room out among the children's places, and among the children if they are controlled.
    void SetExpandsChildren(bool width, bool height);

    void Arrange(LayoutAxis axis) override;

protected:
    explicit LineLayoutGroup(LayoutAxis direction) : _direction(direction) {}

    float ContentSize(LayoutAxis axis) const override;

private:
    bool Controls(LayoutAxis axis) const {
        return axis == LayoutAxis::Horizontal ? _controlsWidth : _controlsHeight;
    }
    bool Expands(LayoutAxis axis) const {
        return axis == LayoutAxis::Horizontal ? _expandsWidth : _expandsHeight;
    }
    float SizeOf(const RectTransform& child, LayoutAxis axis) const;

    LayoutAxis _direction;
    /// A controlled child is given its preferred size; any other keeps its own.
    bool _controlsWidth = false;
    bool _controlsHeight = false;
    bool _expandsWidth = false;
    bool _expandsHeight = false;
};

class HorizontalLayoutGroup : public LineLayoutGroup {
public:
    HorizontalLayoutGroup() : LineLayoutGroup(LayoutAxis::Horizontal) {}
};

class VerticalLayoutGroup : public LineLayoutGroup {
public:
    VerticalLayoutGroup() : LineLayoutGroup(LayoutAxis::Vertical) {}
};

/// Equal cells, row by row. The block of cells is aligned as a whole, so a short last row starts at its left.
class GridLayoutGroup : public LayoutGroup {
public:
    static void Describe(Base::TypeBuilder<GridLayoutGroup>& type);

    void SetCellSize(const Vector2& size);
    void SetColumnCount(int count);

    void Arrange(LayoutAxis axis) override;

protected:
    float ContentSize(LayoutAxis axis) const override;

private:
    Vector2 _cellSize{100, 100};
    int _columnCount = 2;
};

}  // namespace Engine

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "presentation/legacy/layout/gui_orientation_manager.h"
#include "presentation/legacy/layout_cell_handler.h"

/// What a cell's size value is: units, a weight for sharing what is left, or a fraction of the whole.
enum class GUILayoutCellType { FixedSize = 0, Flexible = 1, RelativeFixedSize = 2 };

/// A slot of the layouter above it. It moves to the slot's middle and has its handlers fit into it.
class GUILayoutCell : public Engine::Component {
public:
    static void Describe(Base::TypeBuilder<GUILayoutCell>& type);

    GUILayoutCellType Type() const { return _type; }
    void SetType(GUILayoutCellType type) { _type = type; }
    float SizeValue() const { return _sizeValue; }
    /// A fixed size is doubled on a retina platform, as the authored one is.
    void SetSizeValue(float size);
    void SetFixedSizeValue(float size) { _sizeValue = size; }
    virtual void MultiplyRetinaSize();

    AnchorType CellContentAnchor() const { return _cellContentAnchor; }
    const Engine::Rect& ReceivedRect() const { return _receivedRect; }
    GUILayouterType ReceivedType() const { return _receivedType; }
    std::vector<Engine::Ref<Engine::SceneObject>>& LayoutHandlerObjects() { return _layoutHandlerObjects; }
    Engine::Transform& CachedTransform() const { return GetTransform(); }
    /// The object's name from before any warning was added to it.
    const std::string& CachedName();

    void InitHandlerObjects();
    /// The next `Reposition` looks for them again.
    void ResetLayoutHandlers() { _layoutHandlers.clear(); }
    void Reposition(GUILayouterType direction, const Engine::Rect& rect);

protected:
    void HandleCreate() override;

private:
    GUILayoutCellType _type = GUILayoutCellType::FixedSize;
    std::vector<Engine::Ref<Engine::SceneObject>> _layoutHandlerObjects;
    float _sizeValue = 0;
    AnchorType _cellContentAnchor = AnchorType::Center;

    Engine::Rect _receivedRect;
    GUILayouterType _receivedType = GUILayouterType::Horizontal;
    std::vector<Engine::Ref<ILayoutCellHandler>> _layoutHandlers;
    std::optional<std::string> _cachedName;
};

/// Divides the screen, or the cell it sits in, among its children's cells. They run rightwards or upwards
/// from its own position.
class GUILayouter : public Engine::Component, public ILayoutCellHandler {
public:
    static void Describe(Base::TypeBuilder<GUILayouter>& builder);

    const std::optional<Engine::Rect>& OccupiedPixels() const { return _occupiedPixels; }
    /// Lays the cells out at once.
    void SetOccupiedPixels(const Engine::Rect& area);
    /// Takes the whole screen, unless it has an area already.
    void Initialize();
    void RepositionForCell(const LayoutCellInfo& info) override;

    GUILayouterType type = GUILayouterType::Horizontal;
    /// A root layouter's object is active only in this orientation.
    GUILayouterRotationType rotationType = GUILayouterRotationType::Both;
    bool isRootLayouter = false;
    /// The first cell lies at the far end.
    bool isInversed = false;

protected:
    void HandleCreate() override;
    void HandleEnable() override;
    void HandleStart() override;
    void HandleDestroy() override;

private:
    using Cells = std::vector<Engine::Ref<GUILayoutCell>>;

    Cells FindCells() const;
    float LengthPerWeight(const Cells& cells, float length) const;
    void ShowFor(GUILayouterRotationType rotation);
    void HandleOrientationChange(GUILayouterRotationType rotation);
    Engine::Routine InitializeAtEndOfFrame();

    std::optional<Engine::Rect> _occupiedPixels;
    /// A layout is owed for when it is next enabled.
    bool _isDirty = false;
};

/// Has no behaviour; older scenes carry it.
class GUILayoutUpdater : public Engine::Component {};

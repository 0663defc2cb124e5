#pragma once

#include <array>

#include "presentation/legacy/layout_cell_handler.h"
#include "presentation/toolkit/vq_base_mesh.h"
#include "presentation/toolkit/vq_system.h"
#include "presentation/toolkit/vq_text_geometry.h"

/// A text in a bitmap font, one quad to a character. Setters only queue it, and it is rebuilt once, late in
/// the frame. Its buffers never shrink.
class vqTextMesh : public vqBaseMesh, public ILayoutCellHandler, public vqICommittable {
public:
    enum class UpdateFlags { UpdateNone = 0, UpdateAll = 1 };

    static void Describe(Base::TypeBuilder<vqTextMesh>& type);

    const vqTextMeshData& Data() const { return _data; }
    const vqColoredText& FormattedText() { return _data.FormattedText(); }

    const std::string& text() const { return _data.text; }
    void SetText(const std::string& text);
    const std::shared_ptr<vqFontData>& font() const { return _data.font; }
    void SetFont(std::shared_ptr<vqFontData> font);
    /// One font serves every platform.
    const std::shared_ptr<vqFontData>& FontInst() const { return _data.font; }
    /// The font that it was created with.
    const std::shared_ptr<vqFontData>& DefaultFontData() const { return _defaultFontData; }

    const Engine::Color& color() const { return _data.color; }
    void SetColor(const Engine::Color& color) { Restyle(_data.color, color); }
    const Engine::Color& color2() const { return _data.color2; }
    void SetColor2(const Engine::Color& color) { Restyle(_data.color2, color); }
    const Engine::Color& colorS() const { return _data.colorS; }
    void SetColorS(const Engine::Color& color) { Restyle(_data.colorS, color); }
    bool useGradient() const { return _data.useGradient; }
    void SetUseGradient(bool isOn) { Restyle(_data.useGradient, isOn); }
    int textureGradient() const { return _data.textureGradient; }
    void SetTextureGradient(int column) { Restyle(_data.textureGradient, column); }
    Engine::Alignment anchor() const { return _data.anchor; }
    void SetAnchor(Engine::Alignment anchor) { Restyle(_data.anchor, anchor); }
    bool kerning() const { return _data.kerning; }
    void SetKerning(bool isOn) { Restyle(_data.kerning, isOn); }
    float LineSpacing() const { return _data.lineSpacing; }
    void SetLineSpacing(float percent);

    const Engine::Vector3& scale() const { return _data.scale; }
    /// Always rebuilds the mesh; the text is formatted again only for a new scale.
    void SetScale(const Engine::Vector3& scale);
    /// On a retina platform it reads back as twice what was set. Setting what it reads changes nothing.
    float Spacing() const { return _data.EffectiveSpacing(); }
    void SetSpacing(float spacing);
    float MaxTextLength() const { return _data.maxTextLength; }
    void SetMaxTextLength(float width) { Reformat(_data.maxTextLength, width); }
    float MaxTextHeight() const { return _data.maxTextHeight; }
    void SetMaxTextHeight(float height) { Reformat(_data.maxTextHeight, height); }
    LineBreakMode BreakMode() const { return _data.breakMode; }
    void SetBreakMode(LineBreakMode mode) { Reformat(_data.breakMode, mode); }
    bool ShouldScaleInCellSize() const { return _data.shouldScaleInCellSize; }
    void SetShouldScaleInCellSize(bool isOn) { Reformat(_data.shouldScaleInCellSize, isOn); }
    bool DisableNumberGrouping() const { return _data.disableNumberGrouping; }
    void SetDisableNumberGrouping(bool isOff) { Reformat(_data.disableNumberGrouping, isOff); }
    bool UseShortNumbers() const { return _data.useShortNumbers; }
    void SetUseShortNumbers(bool isOn) { Reformat(_data.useShortNumbers, isOn); }

    int SortingOrder();
    void SetSortingOrder(int order);

    /// These two go by the font's measures, and need no rebuild.
    Engine::Bounds CurrentMeshBounds();
    Engine::Bounds GetEstimatedMeshBoundsForString(std::string_view text) const;
    /// As last built; of the last prewarmed quad when the text is shorter than that. Throws without one.
    std::array<Engine::Vector3, vqTextGeomGen::QUAD_VERTICES> LastLetterVertices();

    void SetNeedUpdate(UpdateFlags flags);
    void UpdateMaterial();
    void RebuildAll();
    void ForceBuild() { RebuildAll(); }
    void MakePixelPerfect();
    /// Also true when that cannot be told.
    bool UsesSpriteCollection(const vqSpriteCollectionData& collection) const;

    void RepositionForCell(const LayoutCellInfo& info) override;
    bool DoNotUse__CommitInternal() override;

protected:
    void HandleCreate() override;
    void RoundShiftChanged() override { SetNeedUpdate(UpdateFlags::UpdateAll); }

private:
    template <class T>
    void Restyle(T& setting, const T& value) {
        setting = value;
        SetNeedUpdate(UpdateFlags::UpdateAll);
    }

    template <class T>
    void Reformat(T& setting, const T& value) {
        if (setting != value) {
            _data.formattedTextCache.reset();
            Restyle(setting, value);
        }
    }

    std::size_t RequiredQuadCount();
    void WriteMesh();
    void ShiftVertices();
    void TintColors();

    vqTextMeshData _data;
    std::shared_ptr<vqFontData> _defaultFontData;
    bool _isQueued = false;
    std::size_t _quadCount = 0;
    vqTextGeomGen::Geometry _geometry;
    std::vector<int> _triangles;
};

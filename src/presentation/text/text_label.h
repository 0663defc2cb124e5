#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/event.h"
#include "presentation/text/text_layout.h"
#include "presentation/tween/tween_target.h"

namespace Engine {
class Font;
class Material;
class Mesh;
class Renderer;
}  // namespace Engine

/// Every text on screen. Setters only mark what is to be redone; the work happens once, in the next update.
/// Opaque labels share one material for each font, and a translucent one has its own, so a fade touches no
/// geometry. It adds a mesh filter and a renderer to an object that lacks them.
class TextLabel : public QuorinTween::TargetBehaviour {
public:
    enum class ShaderVariant { Alpha = 0, AlphaScaleFX = 1, AlphaAriseScaleFX = 2 };

    enum class RectBindMode {
        None = 0,
        /// Wraps inside the object's rectangle.
        FitIn = 1,
        /// Gives the rectangle the size of the text.
        DriveSize = 2,
        /// Lowers the font size until the text is no wider than the size delta. It never grows back.
        Downscale = 3,
    };

    static void Describe(Base::TypeBuilder<TextLabel>& type);

    /// Whether this is one of the materials that opaque labels share.
    static bool ContainMaterial(const std::shared_ptr<Engine::Material>& material);

    const std::string& Text() const { return _text; }
    void SetText(const std::string& text);
    /// Without a font nothing is drawn.
    const std::shared_ptr<Engine::Font>& GetFont() const { return _font; }
    void SetFont(const std::shared_ptr<Engine::Font>& font);
    int FontSize() const { return _fontSize; }
    void SetFontSize(int size);
    Engine::Color GetColor() const override { return _color; }
    void SetColor(const Engine::Color& color) override;

    HorizontalAlignment Horizontal() const { return _horizontal; }
    VerticalAlignment Vertical() const { return _vertical; }
    void SetHorizontal(HorizontalAlignment alignment);
    void SetVertical(VerticalAlignment alignment);
    int SpacingX() const { return _spacingX; }
    int SpacingY() const { return _spacingY; }
    void SetSpacingX(int spacing);
    void SetSpacingY(int spacing);

    /// 0 for no limit, which is also what a negative one becomes.
    int MaxWidth() const { return _maxWidth; }
    int MaxHeight() const { return _maxHeight; }
    void SetMaxWidth(int width);
    void SetMaxHeight(int height);
    /// Despite the name, true means that a space after a digit is no place to break.
    bool BreakDigits() const { return _breakDigits; }
    void SetBreakDigits(bool breakDigits);

    TextEffect Effect() const { return _effect; }
    void SetEffect(TextEffect effect);
    float OutlineSize() const { return _outlineSize; }
    void SetOutlineSize(float size);
    const Engine::Color& OutlineColor() const { return _outlineColor; }
    void SetOutlineColor(const Engine::Color& color);
    const Engine::Vector2& ShadowOffset() const { return _shadowOffset; }
    void SetShadowOffset(const Engine::Vector2& offset);
    const Engine::Color& ShadowColor() const { return _shadowColor; }
    void SetShadowColor(const Engine::Color& color);

    RectBindMode RectBind() const { return _rectBind; }
    /// Refused, with a logged error, on an object without a rectangle.
    void SetRectBind(RectBindMode mode);
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order);
    ShaderVariant FxVariant() const { return _fxVariant; }
    void SetFxVariant(ShaderVariant variant);

    bool Dirty() const { return _isMeshDirty || _isMaterialDirty; }
    /// As of the last rebuild; measured on the spot only while it is zero.
    Engine::Vector2 Size();

    /// The per-frame step: redoes what has been marked. Call it to see a change at once.
    virtual void Update();
    void ForceRebuildAndUpdate();

    /// False under an inactive parent too.
    bool Visible() const override { return Owner().IsActive(); }

    /// After each rebuild of the mesh.
    Base::Event<TextLabel&> OnRebuilded;

protected:
    void HandleCreate() override;
    void HandleEnable() override { Update(); }
    void HandleStart() override { ApplyFxVariant(); }
    void HandleDestroy() override;
    void HandleRectChange() override;

private:
    void HandleFrame() override { Update(); }

    /// Stores the value, and marks the mesh if it is another one and can be seen.
    template <class T>
    void Change(T& field, const T& value, bool isVisible = true);

    void UpdateView();
    void OnFontTextureRebuilt(Engine::Font& font);
    TextLayout MakeLayout() const;
    std::optional<TextLabelInfo> GetWrappedText(const TextLayout& layout) const;
    void RebuildMesh();
    void ShrinkToRect();
    void DriveRect();

    Engine::Renderer& GetRenderer();
    void UpdateMaterial();
    void ApplyFxVariant();

    std::shared_ptr<Engine::Font> _font;
    std::string _text;
    int _fontSize = 24;
    HorizontalAlignment _horizontal = HorizontalAlignment::Center;
    VerticalAlignment _vertical = VerticalAlignment::Center;
    int _spacingX = 0;
    int _spacingY = 0;
    int _maxWidth = 0;
    int _maxHeight = 0;
    bool _breakDigits = true;
    TextEffect _effect = TextEffect::None;
    float _outlineSize = 0;
    Engine::Color _outlineColor{1, 0, 0, 1};
    Engine::Vector2 _shadowOffset{3, -3};
    Engine::Color _shadowColor{0, 0, 0, 0.3f};
    Engine::Color _color{0, 0, 0, 1};
    RectBindMode _rectBind = RectBindMode::None;
    ShaderVariant _fxVariant = ShaderVariant::Alpha;
    int _sortingOrder = 0;

    bool _isMeshDirty = true;
    bool _isMaterialDirty = true;
    Engine::Vector2 _size;
    Engine::Ref<Engine::Renderer> _renderer;
    std::shared_ptr<Engine::Mesh> _mesh;
    /// Null while the label uses a shared one.
    std::shared_ptr<Engine::Material> _ownMaterial;
};

/// Draws a line under the label beside it, as wide and as coloured as the label is when this starts.
class UnderlineTextLabel : public Engine::Component {
protected:
    void HandleStart() override;
};

/*
 * Draws a text as a mesh with glyphs from a font, and rebuilds only what has changed. Setters
 * store a value and mark the mesh, the material or both; `Update` then asks the font for the
 * glyphs and brings the view up to date, material first. Depending on the rectangle mode, the
 * rectangle limits the text, the text shrinks to the rectangle, or the rectangle takes the text's
 * size. Opaque labels of the plain variant share cached materials, and others have their own. A
 * separate component draws a line under a label.
 */
#include "presentation/text/text_label.h"

#include <algorithm>

#include "base/text.h"
#include "engine/core/log.h"
#include "engine/effects/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/describe.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/font.h"
#include "engine/ui/layout.h"

namespace {

using MaterialPointer = std::shared_ptr<Engine::Material>;

constexpr std::string_view LABEL_SHADER = "TextLabel/Alpha";
constexpr std::string_view ALPHA_VALUE = "_AlphaColor";
constexpr int SMALLEST_FONT_SIZE = 1;

constexpr float UNDERLINE_WIDTH = 2.5f;
constexpr float UNDERLINE_GAP = 10;

Base::Static<std::vector<MaterialPointer>> cachedMaterials;

bool ShowsFont(const MaterialPointer& material, const Engine::Font& font) {
    // Only the texture is compared, not the variant, so whoever changes the variant has to drop
    // the old material first. An empty pointer never matches.
    return material && material->MainTexture() == font.GetMaterial()->MainTexture();
}

MaterialPointer CreateMaterial(const Engine::Font& font, TextLabel::ShaderVariant variant) {
    // Works on a copy, so the font's own material keeps its shader.
    auto material = std::make_shared<Engine::Material>(*font.GetMaterial());
    material->SetShader(Engine::Shader::Find(LABEL_SHADER));
    if (variant == TextLabel::ShaderVariant::Alpha) {
        material->SetName(font.Name());
    } else {
        material->SetName({});
        // The keyword is the enumerator's name in capitals, so renaming an enumerator also changes
        // the keyword that the shader must know.
        material->SetKeyword(Base::ToUpper(Base::EnumName(variant)), true);
    }
    return material;
}

MaterialPointer SharedMaterialOf(const Engine::Font& font) {
    for (const MaterialPointer& material : *cachedMaterials) {
        if (ShowsFont(material, font)) {
            return material;
        }
    }
    // Every label that gets this material shares it, so nothing that belongs to one label may be
    // written into it.
    return cachedMaterials->emplace_back(CreateMaterial(font, TextLabel::ShaderVariant::Alpha));
}

}  // namespace

void TextLabel::Describe(Base::TypeBuilder<TextLabel>& type) {
    type.Field("_font", &TextLabel::_font)
        .Field("_text", &TextLabel::_text)
        .Field("_fontSize", &TextLabel::_fontSize)
        .Field("_color", &TextLabel::_color)
        .Field("_horizontal", &TextLabel::_horizontal)
        .Field("_vertical", &TextLabel::_vertical)
        .Field("_spacingX", &TextLabel::_spacingX)
        .Field("_spacingY", &TextLabel::_spacingY)
        .Field("_maxWidth", &TextLabel::_maxWidth)
        .Field("_maxHeight", &TextLabel::_maxHeight)
        .Field("_breakDigits", &TextLabel::_breakDigits)
        .Field("_effect", &TextLabel::_effect)
        .Field("_outlineSize", &TextLabel::_outlineSize)
        .Field("_outlineColor", &TextLabel::_outlineColor)
        .Field("_shadowOffset", &TextLabel::_shadowOffset)
        .Field("_shadowColor", &TextLabel::_shadowColor)
        .Field("_rectBind", &TextLabel::_rectBind)
        .Field("_fxVariant", &TextLabel::_fxVariant);
}

bool TextLabel::ContainMaterial(const MaterialPointer& material) {
    // Compares pointers, so a copy of a cached material does not count.
    return std::ranges::find(*cachedMaterials, material) != cachedMaterials->end();
}

template <class T>
void TextLabel::Change(T& field, const T& value, bool isVisible) {
    if (field != value) {
        field = value;
        // The value is stored even when it does not show at present. An outline colour set while
        // the effect has no outline costs no rebuild, and `SetEffect` marks the mesh when the
        // outline is switched on.
        _isMeshDirty |= isVisible;
    }
}

void TextLabel::SetText(const std::string& text) {
    Change(_text, text);
}

void TextLabel::SetFontSize(int size) {
    Change(_fontSize, size);
}

void TextLabel::SetHorizontal(HorizontalAlignment alignment) {
    Change(_horizontal, alignment);
}

void TextLabel::SetVertical(VerticalAlignment alignment) {
    Change(_vertical, alignment);
}

void TextLabel::SetSpacingX(int spacing) {
    Change(_spacingX, spacing);
}

void TextLabel::SetSpacingY(int spacing) {
    Change(_spacingY, spacing);
}

void TextLabel::SetMaxWidth(int width) {
    Change(_maxWidth, std::max(width, 0));
}

void TextLabel::SetMaxHeight(int height) {
    Change(_maxHeight, std::max(height, 0));
}

void TextLabel::SetBreakDigits(bool breakDigits) {
    Change(_breakDigits, breakDigits);
}

void TextLabel::SetEffect(TextEffect effect) {
    Change(_effect, effect);
}

void TextLabel::SetOutlineSize(float size) {
    Change(_outlineSize, size, HasOutline(_effect));
}

void TextLabel::SetOutlineColor(const Engine::Color& color) {
    Change(_outlineColor, color, HasOutline(_effect));
}

void TextLabel::SetShadowOffset(const Engine::Vector2& offset) {
    Change(_shadowOffset, offset, HasShadow(_effect));
}

void TextLabel::SetShadowColor(const Engine::Color& color) {
    Change(_shadowColor, color, HasShadow(_effect));
}

void TextLabel::SetFont(const std::shared_ptr<Engine::Font>& font) {
    // Compared before `Change` stores the new font; afterwards the two would be equal and the
    // material would stay as it was.
    _isMaterialDirty |= font != _font;
    Change(_font, font);
}

void TextLabel::SetColor(const Engine::Color& color) {
    // Opacity belongs to the material and the other channels to the mesh. Going from opaque white
    // to half-transparent white therefore leaves the mesh alone.
    _isMaterialDirty |= color.a != _color.a;
    _isMeshDirty |= color.WithAlpha(1) != _color.WithAlpha(1);
    _color = color;
}

void TextLabel::SetRectBind(RectBindMode mode) {
    if (mode == _rectBind) {
        return;
    }
    // Every mode but `None` needs a rectangle. Without one the call changes nothing and the former
    // mode stays.
    if (mode != RectBindMode::None && !GetTransform().GetRect()) {
        Engine::Log::Error("Text Label: Rect Transform not found! Add one to use autosize feature!");
        return;
    }
    _rectBind = mode;
    if (mode == RectBindMode::FitIn) {
        // Marked here because the limits may already equal the rectangle's size, and then the
        // setters in `HandleRectChange` would mark nothing. The other modes put back to 0 the
        // limits that this one had set.
        _isMeshDirty = true;
    } else {
        SetMaxWidth(0);
        SetMaxHeight(0);
    }
    HandleRectChange();
}

void TextLabel::SetSortingOrder(int order) {
    if (order != _sortingOrder) {
        _sortingOrder = order;
        GetRenderer().SetSortingOrder(order);
    }
}

void TextLabel::SetFxVariant(ShaderVariant variant) {
    if (variant != _fxVariant) {
        _fxVariant = variant;
        ApplyFxVariant();
    }
}

Engine::Vector2 TextLabel::Size() {
    // Zero stands for not measured yet, so the size is available before the first mesh is built.
    // Afterwards it is the size at the last rebuild: a new text counts only once `Update` or
    // `ForceRebuildAndUpdate` has run.
    if (_size == Engine::Vector2::Zero() && _font) {
        const TextLayout layout = MakeLayout();
        if (const auto lines = GetWrappedText(layout)) {
            _size = layout.Measure(*lines);
        }
    }
    return _size;
}

void TextLabel::Update() {
    // Fonts never drop a glyph, so a label that has not changed has nothing to ask for.
    if (_font && Dirty()) {
        _font->RequestCharacters(_text);
        UpdateView();
    }
}

void TextLabel::ForceRebuildAndUpdate() {
    _isMeshDirty = true;
    _isMaterialDirty = true;
    Update();
}

void TextLabel::HandleCreate() {
    GetRenderer();
    Engine::Font::TextureRebuilt->Add(this, &TextLabel::OnFontTextureRebuilt);
}

void TextLabel::HandleDestroy() {
    // The event is static and outlives the label, so the handler must be taken off here.
    Engine::Font::TextureRebuilt->Remove(this, &TextLabel::OnFontTextureRebuilt);
    if (_mesh) {
        _mesh->Clear();
    }
    if (_renderer && _renderer->SharedMaterial() == _ownMaterial) {
        _renderer->SetSharedMaterial(nullptr);
    }
}

void TextLabel::HandleRectChange() {
    const auto rect = GetTransform().GetRect();
    if (_rectBind == RectBindMode::DriveSize) {
        DriveRect();
    } else if (_rectBind == RectBindMode::FitIn && rect) {
        // Rounded down, so that the limit is never wider than the rectangle. A change from 200.2
        // to 200.7 gives 200 both times, so nothing is marked and `Update` has nothing to do.
        SetMaxWidth(Engine::Math::FloorToInt(rect->Size().x));
        SetMaxHeight(Engine::Math::FloorToInt(rect->Size().y));
        Update();
    }
}

void TextLabel::UpdateView() {
    // `OnFontTextureRebuilt` may have done the work already if the font raised its event while
    // `Update` was asking for glyphs. Both callers make sure that there is a font, which the steps
    // below rely on.
    if (!Dirty()) {
        return;
    }
    // Runs even when only the mesh is marked: a rebuilt font marks just that, and the check for
    // its texture is made in here.
    UpdateMaterial();
    _isMaterialDirty = false;
    if (!_isMeshDirty) {
        return;
    }
    RebuildMesh();
    if (_rectBind == RectBindMode::Downscale) {
        ShrinkToRect();
    } else if (_rectBind == RectBindMode::DriveSize) {
        DriveRect();
    }
}

void TextLabel::OnFontTextureRebuilt(Engine::Font& font) {
    if (&font == _font.get()) {
        _isMeshDirty = true;
        UpdateView();
    }
}

TextLayout TextLabel::MakeLayout() const {
    // The glyph lookup reads the label's current font and size, while the other values are copies.
    // A layout must therefore not outlive the label, and has to be made anew when the size
    // changes.
    return {.glyphOf = [this](char32_t character) { return _font->GetGlyph(character, _fontSize); },
            .nativeSize = _font->FontSize(),
            .nativeLineHeight = _font->LineHeight(),
            .nativeAscent = _font->Ascent(),
            .fontSize = _fontSize,
            .horizontal = _horizontal,
            .vertical = _vertical,
            .spacingX = _spacingX,
            .spacingY = _spacingY,
            .maxWidth = _maxWidth,
            .maxHeight = _maxHeight,
            .keepsDigitGroups = _breakDigits,
            .effect = _effect,
            .outlineSize = _outlineSize,
            .outlineColor = _outlineColor,
            .shadowOffset = _shadowOffset,
            .shadowColor = _shadowColor,
            .color = _color};
}

std::optional<TextLabelInfo> TextLabel::GetWrappedText(const TextLayout& layout) const {
    // Asked for here too, because `Size` can come this way before any `Update`. The font must be
    // set.
    _font->RequestCharacters(_text);
    return layout.Wrap(_text);
}

void TextLabel::RebuildMesh() {
    // Cleared before the glyphs are requested, so that a mark set during the work is not wiped out
    // at its end.
    _isMeshDirty = false;
    if (!_mesh) {
        _mesh = std::make_shared<Engine::Mesh>();
        Owner().GetOrAddComponent<Engine::MeshFilter>()->SetSharedMesh(_mesh);
    }
    const TextLayout layout = MakeLayout();
    if (const auto lines = GetWrappedText(layout)) {
        layout.BuildMesh(*lines, *_mesh);
        _size = layout.Measure(*lines);
    } else {
        _mesh->Clear();
        _size = {};
    }
    OnRebuilded.Raise(*this);
}

void TextLabel::ShrinkToRect() {
    const auto rect = GetTransform().GetRect();
    // Goes down one size at a time and looks at the width only. If a text 300 wide at size 36
    // narrows in proportion, a rectangle of 250 stops it at 30, after six more rebuilds, each of
    // which raises `OnRebuilded`.
    while (rect && _size.x > rect->SizeDelta().x && _fontSize > SMALLEST_FONT_SIZE) {
        --_fontSize;
        RebuildMesh();
    }
}

void TextLabel::DriveRect() {
    const auto rect = GetTransform().GetRect();
    // `HandleRectChange` leads back here in this mode, and the comparison ends the round once the
    // sizes agree.
    if (rect && rect->SizeDelta() != Size()) {
        rect->SetSizeDelta(Size());
        Engine::Layout::MarkForRebuild(*rect);
    }
}

Engine::Renderer& TextLabel::GetRenderer() {
    // Fetched on first use, so a setter that needs the renderer does not depend on `HandleCreate`
    // having run.
    if (!_renderer) {
        _renderer = Owner().GetOrAddComponent<Engine::MeshRenderer>();
    }
    return *_renderer;
}

void TextLabel::UpdateMaterial() {
    // Exactly 1 counts as opaque. At 0.5 the label needs a material of its own to hold that value,
    // because in the shared one it would fade every other label too.
    if (_fxVariant == ShaderVariant::Alpha && _color.a == 1) {
        _ownMaterial.reset();
        GetRenderer().SetSharedMaterial(SharedMaterialOf(*_font));
        return;
    }
    if (!ShowsFont(_ownMaterial, *_font)) {
        _ownMaterial = CreateMaterial(*_font, _fxVariant);
        GetRenderer().SetSharedMaterial(_ownMaterial);
    }
    _ownMaterial->SetFloat(ALPHA_VALUE, _color.a);
}

void TextLabel::ApplyFxVariant() {
    if (_fxVariant == ShaderVariant::Alpha) {
        return;
    }
    // `UpdateMaterial` would otherwise keep the old material, whose texture still matches although
    // its keyword belongs to the former variant.
    _ownMaterial.reset();
    if (_font) {
        UpdateMaterial();
    }
}

void UnderlineTextLabel::HandleStart() {
    const auto label = GetComponent<TextLabel>();
    if (!label) {
        return;
    }
    const auto object = Engine::SceneObject::Create("Underline", GetTransform());
    object->GetTransform().SetLocalPosition({0, 0, -1});

    // Measured once, at the start. A label of 200 by 40 gives halves of 100 and 20, so the line
    // runs from -100 to 100 at a height of -20 - 10 = -30, which takes the text to be centred on
    // its origin.
    const Engine::Vector2 half = label->Size() / 2;
    const auto line = object->AddComponent<Engine::LineRenderer>();
    line->SetSharedMaterial(std::make_shared<Engine::Material>(Engine::Shader::Find("Sprites/Default")));
    line->SetStartColor(label->GetColor());
    line->SetEndColor(label->GetColor());
    line->SetWidth(UNDERLINE_WIDTH);
    // The points are relative to the new child object, so the line moves with the label.
    line->SetUsesWorldSpace(false);
    line->SetPositions({{-half.x, -half.y - UNDERLINE_GAP, 0}, {half.x, -half.y - UNDERLINE_GAP, 0}});
}

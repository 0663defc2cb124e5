#pragma once

#include <memory>
#include <string>

#include "base/callback.h"
#include "engine/math/curve.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/ui/alignment.h"

namespace Engine {

class Font;

/// Draws inside its object's rectangle, in one colour. It takes no touches without a collider.
class Graphic : public Renderer {
public:
    static void Describe(Base::TypeBuilder<Graphic>& type);

    const Color& GetColor() const { return _color; }
    void SetColor(const Color& color) { _color = color; }

    Drawing GetDrawing() override;

protected:
    void HandleCreate() override;

    /// Called before a drawing when the rectangle has changed or `Invalidate` was called.
    virtual void Build(const Rect& area, Mesh& mesh) = 0;
    void Invalidate() { _isStale = true; }

private:
    Color _color = Color::White();
    Mesh _mesh;
    Rect _builtArea;
    bool _isStale = true;
};

/// Stretches a texture over the rectangle; without one, it is a plain colour.
class RawImage : public Graphic {
public:
    static void Describe(Base::TypeBuilder<RawImage>& type);

    const std::shared_ptr<Texture>& GetTexture() const { return _texture; }
    void SetTexture(std::shared_ptr<Texture> texture);

    Drawing GetDrawing() override;

protected:
    void Build(const Rect& area, Mesh& mesh) override;

private:
    std::shared_ptr<Texture> _texture;
    Rect _shownPart;
};

/// An image that can keep its borders unstretched, and show only its left part.
class Image : public RawImage {
public:
    static void Describe(Base::TypeBuilder<Image>& type);

    /// Left, bottom, right and top, in the texture's pixels. They shrink in a rectangle that is too small.
    const Vector4& Border() const { return _border; }

    /// The share of the width that shows, from 0 to 1. With borders the image is narrowed, so that it keeps
    /// both its ends; without, it is cut off.
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);

protected:
    void Build(const Rect& area, Mesh& mesh) override;

private:
    Vector4 _border;
    float _fillAmount = 1;
};

/// Plain text, wrapped to the rectangle's width, for pages outside the game's own screens.
class Text : public Graphic {
public:
    static void Describe(Base::TypeBuilder<Text>& type);

    const std::string& GetText() const { return _text; }
    void SetText(std::string text);
    void SetFont(std::shared_ptr<Font> font);
    void SetFontSize(int size);

    Drawing GetDrawing() override;

protected:
    void HandleCreate() override;
    void Build(const Rect& area, Mesh& mesh) override;

private:
    std::string _text;
    std::shared_ptr<Font> _font;
    int _fontSize = 40;
    /// In font sizes.
    float _lineStep = 1.4f;
    Alignment _alignment = Alignment::MiddleCenter;
};

/// Moves the alpha to a value over scaled time, along a curve from 0 to 1 (linear when empty). It runs on
/// while the object is inactive, and ends without completing if the graphic is destroyed.
void Fade(const Ref<Graphic>& graphic, float alpha, float seconds, Curve curve = {},
          Base::Action onComplete = {});

}  // namespace Engine

#pragma once

#include <string>

#include "engine/scene/component.h"
#include "presentation/legacy/layout_cell_handler.h"
#include "presentation/toolkit/size_helper.h"

class vqScrollView;

/// Adapts something on its object to the screen, once, when it is created.
class SizeSetter : public Engine::Component {
public:
    static void Describe(Base::TypeBuilder<SizeSetter>& type);

    /// Does nothing once it has been applied.
    void Init();
    /// Scales again, on top of the earlier result.
    void ForceInit();
    virtual void UpdateSize() = 0;

    bool destroyAfterInit = false;
    RoundFloatEnum roundFloatPreference = RoundFloatEnum::DontRoundFloat;

protected:
    void HandleCreate() override { Init(); }

private:
    bool _isApplied = false;
};

class ScaleSetter : public SizeSetter {
public:
    static void Describe(Base::TypeBuilder<ScaleSetter>& type);

    void UpdateSize() override;

    SizeFactor scaleFactorType = SizeFactor::MinFactor;
};

/// The three setters below adapt the position too.
class PositionSetter : public SizeSetter {
public:
    static void Describe(Base::TypeBuilder<PositionSetter>& type);

    void UpdateSize() override;

    SizeFactor positionFactorType = SizeFactor::MinFactor;
};

class SpriteSetter : public PositionSetter {
public:
    static void Describe(Base::TypeBuilder<SpriteSetter>& type);

    void UpdateSize() override;

    SizeFactor spriteFactorType = SizeFactor::MinFactor;
};

class ColliderSetter : public PositionSetter {
public:
    static void Describe(Base::TypeBuilder<ColliderSetter>& type);

    void UpdateSize() override;

    SizeFactor colliderFactorType = SizeFactor::MinFactor;
    Fit colliderFitType = Fit::DontFit;
};

class MaskSetter : public PositionSetter {
public:
    static void Describe(Base::TypeBuilder<MaskSetter>& type);

    void UpdateSize() override;

    SizeFactor maskFactorType = SizeFactor::MinFactor;
};

/// For editing tools: a text field holds a sprite name from the collection of the sprite field named here.
struct SpriteNameAttribute {
    std::string TargetVQSprite;
};

/// Moves a bar along a track as a scroll view moves. A layout cell has it measure the track.
class SimpleScrollBar : public Engine::Component, public ILayoutCellHandler {
public:
    static void Describe(Base::TypeBuilder<SimpleScrollBar>& type);

    void RepositionForCell(const LayoutCellInfo& info) override;
    void ScrollView_OnContentPositionChanged();

protected:
    void HandleEnable() override;
    void HandleDisable() override;

private:
    Engine::Ref<vqScrollView> _scrollView;
    Engine::Ref<Engine::Transform> _beginTransform;
    Engine::Ref<Engine::Transform> _endTransform;
    Engine::Ref<vqBaseSprite> _barSprite;
    bool _isInversed = false;

    Engine::Vector3 _direction{1, 0, 0};
    float _scrollLength = 0;
    float _barHalfSize = 0;
};

#pragma once

#include <vector>

#include "engine/scene/component.h"

class vqSprite;

namespace Engine {
class HorizontalLayoutGroup;
}

namespace Kelvary {

class ArtworkData;

/// The two ornaments behind a preview, which turn against each other.
class PreviewFrames : public Engine::Component {
public:
    static void Describe(Base::TypeBuilder<PreviewFrames>& type);

    /// Half a turn when pressed, and else a quarter.
    void Rotate(bool pressed);

private:
    Engine::Ref<vqSprite> _frame0;
    Engine::Ref<vqSprite> _frame1;
};

/// An artwork's number in digit sprites, cut off where they run out.
class PreviewNumber : public Engine::Component {
public:
    static void Describe(Base::TypeBuilder<PreviewNumber>& type);

    void SetNumber(int number);
    /// Fades the number in, and then calls back once.
    void ShowNumbers(int galleryNumber, float duration, Base::Action callback);

private:
    std::vector<Engine::Ref<vqSprite>> numberSprites;
    Engine::Ref<Engine::HorizontalLayoutGroup> horizontalLayout;
};

/// Marks an artwork that a video unlocks.
class VideoLabel : public Engine::Component {
public:
    /// Shows the label while the artwork is locked.
    void SetCounter(int total, ArtworkData& data);
};

}  // namespace Kelvary

/*
 * Holds a list of frames and walks it once from front to back, keeping one current frame object.
 * `OnLoaded` starts the walk, each press of the button takes a step, and running off the end
 * closes the dialog through `End`. `Show` is the way in, since it also takes the interstitial lock
 * that `Close` gives back.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/scene/rect_transform.h"
#include "presentation/scenes/dialog.h"

class Button;
class CreateFinger;
class Localized;
class ScaleButton;
class SubscribeFrameObjectBase;
class TextLabel;
class vqBaseSprite;

// `None` is only the unset state: creating the object for such a frame throws.
enum class SubscribeFrameObjectType { None = 0, Sprite = 1, SphereAppear = 2, SphereResult = 3 };

/// The story of the first launch: a few frames, each with two texts and something to look at. Reading it to
/// the end clears the `SubscriptionManager`'s flag; the back key does not. Interstitials wait meanwhile.
class StartSubscribeDialog : public Quorin::Dialog, public Quorin::ISelfAnimatible {
public:
    static constexpr float SHOW_BUTTON_DURATION = 0.4f;
    // Handed to the frame object's `Show`, which may keep to its own time instead, as the sprite
    // does.
    static constexpr float SHOW_SPHERE_DURATION = 2.0f;
    static constexpr const char* IS_STORY_SHOWN_KEY = "is_story_show_key";

    struct FrameInfo {
        static void Describe(Base::TypeBuilder<FrameInfo>& type);

        // The frame object is created under this transform, at its origin.
        Engine::Ref<Engine::Transform> parentTransform;
        std::string frameObjectTemplateName;
        std::string artworkName;
        // Used without a null check, so each frame needs its dot.
        Engine::Ref<vqBaseSprite> pageDotSprite;
        SubscribeFrameObjectType frameObjectType = SubscribeFrameObjectType::None;
        /// The keys of the heading and of the description.
        std::string header;
        std::string header1;
    };

    static void Describe(Base::TypeBuilder<StartSubscribeDialog>& type);

    static void Show(Quorin::DialogHandler handler = {});
    static bool IsStoryShown();
    static void SetIsStoryShown(bool isShown);

    void OnLoaded(const std::any& data) override;
    using Dialog::Close;
    void Close(const Quorin::DialogResult& result) override;
    void AnimateIn(Base::Action onCompleted) override;
    void AnimateOut(Base::Action onCompleted) override;

protected:
    void HandleStart() override;

private:
    void ShowFirstFrame();
    /// Null ends the story.
    void ShowFrame(const FrameInfo* frameInfo);
    void ShowObject(const FrameInfo& frameInfo);
    static Engine::Ref<SubscribeFrameObjectBase> CreateFrameObject(const FrameInfo& frameInfo);
    const FrameInfo* FrameAt(int index) const;
    // Steps the index and stores the new frame in the argument, null past the last one.
    bool TryGetNextFrameInfo(const FrameInfo*& frameInfo);
    void NextButtonStart_OnPressed(Button& sender);
    void End();

    /// Touch comes back a moment after the button has appeared.
    void ShowNextButton(float delay, float duration, Base::Action callback = {});
    void HideNextButton(float delay, float duration, Base::Action callback = {});
    void ShowFrameDescription(float delay, float duration, Base::Action callback = {});
    void HideFrameDescription(float delay, float duration, Base::Action callback = {});
    void CallLater(Base::Action callback, float delay);

    // Must not change while the story runs: `currentFrameInfo` and the callback waiting for a
    // `Hide` point into it.
    std::vector<FrameInfo> frameInfos;
    Engine::Color activeDotColor;
    Engine::Color notActiveDotColor;
    std::vector<Engine::Ref<TextLabel>> descriptionLabels;
    Engine::Ref<Engine::Transform> storyTransform;
    Engine::Ref<Engine::RectTransform> _frame;
    Engine::Ref<ScaleButton> _nextButtonStart;
    Engine::Ref<CreateFinger> createFinger;
    Engine::Ref<Localized> header;
    Engine::Ref<Localized> description;
    // Seconds added after the button's fade: with 0.3, touch returns 1.3 + 0.4 + 0.3 = 2 s after
    // the frame's start.
    float delayForActiveTouch = 0;

    std::vector<Engine::Ref<vqBaseSprite>> nextButtonSprites;
    std::vector<Engine::Ref<TextLabel>> nextButtonTexts;
    // Null until the first frame is shown.
    Engine::Ref<SubscribeFrameObjectBase> currentFrameObject;
    /// Points into `frameInfos`.
    const FrameInfo* currentFrameInfo = nullptr;
    // The index of `currentFrameInfo`; equals the number of frames once the story has run out.
    int currentInfoIndex = 0;
};

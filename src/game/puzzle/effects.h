#pragma once

#include <string>
#include <vector>

#include "engine/math/curve.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

class TextLabel;
class vqSprite;

namespace Kelvary {

/// Washes the whole screen out for a moment, in the theme's colour.
class Flasher : public Engine::Component {
public:
    static void Describe(Base::TypeBuilder<Flasher>& type);

    /// A flash under way starts over.
    void Flash();

    /// Inactive between flashes, and scaled by 3 during one.
    Engine::Ref<vqSprite> FlashSprite;
};

/// The word of praise on the result screen. There is at most one.
class Announcer : public Engine::Component {
public:
    static void Describe(Base::TypeBuilder<Announcer>& type);

    /// Makes the banner, or plays the living one again.
    static Engine::Ref<Announcer> Create(const Engine::Ref<Engine::Transform>& parent);

protected:
    void HandleStart() override { Play(); }

private:
    void Play();
    std::string PickText() const;

    Engine::Ref<TextLabel> _label;
    std::vector<std::string> announcersKeys;
    Engine::Vector3 startScaleFrom{1, 1, 1};
    Engine::Vector3 startScaleTo{1.5f, 1.5f, 1};
    float startScaleDuration = 1;
    Engine::Curve startCurve;
    Engine::Vector3 endScaleTo{1, 1, 1};
    float endScaleDuration = 2;
    Engine::Curve endCurve;
};

/// A "+N" that rises, fades and destroys its object.
class FloatingText : public Engine::Component {
public:
    static void Describe(Base::TypeBuilder<FloatingText>& type);

    /// Takes the label of its own object.
    void Reset();
    void Show(int count, const Engine::Ref<Engine::Transform>& parent, const Engine::Vector3& localPosition);

protected:
    void HandleCreate() override;

private:
    Engine::Ref<TextLabel> _label;
};

}  // namespace Kelvary

/// A message during play, which grows in, stays for a while and destroys its object.
class CreateAnnouncer : public Engine::Component {
public:
    static void Describe(Base::TypeBuilder<CreateAnnouncer>& type);

    static Engine::Ref<CreateAnnouncer> Create(const std::string& message,
                                               const Engine::Ref<Engine::Transform>& parent, float duration);

protected:
    void HandleStart() override;

private:
    Engine::Ref<TextLabel> _label;
    Engine::Curve scaleInCurve;
    Engine::Curve scaleOutCurve;
    float _duration = 0;
};

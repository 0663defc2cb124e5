#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/curve.h"
#include "engine/scene/transform.h"
#include "game/puzzle/polygon_data.h"

class SphereObject;
class Timer;
class vqBaseSprite;

namespace Engine {
class Mesh;
}

namespace Kelvary {
class ArtworkData;
class Belt;
class Puzzle;
}  // namespace Kelvary

/// What one frame of the story shows. This one shows nothing, and never calls back.
class SubscribeFrameObjectBase : public Engine::Component {
public:
    virtual void Show(Base::Action /*onShowComplete*/, float /*duration*/) {}
    virtual void Hide(Base::Action /*onHideComplete*/) {}
    virtual void Inititialize(const std::string& /*parameter*/) {}

    Engine::Transform& CachedTransform() const { return GetTransform(); }
};

/// A sprite that fades in and out, always in its own time.
class SubscripeFrameObjectSprite : public SubscribeFrameObjectBase {
public:
    static constexpr const char* FRAMES_OBJECTS_PATH = "";

    static void Describe(Base::TypeBuilder<SubscripeFrameObjectSprite>& type);

    void Show(Base::Action onShowComplete, float duration) override;
    void Hide(Base::Action onHideComplete) override;

protected:
    void HandleCreate() override;

private:
    void Fade(float from, float to, Base::Action onComplete);

    Engine::Ref<vqBaseSprite> spriteObject;
    float fadeDuration = 0.5f;
    float defaultOpacity = 1;
};

/// A cloud of pieces that turns by itself into its picture, over which a wave then runs now and again.
class SubscribeFrameObjectSphere : public SubscribeFrameObjectBase {
public:
    static constexpr float WAVE_DELAY = 3;
    static constexpr float SPHERE_APPEAR_ROTATION_ANGLE = 180;

    static void Describe(Base::TypeBuilder<SubscribeFrameObjectSphere>& type);

    /// Takes the artwork's name.
    void Inititialize(const std::string& parameter) override { artworkName = parameter; }
    /// For an unknown artwork it shows nothing, and calls back at once.
    void Show(Base::Action onShowComplete, float duration) override;
    void Hide(Base::Action onHideComplete) override;

protected:
    virtual void ShowSphere(Engine::Transform& tweenTransform, float duration);

    void SwapSphereForPicture();
    void ReportShown() { std::exchange(showCallback, {})(); }

    Engine::Ref<SphereObject> sphereObject;
    Engine::Ref<Kelvary::Puzzle> puzzle;
    Engine::Ref<Kelvary::Belt> belt;

private:
    void HandleFrame() override;

    void PreparePicture();
    void ApplyPolygonsData(const std::vector<Kelvary::PolygonData>& data) { _polygonsData = data; }
    void RefreshPolygonsQueue();
    void FillBelt();
    /// Moves a piece from the queue to the belt, a random one for a negative index. False when none can go.
    bool CreateBeltPolygon(int idx);

    void OnSphereAligned();
    void StartWaveTimer();
    void HandleAction(Timer& timer);
    void FadePicture();

    Engine::Curve animationCurve;
    float fadeDuration = 0.5f;
    /// The start angles to choose from.
    std::vector<Engine::Vector3> vector3{{60, 60, 0}, {-60, -60, 0}, {40, -80, 0}};

    std::string artworkName;
    std::shared_ptr<Kelvary::ArtworkData> artworkData;
    std::vector<Kelvary::PolygonData> _polygonsData;
    std::vector<Kelvary::PolygonData> _polygonsQueue;
    Base::Action showCallback;
    Base::Action hideCallback;
    std::shared_ptr<Timer> waveTimer;

    /// Null when there is no picture to fade.
    std::shared_ptr<Engine::Mesh> puzzleMesh;
    bool isHideStarted = false;
    float currentFadeDuration = 0;
};

/// The win in small: the lined-up pieces burst apart, come back, and are the picture.
class SubscribeFrameObjectSphereResult : public SubscribeFrameObjectSphere {
protected:
    void ShowSphere(Engine::Transform& tweenTransform, float duration) override;

private:
    Engine::Routine ShowResultPolygons();
    void OnPolygonPlaced();

    int placedPolygonsCount = 0;
};

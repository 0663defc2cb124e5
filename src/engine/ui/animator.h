#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/curve.h"
#include "engine/scene/component.h"

namespace Engine {

/// Plays one of its authored clips, in scaled time and only while enabled.
class Animator : public Component {
public:
    /// Positions and the turn are local; `Alpha` is that of the target's `Graphic`.
    enum class Property { Scale, X, Y, RotationZ, Alpha };

    struct Track {
        static void Describe(Base::TypeBuilder<Track>& type);

        /// The animator's own object, unless authored.
        Ref<Transform> target;
        Property property = Property::Scale;
        /// Over seconds.
        Curve curve;
    };

    struct Clip {
        static void Describe(Base::TypeBuilder<Clip>& type);

        std::string name;
        float seconds = 1;
        /// Disabling the animator puts a looping clip back to its first pose.
        bool loops = false;
        std::vector<Track> tracks;
        /// At the end, the method that goes to `HandleMessage` of the object's components.
        std::string endMessage;
    };

    static void Describe(Base::TypeBuilder<Animator>& type);

    /// From its start. An unknown name is logged.
    void Play(std::string_view clipName);
    /// A trigger starts the clip of its name.
    void SetTrigger(std::string_view name) { Play(name); }

    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }

    std::vector<Clip> clips;
    /// Plays from the start, when not empty.
    std::string firstClip;

protected:
    void HandleCreate() override;
    void HandleDisable() override;

private:
    static constexpr int NO_CLIP = -1;

    void HandleFrame() override;
    void Pose();
    void Finish();

    int _playing = NO_CLIP;
    float _time = 0;
    float _speed = 1;
};

}  // namespace Engine

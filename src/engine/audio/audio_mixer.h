#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/asset.h"

namespace Engine {

/// What a group does to the sound that passes through it.
struct AudioTreatment {
    static constexpr float OPEN_CUTOFF = 22000;

    static void Describe(Base::TypeBuilder<AudioTreatment>& type);

    /// A factor.
    float gain = 1;
    /// Of the low-pass, in hertz.
    float cutoff = OPEN_CUTOFF;
};

/// A tree of groups that sources play into. A group's level is the product of its volume parameter and of
/// what the snapshots give it, so that neither overrides the other.
class AudioMixer : public Asset {
public:
    struct Group {
        static void Describe(Base::TypeBuilder<Group>& type);

        std::string name;
        /// An earlier group; empty for none.
        std::string parent;
        /// The name under which its volume is exposed; empty for none.
        std::string parameter;
        float decibels = 0;
    };

    struct Snapshot {
        static void Describe(Base::TypeBuilder<Snapshot>& type);

        std::string name;
        /// By group; the others pass their sound unchanged.
        std::map<std::string, AudioTreatment> groups;
    };

    static void Describe(Base::TypeBuilder<AudioMixer>& type);

    /// Starts in the first snapshot.
    void HandleLoad() override;

    /// In decibels: -80 is silence, and above 0 is louder. False, or nothing, for an unknown name.
    bool SetParameter(const std::string& name, float decibels);
    std::optional<float> GetParameter(const std::string& name) const;

    /// Null for an unknown name. It lives as long as the mixer.
    const Snapshot* FindSnapshot(const std::string& name) const;
    /// From wherever the mixer is now, in unscaled time.
    void TransitionTo(const Snapshot& snapshot, float seconds);

    /// Of the group and its ancestors together, at this moment.
    AudioTreatment TreatmentOf(const std::string& group) const;

private:
    AudioTreatment Blended(std::size_t group) const;

    std::vector<Group> _groups;
    std::vector<Snapshot> _snapshots;
    /// These two are by group.
    std::vector<AudioTreatment> _from;
    std::vector<AudioTreatment> _to;
    double _transitionStart = 0;
    float _transitionSeconds = 0;
};

}  // namespace Engine

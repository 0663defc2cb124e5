#pragma once

#include <string>
#include <vector>

#include "base/object.h"
#include "base/version.h"

namespace Modules::General::Abstraction {

/// Marks settings that an experiment may replace; a new object holds the defaults.
class IAbTestData : public virtual Base::Object {};

struct RemoteAvailabilityAbTestData : IAbTestData {
    bool IsApplicationEnabled = true;
};

/// Which consent dialog to show: the tracking one from a system version on, the general one below it.
class AbTestPopupData : public IAbTestData {
public:
    static constexpr const char* DefaultTargetIosVersion = "14.5";
    static constexpr const char* DefaultCurrentIosVersion = "1.0";

    std::string AttPopupTargetIosVersion() const { return _target.ToString(); }
    void SetAttPopupTargetIosVersion(std::string_view text) { _target = Base::Version::Parse(text); }
    const Base::Version& CurrentIosVersion() const { return _current; }
    void SetCurrentIosVersion(const Base::Version& version) { _current = version; }

    bool IsShowAttPopup() const { return _current >= _target; }
    bool IsShowGdprPopup() const { return _current < _target; }

private:
    Base::Version _target = Base::Version::Parse(DefaultTargetIosVersion);
    Base::Version _current = Base::Version::Parse(DefaultCurrentIosVersion);
};

/// Which analytics events are thinned out, and for how many players.
struct SamplingAbTestData : IAbTestData {
    SamplingAbTestData();

    bool IsSamplingMigrationAllowed = false;
    int SamplingDropPercent = 95;
    std::vector<std::string> SamplingDropEvents;
};

}  // namespace Modules::General::Abstraction

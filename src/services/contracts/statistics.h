/*
 * Puts shared settings and progress counters behind one abstract interface and leaves their
 * storage to the implementation. Only the level number has a change event, so a module that shows
 * keys, stars or currency has to read them again.
 */
#pragma once

#include <string>

#include "base/event.h"

namespace Modules::General {

/// The few stored settings and counters that the general modules share.
class IStatisticsManager : public virtual Base::Object {
public:
    Base::Event<int> OnCurrentLevelChanged;

    virtual bool IsVibrationEnabled() const = 0;
    virtual void SetVibrationEnabled(bool isEnabled) = 0;
    virtual bool IsMusicEnabled() const = 0;
    virtual void SetMusicEnabled(bool isEnabled) = 0;
    virtual bool IsSoundEnabled() const = 0;
    virtual void SetSoundEnabled(bool isEnabled) = 0;

    virtual int CurrentLevelNumber() const = 0;
    virtual void SetCurrentLevelNumber(int number) = 0;
    virtual int CurrentKeysCount() const = 0;
    virtual void SetCurrentKeysCount(int count) = 0;
    virtual int CurrentStarsCount() const = 0;
    virtual void SetCurrentStarsCount(int count) = 0;
    virtual int SoftCurrency() const = 0;
    virtual void SetSoftCurrency(int amount) = 0;

    /// Empty until the geo service has found it.
    virtual std::string CountryCode() const = 0;
    virtual void SetCountryCode(const std::string& code) = 0;
    // Has no setter, unlike the other values, so the implementation must work out the answer
    // itself.
    virtual bool IsLocatedInChina() const = 0;
};

}  // namespace Modules::General

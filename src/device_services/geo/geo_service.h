#pragma once

#include <optional>
#include <string>

#include "services/contracts/device.h"
#include "services/contracts/initialization.h"
#include "services/scriptable_singleton.h"

namespace Modules::Utilities {

class GeoSettings : public ScriptableSingleton<GeoSettings> {
public:
    static void Describe(Base::TypeBuilder<GeoSettings>& type);

    /// The web service's base URL. While it is empty, nothing is asked.
    std::string Endpoint;
    /// "user:password" in Base64. Never log it.
    std::string AuthKey;
};

// The web service's answer; the names are its own.

enum class Status { NOT_FOUND = 0, SUCCESS = 1, FAILED = 2 };

struct Address {
    static void Describe(Base::TypeBuilder<Address>& type);

    std::string city;
    std::string country;
    std::string country_code;
    std::string postcode;
    std::string state;
};

struct Place {
    static void Describe(Base::TypeBuilder<Place>& type);

    std::optional<Address> address;
    double latitude = 0;
    double longitude = 0;
};

struct PlaceResponse {
    static void Describe(Base::TypeBuilder<PlaceResponse>& type);

    Status status = Status::NOT_FOUND;
    std::optional<Place> place;
};

/// Asks a web service for the device's country, once a start and only until it is known.
class GeoService : public General::Abstraction::IGeoService,
                   public General::InitializationQueue::IInitializableService,
                   public Base::Tracked {
public:
    static constexpr const char* GeoUrl = "/geo";
    /// The longest that a lookup may hold up the start.
    static constexpr int DEADLINE_SECONDS = 10;

    /// A failed lookup is only a `Warning`; a missing statistics manager is `Failed`.
    void InitilizeService(Quorin::Ioc::IServiceContainer& container, Base::Action onCompleteCallback,
                          ErrorCallback onErrorCallback) override;

    /// A readable 200 answer counts as true even when it names no place.
    void Initialize(std::shared_ptr<General::IStatisticsManager> statisticsManager,
                    Base::Callback<void(bool)> onComplete) override;
};

}  // namespace Modules::Utilities

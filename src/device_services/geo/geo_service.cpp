#include "device_services/geo/geo_service.h"

#include "base/serializer.h"
#include "base/type_builder.h"
#include "device_services/http/engine_http_client.h"
#include "framework/ioc/service_container.h"
#include "services/custom_debug.h"
#include "services/device/reachability.h"
#include "services/scheduling/scheduler.h"

namespace Modules::Utilities {

namespace {

using General::InitializationStatus;
using General::IStatisticsManager;
using Lookup = Base::Task<std::shared_ptr<Http::IHttpGetResponse>>;

bool IsOffline() {
    return Networking::ReachabilityHandler::Instance().NetworkStatus() ==
           Networking::NetworkStatus::NotReachable;
}

/// The engine ends a request that stalls, but not one whose answer only trickles in.
Base::CancellationToken StartDeadline() {
    const Base::CancellationSource source;
    const Base::Task<> deadline = Base::Delay(Base::TimeSpan::FromSeconds(GeoService::DEADLINE_SECONDS));
    deadline.ContinueWith([source] { source.Cancel(); });
    return source.Token();
}

Lookup StartLookup(const GeoSettings& settings) {
    const auto client = std::make_shared<Http::EngineHttpClient>(settings.Endpoint);
    Http::SetBasicAuthorizationToken(*client, settings.AuthKey);
    return client->Get(GeoService::GeoUrl)->SendAsync(StartDeadline());
}

bool StoreCountryCode(const std::optional<PlaceResponse>& answer, IStatisticsManager& statistics) {
    if (!answer) {
        return false;
    }
    if (answer->status != Status::SUCCESS) {
        return true;
    }
    if (!answer->place || !answer->place->address) {
        return false;
    }
    statistics.SetCountryCode(answer->place->address->country_code);
    return true;
}

/// Reports whatever happens: the start-up queue waits for it.
Base::Task<> AwaitAnswer(Lookup lookup, General::SchedulerTarget service,
                         std::shared_ptr<IStatisticsManager> statistics,
                         Base::Callback<void(bool)> onComplete) {
    std::optional<PlaceResponse> answer;
    try {
        const auto response = co_await lookup;
        if (response->ResponseCode() == Http::HttpResponseCode::Ok) {
            answer = Base::Serializer().FromJson<std::optional<PlaceResponse>>(response->Body());
        }
    } catch (const std::exception& error) {
        CustomDebug::LogWarningFormat("The geo lookup failed: {0}", error.what());
    }
    const Base::Action finish = [=] { onComplete(StoreCountryCode(answer, *statistics)); };
    General::Scheduler::Instance().CallMethodWithDelay(service, finish, 0);
}

}  // namespace

void GeoSettings::Describe(Base::TypeBuilder<GeoSettings>& type) {
    type.Field("Endpoint", &GeoSettings::Endpoint).Field("AuthKey", &GeoSettings::AuthKey);
}

void Address::Describe(Base::TypeBuilder<Address>& type) {
    type.Field("city", &Address::city)
        .Field("country", &Address::country)
        .Field("country_code", &Address::country_code)
        .Field("postcode", &Address::postcode)
        .Field("state", &Address::state);
}

void Place::Describe(Base::TypeBuilder<Place>& type) {
    type.Field("address", &Place::address)
        .Field("latitude", &Place::latitude)
        .Field("longitude", &Place::longitude);
}

void PlaceResponse::Describe(Base::TypeBuilder<PlaceResponse>& type) {
    type.Field("status", &PlaceResponse::status).Field("place", &PlaceResponse::place);
}

void GeoService::InitilizeService(Quorin::Ioc::IServiceContainer& container, Base::Action onCompleteCallback,
                                  ErrorCallback onErrorCallback) {
    const auto statistics = Quorin::Ioc::GetService<IStatisticsManager>(container);
    if (!statistics) {
        onErrorCallback(*this, InitializationStatus::Failed);
        return;
    }
    const auto report = [this, onCompleteCallback, onErrorCallback](bool isAnswered) {
        if (isAnswered) {
            onCompleteCallback();
        } else {
            onErrorCallback(*this, InitializationStatus::Warning);
        }
    };
    Initialize(statistics, {this, report});
}

void GeoService::Initialize(std::shared_ptr<IStatisticsManager> statisticsManager,
                            Base::Callback<void(bool)> onComplete) {
    if (!statisticsManager->CountryCode().empty()) {
        onComplete(true);
        return;
    }
    const GeoSettings& settings = GeoSettings::Instance();
    if (settings.Endpoint.empty() || IsOffline()) {
        onComplete(false);
        return;
    }
    AwaitAnswer(StartLookup(settings), this, std::move(statisticsManager), std::move(onComplete)).Forget();
}

}  // namespace Modules::Utilities

#pragma once

#include <string>

#include "base/callback.h"
#include "base/date_time.h"

namespace Engine {
class WebRequest;
}

/// Compares the device's clock with a time server's. This edition has no server, so the check fails without
/// any traffic and the game runs on the device's clock.
class TimeChecker : public Base::Tracked {
public:
    static constexpr const char* SERVER_URL = "";
    static constexpr const char* TIME_FORMAT = "yyyy-MM-ddTHH:mm:ss.fffZ";
    static constexpr const char* LAST_REAL_UTC_DATE_KEY = "last_real_utc_date";

    /// The version text is appended to the address.
    explicit TimeChecker(std::string serverUrl = SERVER_URL) : _serverUrl(std::move(serverUrl)) {}

    /// Local time, corrected once the server has answered.
    Base::DateTime CurrentTime() const;
    bool IsServerTimeReceived() const { return isServerTimeReceived; }

    Base::DateTime LastRealUtcDate() const;
    void SetLastRealUtcDate(const Base::DateTime& date);

    /// Tells the statistics the state of the clock. The callback follows success and failure alike.
    void CheckServerTime(Base::Action callback = {});

private:
    void ReadAnswer(const Engine::WebRequest& request);

    std::string _serverUrl;
    bool isServerTimeReceived = false;
    Base::TimeSpan timeOffset;
};
